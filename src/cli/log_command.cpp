// The log command: each file opened, its records placed one at a time and written as a row, as the
// ADIF record written back, or counted for the summary; nothing of a record is kept after it.
#include "cli/log_command.h"

#include <CLI/CLI.hpp>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "cli/cases.h"
#include "cli/log_places.h"
#include "cli/log_summary.h"
#include "cli/paths.h"
#include "text/ascii.h"
#include "text/number_text.h"
#include "text/utf8.h"

namespace orveltan {
namespace {

// Reads logs record by record and sends each record to one of three outputs: a row, the ADIF
// record written back, or a running summary. RunLog checks the options and gives each file to one
// LogRun, whose File calls Start, then Record for each contact, then Finish. The LogRun lives
// across files, so the row writer, the placer and the failure status carry over, while the summary
// and the EDI check are made anew for each log. SetUpLog binds the command line to a LogInput,
// which RunLogInput turns into options. A record that cannot be placed is reported and makes the
// run fail, but reading goes on.
constexpr std::array<Column, 15> RecordColumns = {{{"record", false},
                                                   {"call", true},
                                                   {"date", true},
                                                   {"time", true},
                                                   {"band", true},
                                                   {"mode", true},
                                                   {"locator", true},
                                                   {"lat", false},
                                                   {"lon", false},
                                                   {"located", true},
                                                   {"entity", true},
                                                   {"prefix", true},
                                                   {"continent", true},
                                                   {"cq", false},
                                                   {"itu", false}}};
constexpr std::array<Column, 2> PointsColumns = {{{"points", false}, {"claimed_points", false}}};
// LogRows::Row adds its values by position in this same order: the record's columns, the paths',
// then the points'. A column added here needs its value added there at the same place.
constexpr auto Columns = JoinColumns(RecordColumns, PathColumns, PointsColumns);
constexpr Column ErrorColumn = {"error", true};

// A value as it may be shown: line ends as blanks, other control characters and bytes that are no
// UTF-8 as '?' (PrintableText).
std::string Shown(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return PrintableText(line);
}

// The rows of a run: the fixed columns, those a CSV log passes through (the first CSV log's), and
// "error". Values are held in one arena for the row being written.
class LogRows {
 public:
  // The names are copied into extraNames_ first, and the columns are made from that member and not
  // from the parameter, because a Column only views its name. The writer is then given the
  // finished columns. The members are initialised in the order they are declared, so extraNames_,
  // columns_ and rows_ must stay in that order.
  LogRows(const LogOptions& options, Output& output, const std::vector<std::string>& extras)
      : extraNames_(extras), columns_(MakeColumns(extraNames_)), rows_(RowFormat(options), columns_, output) {
    std::string unused;  // the names were checked before the first log was read
    if (!options.fields.empty()) rows_.SelectColumns(options.fields, false, unused);
  }

  // The columns passed through by the log being read (a CSV log's names), matched by name.
  void MatchExtras(const std::vector<std::string>& names) {
    // For each extra column this holds the position of its value in the current log, or -1 when
    // the log lacks it. With columns "name" and "qth" and a log that has "qth" and "rig", it
    // becomes -1 and 0, and "rig" is not written. If a log repeats a name, the last one counts.
    extraFrom_.assign(extraNames_.size(), -1);
    for (std::size_t k = 0; k < extraNames_.size(); ++k)
      for (std::size_t n = 0; n < names.size(); ++n)
        if (names[n] == extraNames_[k]) extraFrom_[k] = static_cast<int>(n);
  }

  void Row(const LogRecord& r, const LogEnds& e, const Paths* paths, std::optional<long> points);
  void Error(const LogRecord& r, std::string_view message) {
    const std::string number = std::to_string(r.number), call = Shown(r.call);
    // The keys view the two strings above, which must live until ErrorRow returns. A record
    // without a call gives the number alone.
    const std::string_view keys[] = {number, call};
    rows_.ErrorRow({keys, call.empty() ? 1u : 2u}, Shown(message));
  }

 private:
  static OutputFormat RowFormat(const LogOptions& options) {
    // Plain text has no row form of its own here, so it is written in the Fields format.
    return options.format == OutputFormat::Text ? OutputFormat::Fields : options.format;
  }
  static std::vector<Column> MakeColumns(const std::vector<std::string>& extras) {
    std::vector<Column> columns(std::begin(Columns), std::end(Columns));
    for (const std::string& name : extras) columns.push_back({name, true});
    // "error" comes after the extra columns, so those keep their places right behind the fixed
    // ones.
    columns.push_back(ErrorColumn);
    return columns;
  }
  void Add(std::string_view value) {
    // Printable ASCII is copied straight into the arena; other values take the slower way through
    // Shown, which builds a new string.
    if (!IsPrintableAscii(value)) {
      const std::string shown = Shown(value);
      spans_.emplace_back(arena_.size(), shown.size());
      arena_ += shown;
      return;
    }
    spans_.emplace_back(arena_.size(), value.size());
    arena_ += value;
  }
  void AddFixed(double x, int decimals) { Add(FixedText(x, decimals)); }
  // A record without paths still gets its path values from AddNoPathValues, so the columns after
  // them do not move.
  void AddPaths(const Paths* paths) {
    pathValues_.Clear();
    if (paths)
      AddPathValues(pathValues_, *paths);
    else
      AddNoPathValues(pathValues_);
    for (std::string_view value : pathValues_.Values()) Add(value);
  }
  void AddEnds(const LogEnds& e);

  std::vector<std::string> extraNames_;
  std::vector<Column> columns_;
  RowWriter rows_;
  std::vector<int> extraFrom_;
  std::string arena_;
  // Each value's start and length in arena_. Offsets are kept because the arena may move in memory
  // as it grows, which would break a view taken earlier.
  std::vector<std::pair<std::size_t, std::size_t>> spans_;
  std::vector<std::string_view> values_;
  RowValues pathValues_;
};

void LogRows::AddEnds(const LogEnds& e) {
  Add(e.locator);
  AddFixed(e.theirs.lat, 4);
  // Points are held with west positive, and the column is east positive, so a longitude of 71.1 is
  // written "-71.1000".
  AddFixed(-e.theirs.lon, 4);
  Add(e.located);
  Add(e.entity ? std::string_view(e.entity->name) : std::string_view());
  // An entity with waeOnly set is told apart by an asterisk before its prefix.
  Add(e.entity ? (e.entity->waeOnly ? "*" : "") + e.entity->prefix : std::string());
  Add(e.zones.continent[0] ? e.zones.Continent() : std::string_view());
  // A zone of 0 means none is known and is written empty, not as "0".
  Add(e.zones.cq > 0 ? std::to_string(e.zones.cq) : std::string());
  Add(e.zones.itu > 0 ? std::to_string(e.zones.itu) : std::string());
}

void LogRows::Row(const LogRecord& r, const LogEnds& e, const Paths* paths, std::optional<long> points) {
  // The arena is emptied for each row, so nothing may keep a view of an earlier row's values.
  arena_.clear();
  spans_.clear();
  Add(std::to_string(r.number));
  for (std::string_view text : {r.call, r.date, r.time, r.band, r.mode}) Add(text);
  AddEnds(e);
  AddPaths(paths);
  Add(points ? std::to_string(*points) : std::string());
  // The claimed points are parsed only to see whether they are a number. A number is written with
  // the log's own characters, anything else as an empty value.
  const std::optional<double> claimed = ParseRealText(r.claimedPoints);
  Add(claimed ? r.claimedPoints : std::string_view());
  // An extra column that this log lacks, or that a short record does not reach, gets an empty
  // value so that the row keeps its length.
  for (int from : extraFrom_)
    Add(from >= 0 && static_cast<std::size_t>(from) < r.extra.size() ? r.extra[static_cast<std::size_t>(from)]
                                                                     : std::string_view());
  values_.clear();
  // The views are made only now, when the arena has stopped growing and its data stays in place.
  for (const auto& [at, size] : spans_) values_.emplace_back(arena_.data() + at, size);
  rows_.Row(values_);
}

// An ADIF record written back: its bytes as they were, and before its end tag the fields it does
// not name of DISTANCE, ANT_AZ, CQZ, ITUZ and CONT, where they are known.
void WriteBack(Output& output, const LogRecord& r, const LogEnds& e, const Paths* paths, std::string& added) {
  // The body goes out first and the end tag last, so the added fields fall inside the record. A
  // record with an error, or with nothing to add, comes out as its body and end tag alone.
  output.Write(r.body);
  // `added` is the caller's buffer, used again for each record to save allocations, so what the
  // last record left must go.
  added.clear();
  const auto name = [&](std::string_view upper) {
    std::string text(upper);
    // The added names follow the record's own style: "ANT_AZ" becomes "ant_az" when its names are
    // in lower case. The underscore is not a capital and stays.
    if (r.lowerCaseNames)
      for (char& c : text) c = IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
  };
  if (r.error.empty() && paths && !(r.present & HasDistance))
    AppendAdifField(added, name("DISTANCE"), FixedText(paths->shortPath.distance[IndexOf(Unit::Kilometres)], 1));
  if (r.error.empty() && paths && !(r.present & HasAntAz)) {
    const std::string azimuth = FixedText(paths->shortPath.bearing, 1);
    // Rounding to one decimal can turn 359.97 into "360.0", which is the same direction as "0.0"
    // and is written so.
    AppendAdifField(added, name("ANT_AZ"), azimuth == "360.0" ? "0.0" : azimuth);
  }
  if (r.error.empty() && e.zones.cq > 0 && !(r.present & HasCqz))
    AppendAdifField(added, name("CQZ"), std::to_string(e.zones.cq));
  if (r.error.empty() && e.zones.itu > 0 && !(r.present & HasItuz))
    AppendAdifField(added, name("ITUZ"), std::to_string(e.zones.itu));
  if (r.error.empty() && e.zones.continent[0] && !(r.present & HasCont))
    AppendAdifField(added, name("CONT"), e.zones.Continent());
  output.Write(added);
  output.Write(r.endTag);
}

// One run of the command: every file in turn.
class LogRun {
 public:
  // The options and the output are held by reference and must outlive the run.
  LogRun(const LogOptions& options, PointContext& context, Output& output)
      : options_(options), output_(output), placer_(context) {}
  int File(const std::string& file);

 private:
  void Message(const std::string& text) const {
    // A message handler gets the text as it is. On standard error it first passes through Shown,
    // because paths and log texts may hold control characters; line ends become blanks, so a
    // message stays on one line.
    if (options_.message)
      options_.message(text);
    else
      std::fprintf(stderr, "orveltan: %s\n", Shown(text).c_str());
  }
  // Whether the log can be written as asked; the ADIF header, the summary or the rows started.
  bool Start(const std::string& path, const LogReader& reader);
  void Record(const std::string& path, const LogReader& reader, const LogRecord& r, const LogEnds& e, EdiCheck* edi);
  void Finish(const std::string& path, const LogReader& reader, const EdiCheck* edi);

  const LogOptions& options_;
  Output& output_;
  LogPlacer placer_;
  std::unique_ptr<LogRows> rows_;
  std::unique_ptr<LogSummary> summary_;
  std::string added_;
  bool firstSummary_ = true;
  // Set back to 0 in Finish, so the count never runs on into the next log.
  long shared_ = 0;  // records of the file not placed for a reason all share
  int status_ = SuccessStatus;
};

// Works out the paths and points of one record, notes a failure, and then hands the record to the
// output that Start prepared.
void LogRun::Record(const std::string& path, const LogReader& reader, const LogRecord& r, const LogEnds& e,
                    EdiCheck* edi) {
  std::optional<Paths> paths;
  if (e.placed) paths = ComputePaths(e.ours, e.theirs, options_.earth);
  // Without a value the points column stays empty, which is the case for logs other than EDI and
  // for records not placed. That differs from 0, which is a score.
  std::optional<long> points;
  // A duplicate scores nothing, and so does a record without two locators to measure between.
  if (edi && e.placed) points = r.duplicate ? 0 : EdiRulePoints(reader.Header().grid, r.grid).value_or(0);
  if (edi && points) edi->Add(r, *points);
  if (!e.placed) status_ = CaseFailedStatus;
  // A log without our position says so once, not once a record.
  const bool repeated = e.sharedCause && ++shared_ > 1;
  // With three records that fail for the same shared cause, the first is reported, the other two
  // only counted, and Finish then says 3. A failure with its own cause does not touch the count
  // and is reported each time. The record and line numbers are put in front only when the record
  // itself was read without error.
  if (!e.placed && !repeated) {
    Message(path + ": " +
            (r.error.empty()
                 ? "record " + std::to_string(r.number) + " (line " + std::to_string(r.line) + "): " + e.error
                 : e.error));
  }
  // Writing back comes before the test for a placed record, so an unplaced one is written too and
  // the new log keeps it.
  if (options_.adif) {
    WriteBack(output_, r, e, paths ? &*paths : nullptr, added_);
  } else if (summary_) {
    summary_->Add(r, e, paths ? &*paths : nullptr);
  } else if (!e.placed) {
    // A record that was not placed takes an error row in place of its values, so it still shows in
    // the output.
    rows_->Error(r, e.error);
  } else {
    rows_->Row(r, e, paths ? &*paths : nullptr, points);
  }
}

bool LogRun::Start(const std::string& path, const LogReader& reader) {
  // This is refused before any output, since only an ADIF log has records that can be written back
  // as ADIF.
  if (options_.adif && reader.Format() != LogFormat::Adif) {
    Message(path + ": --format adif writes an ADIF log back, and this is " +
            (reader.Format() == LogFormat::Edi ? "an " : "a ") + std::string(LogFormatName(reader.Format())) + " log");
    return false;
  }
  if (options_.adif) {
    output_.Write(reader.Prologue());
  } else if (options_.summary) {
    // A new summary for each log, so no totals carry over from the one before.
    summary_ = std::make_unique<LogSummary>();
  } else {
    // The rows are made once, with the first log's extra columns, and kept for the later logs, so
    // the columns do not change within a run. Later logs only have their own names matched to
    // them.
    if (!rows_) rows_ = std::make_unique<LogRows>(options_, output_, reader.ExtraColumns());
    rows_->MatchExtras(reader.ExtraColumns());
  }
  return true;
}

void LogRun::Finish(const std::string& path, const LogReader& reader, const EdiCheck* edi) {
  // A single such record was already reported in full, so the total is given only from two on.
  if (shared_ > 1) Message(path + ": " + std::to_string(shared_) + " records in all not placed for that reason");
  shared_ = 0;
  if (options_.adif) output_.Write(reader.Epilogue());
  if (summary_ && options_.format == OutputFormat::Json) summary_->WriteJson(output_, path, reader, edi);
  if (summary_ && options_.format != OutputFormat::Json) {
    // The blank line goes between text summaries, not before the first.
    if (!firstSummary_) output_.Write('\n');
    summary_->WriteText(output_, path, reader, edi);
  }
  firstSummary_ = false;
  // Only an EDI log has a check. Its claimed total differing from the points counted fails the run
  // even when every record was placed.
  if (edi && edi->Differs(reader.Header().claimedTotal)) {
    status_ = CaseFailedStatus;
    // A summary is given the check itself, so the separate message is for the other outputs.
    if (!summary_) Message(path + ": " + edi->Message(reader.Header().claimedTotal));
  }
}

int LogRun::File(const std::string& file) {
  // The reader and the name used below are references into this object, so it must live until
  // Finish has returned.
  LogContacts contacts(placer_);
  std::string error;
  const bool opened = contacts.Open(file, options_.input, error);
  const std::string& path = contacts.Name();
  // Start is not called when the file could not be opened. When Start refuses a log it has already
  // said why and `error` is still empty, so the reason is not given twice.
  if (!opened || !Start(path, contacts.Reader())) {
    if (!error.empty()) Message(error);
    status_ = CaseFailedStatus;
    return status_;
  }
  const LogReader& reader = contacts.Reader();
  std::unique_ptr<EdiCheck> edi;
  if (reader.Format() == LogFormat::Edi) edi = std::make_unique<EdiCheck>();
  // One record and one pair of ends serve the whole file and are filled again by each call of
  // Next.
  LogRecord record;
  LogEnds ends;
  while (contacts.Next(record, ends, error)) Record(path, reader, record, ends, edi.get());
  // Next returns false at the end of the log and on a failure alike; only `error` tells them
  // apart. Finish runs in both cases, so records read before a failure still get their summary or
  // closing text.
  if (!error.empty()) {
    Message(error);
    status_ = CaseFailedStatus;
  }
  Finish(path, reader, edi.get());
  // The status is kept for the whole run, so once one log has failed, this returns a failure for
  // the later ones too.
  return status_;
}

}  // namespace

std::span<const Column> LogColumns() { return Columns; }

int RunLog(std::span<const std::string> files, const LogOptions& options, PointContext& context, Output& output,
           std::string& error) {
  if (files.empty()) {
    error = "log takes one or more log files (- for standard input)";
    return CliUsageStatus;
  }
  // CSV and the ADIF write-back have no form for totals, so the pair is refused before any log is
  // opened.
  if (options.summary && (options.adif || options.format == OutputFormat::Csv)) {
    error = "--summary is written as text or json";
    return CliUsageStatus;
  }
  // A wrong column name is caught here, before any log is read, with a writer made for this test
  // alone. The names are checked against the fixed columns and "error"; the extra columns of a CSV
  // log are not known yet.
  if (!options.fields.empty()) {
    std::vector<Column> columns(LogColumns().begin(), LogColumns().end());
    columns.push_back(ErrorColumn);
    Output unused;
    if (!RowWriter(options.format, columns, unused).SelectColumns(options.fields, false, error)) return CliUsageStatus;
  }
  LogRun run(options, context, output);
  int status = SuccessStatus;
  for (const std::string& path : files) {
    // What the earlier logs wrote is flushed before the next log is opened.
    output.Flush();
    // A failed log does not end the loop; it only turns the final status into a failure.
    if (run.File(path) != SuccessStatus) status = CaseFailedStatus;
  }
  return status;
}

}  // namespace orveltan

namespace orveltan {
namespace {

// What the options and positionals of the log command are read into.
struct LogInput {
  std::string format = "text", input, earth = "sphere", fields;
  bool summary = false;
  std::vector<std::string> files;
};

int RunLogInput(const LogInput& in, std::string& error) {
  LogOptions options;
  // ADIF is not an OutputFormat but a flag of its own, and `format` then falls back to Text. That
  // is why RunLog tests the flag as well as the format.
  options.adif = in.format == "adif";
  options.format =
      in.format == "csv" ? OutputFormat::Csv : (in.format == "json" ? OutputFormat::Json : OutputFormat::Text);
  options.summary = in.summary;
  options.input = LogFormatNamed(in.input);
  options.earth = in.earth == "wgs84" ? Earth::Wgs84 : Earth::Sphere;
  options.fields = in.fields;
  static Output output;
  PointContext context;
  const int status = RunLog(in.files, options, context, output, error);
  // Usage errors are found before any log is read, so there is no output to finish.
  if (status == CliUsageStatus) return status;
  return FinishOutput(output, status);
}

CommandRunner SetUpLog(CLI::App& command) {
  // The parser keeps references to these fields and fills them after this function has returned.
  // The returned runner shares ownership, so it must be kept while the command line is parsed.
  auto in = std::make_shared<LogInput>();
  // The allowed values stand twice, in the check and in the list for OfferValues, and must be
  // changed together. The check's own description is emptied so that the help does not list them
  // again.
  OfferValues(*command.add_option("--format", in->format, "text, csv, json, or adif: the ADIF log written back")
                   ->check(CLI::IsMember({"text", "csv", "json", "adif"}).description(""))
                   ->type_name("FORMAT"),
              "text csv json adif");
  OfferValues(
      *command.add_option("--input-format", in->input, "adif, cabrillo, edi or csv (default: from the content)")
           ->check(CLI::IsMember({"adif", "cabrillo", "edi", "csv"}).description(""))
           ->type_name("FORMAT"),
      "adif cabrillo edi csv");
  command.add_flag("--summary", in->summary, "the totals of each log instead of its contacts");
  OfferValues(*command.add_option("--earth", in->earth, "sphere (default, as the screens) or wgs84")
                   ->check(CLI::IsMember({"sphere", "wgs84"}).description(""))
                   ->type_name("EARTH"),
              "sphere wgs84");
  command.add_option("--fields", in->fields, "the row's columns, by name, in that order (default all)")
      ->type_name("LIST");
  // The files are not marked as required, so an empty list passes the parser and is refused by
  // RunLog with its own message.
  command.add_option("FILE", in->files, "a log: ADIF, Cabrillo, EDI or CSV (- for standard input)")->type_name("FILE");
  // The values are read when the runner is called, not when it is made, and by then the parser has
  // filled them.
  return [in](std::string& error) { return RunLogInput(*in, error); };
}

}  // namespace

const Command LogCommand = {
    "log", "log [OPTIONS] FILE...", "each contact of a log, or its summary",
    "Each contact of ADIF, Cabrillo, EDI and CSV logs (- for standard input) with\nits entity and the short and "
    "long path between its two ends; --summary for\nthe totals of each log and an EDI log's points checked, "
    "--format adif for\nthe ADIF log written back with DISTANCE and ANT_AZ added.",
    SetUpLog};

}  // namespace orveltan
