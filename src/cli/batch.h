// Batch use: one case a line from standard input, one result row a line on standard output, in
// input order, with nothing held beyond the line being read.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "locations/byte_source.h"

namespace orveltan {

// The case function of a subcommand: the texts of one case in, one row written (see command.h).
using CaseFunction = int (*)(std::span<const std::string_view>, PointContext&, CaseWriter&, std::string&);
// The case of two places read already (GeodSolve's input form of the bearing subcommand).
using PairFunction = int (*)(const Point&, const Point&, CaseWriter&);

// The longest case line read; a longer one is an error row, and the rest of it is skipped.
constexpr std::size_t MaxBatchLine = 4096;

// Reads case lines from `input` and runs `run` on each, the rows written so far sent before each
// read of the input. A line ends at LF, CR LF or CR; its texts
// are separated by blanks, and '#' starts a comment to the end of the line; a line with no text
// gives no row. Every row starts with the line's number (the column "line"). A line that cannot be
// used gives an error row in its place ({"line", "error"}; in CSV and text the last column) and
// "orveltan: line N: ..." on standard error, and the run goes on. With `pairs`, a line of four
// signed decimals "lat1 lon1 lat2 lon2" (east positive, GeodSolve's input form) is the two points
// "lat1,lon1" and "lat2,lon2", handed to `pairs` once read. The run stops at the first write of
// the output that fails (writer.output.Failed()). Returns SuccessStatus, or CaseFailedStatus when
// a line failed or the input could not be read. With `jobs` above 1 the lines are run in blocks on
// a pool of that many threads (each with a PointContext of its own) while the input is read and
// the rows written, in input order, the same bytes as on one; the rows of the lines read are sent
// before a read that would wait.
int RunBatch(ByteSource& input, CaseFunction run, PairFunction pairs, PointContext& context, CaseWriter& writer,
             std::size_t jobs = 1);

}  // namespace orveltan
