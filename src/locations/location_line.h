// The layout of a line of the location file, in 1-based columns: the prefix field (a second prefix
// may start at column 5), the name, the latitude and the longitude, and the heading line that starts
// with "Prefix ".
#pragma once

#include <cstddef>
#include <string_view>

namespace orveltan {

// The most lines of the file that are read (the capacity of LocationTable).
constexpr int MaxDataLines = 600;

// Characters kept of a file line; the rest of the line is skipped.
constexpr std::size_t MaxLineText = 80;

// A field of a location line: its first column (1-based) and its width.
struct LineField {
  std::size_t column;
  std::size_t width;
};

constexpr LineField PrefixField{1, 7};
constexpr std::size_t SecondPrefixColumn = 5;
constexpr LineField NameField{9, 39};
constexpr LineField LatitudeField{49, 5};
constexpr LineField LongitudeField{56, 6};

// The prefix field of the heading line, which no search lists.
constexpr std::string_view HeadingPrefix = "Prefix ";

// The field's columns of a line; fewer, or none, when the line is shorter.
constexpr std::string_view CutField(std::string_view line, LineField field) {
  if (line.size() < field.column) return {};
  return line.substr(field.column - 1, field.width);
}

}  // namespace orveltan
