// orveltan bearing [FROM] TO: short and long path bearing and distance between two points.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"

namespace orveltan {

struct BearingResult {
  Place from, to;
  double shortBearing, longBearing;  // degrees, 0..360
  double shortKm, shortMi, shortNm;  // the distances in each unit
  double longKm, longMi, longNm;
};

// The columns of a bearing row.
std::span<const Column> BearingColumns();

// The B screen's arithmetic (or the ellipsoid's) for two points read already.
BearingResult ComputeBearing(const Place& from, const Place& to, Earth earth);

// The short and long path lines of the text output, with their heading.
void WritePathLines(CaseWriter& writer, const BearingResult& r);
// The values of the columns short_path.* and long_path.*, in that order.
void AddPathValues(RowValues& values, const BearingResult& r);

// The bearing from one place read to another, computed and written as one result.
int WriteBearing(const Place& from, const Place& to, CaseWriter& writer);

// One case: one or two point texts (FROM defaults to home), the result written as one row. Returns
// SuccessStatus, or CliUsageStatus with `error` set when an argument cannot be used.
int BearingCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
                std::string& error);

}  // namespace orveltan
