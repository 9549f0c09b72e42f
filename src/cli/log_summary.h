// What a whole log adds up to: contacts, how they were placed, distances, the best DX and per band
// the entities, zones, continents and grid squares worked; and the check of an EDI contest log's
// claimed points against the rule. Counts are kept, not records, so memory stays flat.
#pragma once

#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "cli/log_places.h"
#include "cli/output.h"
#include "cli/paths.h"

namespace orveltan {

// The QSO points of an EDI record by the Region 1 rule, from the centres of the 6-character
// locators `ours` and `theirs`; none when either is no locator of 6 characters or more (the log
// command scores such a record 0).
std::optional<long> EdiRulePoints(std::string_view ours, std::string_view theirs);

// The claimed points of an EDI log's records against the rule, and the log's total (CQSOP).
class EdiCheck {
 public:
  // The most differing records listed; more are counted.
  static constexpr std::size_t MaxListed = 1000;
  // A record: its points by the rule (0 for a duplicate) and the points it claims.
  void Add(const LogRecord& record, long points);
  bool Differs(std::string_view claimedTotal) const;
  // "points 1120 by the rule; 1068 claimed by the records, CQSOP 1068" and a line per difference.
  void WriteText(Output& output, std::string_view claimedTotal) const;
  // "points":{"rule":...,"claimed":...,"cqsop":...,"differences":[...]}, after a comma.
  void WriteJson(Output& output, std::string_view claimedTotal) const;
  // The one line that says the log's claims differ ("10 of 10 records claim ..."), for rows.
  std::string Message(std::string_view claimedTotal) const;

 private:
  struct Difference {
    long record;
    std::string call;
    long claimed, points;
  };
  long records_ = 0, total_ = 0, claimed_ = 0, differing_ = 0;
  std::vector<Difference> listed_;
};

class LogSummary {
 public:
  void Add(const LogRecord& record, const LogEnds& ends, const Paths* paths);
  // The summary of the log `file` read by `reader`, with the points check of an EDI log.
  void WriteText(Output& output, const std::string& file, const LogReader& reader, const EdiCheck* edi) const;
  void WriteJson(Output& output, const std::string& file, const LogReader& reader, const EdiCheck* edi) const;

 private:
  static constexpr std::size_t SquareCount = std::size_t{18} * 18 * 100;  // 4-character squares
  struct BandTally {
    std::string band;
    long contacts = 0;
    std::unordered_set<const CountryEntity*> entities;
    std::bitset<41> cq;
    std::bitset<91> itu;
    std::bitset<8> continents;
    std::bitset<SquareCount> squares;
  };
  BandTally& Band(std::string_view band);

  static constexpr std::size_t MaxBands = 64;  // more band names are counted as "other"
  long contacts_ = 0, errors_ = 0;
  std::vector<std::pair<std::string, long>> located_;
  double totalKm_ = 0;
  long placed_ = 0;
  double bestKm_ = -1, bestBearing_ = 0;
  std::string bestCall_, bestLocator_;
  std::vector<BandTally> bands_;
};

}  // namespace orveltan
