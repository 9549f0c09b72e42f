// The short and long path between two points, as `bearing` and `call` compute and write them: the
// B screen's arithmetic (or the ellipsoid's), the text lines, and the path columns of a row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "cli/command.h"
#include "geo/units.h"

namespace orveltan {

struct PathFigures {
  double bearing = 0;  // degrees, 0..360
  PerUnit distance{};  // the length in each unit, indexed by IndexOf
};
struct Paths {
  PathFigures shortPath, longPath;
};

// The B screen's arithmetic (or the ellipsoid's) for two points read already. `wanted` names the
// values a row holds, bit k for path column k (PathColumns): on the sphere the others are left 0,
// and none of the arithmetic is done when none is wanted.
Paths ComputePaths(const Point& from, const Point& to, Earth earth, std::uint64_t wanted = ~std::uint64_t{0});

// The path columns: short_path.bearing, short_path.nm, .km, .mi, then the same of long_path.
constexpr std::size_t PathValueCount = 2 * (1 + UnitCount);
constexpr std::array<Column, PathValueCount> PathColumns = {{{"short_path.bearing", false},
                                                             {"short_path.nm", false},
                                                             {"short_path.km", false},
                                                             {"short_path.mi", false},
                                                             {"long_path.bearing", false},
                                                             {"long_path.nm", false},
                                                             {"long_path.km", false},
                                                             {"long_path.mi", false}}};

// The short and long path lines of the text output, with their heading, in the units of --units.
void WritePathLines(CaseWriter& writer, const Paths& paths);
// The values of the path columns, in their order; AddNoPathValues adds them empty.
void AddPathValues(RowValues& values, const Paths& paths);
void AddNoPathValues(RowValues& values);
// The same values written in place in a plain row (RowWriter::BeginPlainRow), each after its
// separator, the first in column `column`; returns their end. Needs PathValueCount * FixedCharsRoom.
char* PutPathValues(const RowWriter& rows, char* at, std::size_t column, const Paths& paths);
// The value of path column k alone written at `at`; returns its end. Needs FixedCharsRoom.
char* PutPathValue(char* at, const Paths& paths, std::size_t k);

}  // namespace orveltan
