// The log's summary and the EDI points check.
#include "cli/log_summary.h"

#include <algorithm>

#include "cli/command.h"
#include "geo/maidenhead.h"
#include "geo/spherical.h"
#include "text/number_text.h"
#include "text/utf8.h"

namespace orveltan {
namespace {

// The Region 1 rule's length of a degree of arc.
constexpr double EdiKmPerDegree = 111.2;

// A continent's place here is its bit in a band's set. Only the number of set bits is written, so
// the order does not show in the output.
constexpr std::string_view Continents[] = {"EU", "NA", "SA", "AS", "AF", "OC", "AN"};

// An unknown or empty continent gives the size of the table, 7, which LogSummary::Add takes as
// nothing to count.
std::size_t ContinentIndex(std::string_view continent) {
  for (std::size_t k = 0; k < std::size(Continents); ++k)
    if (Continents[k] == continent) return k;
  return std::size(Continents);
}

// The 4-character square of a locator as a number, or none.
std::optional<std::size_t> SquareIndex(std::string_view locator) {
  if (locator.size() < 4) return std::nullopt;
  // Clearing bit 0x20 turns lower case into upper, so "fn42" and "FN42" are one square. The range
  // checks that follow turn away whatever was no letter from A to R.
  const char field[2] = {static_cast<char>(locator[0] & ~0x20), static_cast<char>(locator[1] & ~0x20)};
  if (field[0] < 'A' || field[0] > 'R' || field[1] < 'A' || field[1] > 'R' || locator[2] < '0' || locator[2] > '9' ||
      locator[3] < '0' || locator[3] > '9')
    return std::nullopt;
  // Numbers run from 0 for AA00 to 32399 for RR99. For FN42, F is 5 and N is 13, so (5 * 18 + 13)
  // * 100 + 42 = 10342. Characters after the fourth do not count, so FN42ab falls in the same
  // square.
  return (static_cast<std::size_t>(field[0] - 'A') * 18 + static_cast<std::size_t>(field[1] - 'A')) * 100 +
         static_cast<std::size_t>(locator[2] - '0') * 10 + static_cast<std::size_t>(locator[3] - '0');
}

std::string Count(long n) { return std::to_string(n); }

// Callers pass views of temporary strings, such as those from Count. These live until the end of
// the calling statement, so the texts must be written here and not kept.
void Write(Output& output, std::initializer_list<std::string_view> texts) {
  for (std::string_view text : texts) output.Write(text);
}

}  // namespace

// Both ends need six characters, and longer locators are cut to six so that the distance runs
// between the centres of those squares. An arc of 5 degrees gives 5 * 111.2 = 556 km, from which
// EdiPoints makes the points. An empty result means that the rule cannot be applied to the record.
std::optional<long> EdiRulePoints(std::string_view ours, std::string_view theirs) {
  if (ours.size() < 6 || theirs.size() < 6) return std::nullopt;
  const std::optional<LocatorPoint> a = LocatorCentre(ours.substr(0, 6)), b = LocatorCentre(theirs.substr(0, 6));
  if (!a || !b) return std::nullopt;
  QuietWarning warning;
  const GreatCircle circle = GreatCircleArc(DegreesToRadians(a->lat), DegreesToRadians(a->lon),
                                            DegreesToRadians(b->lat), DegreesToRadians(b->lon), warning);
  return EdiPoints(ArcToDistance(circle.arc, EdiKmPerDegree));
}

void EdiCheck::Add(const LogRecord& record, long points) {
  ++records_;
  total_ += points;
  const std::optional<double> claimed = ParseRealText(record.claimedPoints);
  // -1 marks a claim that is missing or unreadable. It counts as differing from the rule's points
  // but adds nothing to claimed_. With 300, 301 and no claim against 300, 300 and 250 by the rule,
  // total_ is 850, claimed_ is 601 and differing_ is 2.
  const long claimedPoints = claimed ? static_cast<long>(*claimed) : -1;
  if (claimed) claimed_ += claimedPoints;
  if (claimedPoints == points) return;
  ++differing_;
  // The list is capped to bound memory and output, while differing_ goes on counting. The two
  // sizes can therefore part, and the writers must take the count from differing_.
  if (listed_.size() < MaxListed) listed_.push_back({record.number, PrintableText(record.call), claimedPoints, points});
}

// The total is compared as text, so a log without a CQSOP value differs even when the rule gives
// 0. The records can all agree and the log still differ through its total alone.
bool EdiCheck::Differs(std::string_view claimedTotal) const {
  return differing_ > 0 || claimedTotal != std::to_string(total_);
}

std::string EdiCheck::Message(std::string_view claimedTotal) const {
  // The count may be 0 here, when only the claimed total is at odds with the rule.
  return Count(differing_) + " of " + Count(records_) + " records claim other points than the rule gives; " +
         Count(total_) + " points by the rule, " + (claimedTotal.empty() ? "none" : std::string(claimedTotal)) +
         " claimed in CQSOP";
}

void EdiCheck::WriteText(Output& output, std::string_view claimedTotal) const {
  Write(output, {"\npoints     ", Count(total_), " by the rule; ", Count(claimed_), " claimed by the records, CQSOP ",
                 claimedTotal.empty() ? "-" : claimedTotal, "\n"});
  Write(output,
        {"differ     ", Count(differing_), differing_ == 1 ? " record" : " records", differing_ ? ":\n" : "\n"});
  for (const Difference& d : listed_) {
    Write(output, {"  record ", Count(d.record), " ", d.call, ": claimed ",
                   d.claimed < 0 ? std::string("nothing") : Count(d.claimed), ", by the rule ", Count(d.points), "\n"});
  }
  // Accounts for the records beyond the cap: with 25 differing and 20 listed, the last line says
  // "and 5 more".
  if (differing_ > static_cast<long>(listed_.size()))
    Write(output, {"  and ", Count(differing_ - static_cast<long>(listed_.size())), " more\n"});
}

void EdiCheck::WriteJson(Output& output, std::string_view claimedTotal) const {
  const std::optional<double> cqsop = ParseRealText(claimedTotal);
  // Starts with a comma and leaves the outer object open, so it must follow another member, and
  // the caller writes the closing brace. A total that is no number becomes null. "differing"
  // counts all such records, while "differences" holds only the listed ones.
  Write(output, {",\"points\":{\"rule\":", Count(total_), ",\"claimed\":", Count(claimed_),
                 ",\"cqsop\":", cqsop ? NumberText(*cqsop) : std::string("null"), ",\"differing\":", Count(differing_),
                 ",\"differences\":["});
  for (std::size_t k = 0; k < listed_.size(); ++k) {
    const Difference& d = listed_[k];
    Write(output, {k ? ",{\"record\":" : "{\"record\":", Count(d.record), ",\"call\":"});
    WriteJsonText(output, d.call);
    Write(output, {",\"claimed_points\":", d.claimed < 0 ? std::string("null") : Count(d.claimed),
                   ",\"points\":", Count(d.points), "}"});
  }
  output.Write("]}");
}

LogSummary::BandTally& LogSummary::Band(std::string_view band) {
  if (band.empty()) band = "-";
  // Tallies are kept under their printable names, so the record's band must go through the same
  // conversion before it is compared. Contacts without a band share the tally "-".
  const std::string shown = PrintableText(band);
  for (BandTally& tally : bands_)
    if (tally.band == shown) return tally;
  if (bands_.size() == MaxBands) band = "other";
  for (BandTally& tally : bands_)
    if (tally.band == band) return tally;
  bands_.emplace_back();
  bands_.back().band = PrintableText(band);
  return bands_.back();
}

void LogSummary::Add(const LogRecord& record, const LogEnds& ends, const Paths* paths) {
  ++contacts_;
  // A contact that was not placed counts in contacts_ and errors_ alone, so the contacts of the
  // bands add up to contacts_ less errors_.
  if (!ends.placed) {
    ++errors_;
    return;
  }
  // The ways of placing are few, so a linear search will do. New ones go at the end, which keeps
  // the output in order of first appearance.
  auto located = std::find_if(located_.begin(), located_.end(), [&](const auto& l) { return l.first == ends.located; });
  if (located == located_.end()) located = located_.insert(located_.end(), {std::string(ends.located), 0});
  ++located->second;
  // placed_ counts the contacts that came with paths, not all those with both ends known, because
  // it is the divisor of the mean distance.
  if (paths) {
    ++placed_;
    const double km = paths->shortPath.distance[IndexOf(Unit::Kilometres)];
    totalKm_ += km;
    // The strict comparison keeps the earlier of two contacts at equal distance.
    if (km > bestKm_) {
      bestKm_ = km;
      bestBearing_ = paths->shortPath.bearing;
      bestCall_ = PrintableText(record.call);
      bestLocator_ = ends.locator;
    }
  }
  BandTally& band = Band(record.band);
  ++band.contacts;
  if (ends.entity) band.entities.insert(ends.entity);
  // The zone number is itself the bit number, so the range check must come before set(), which
  // throws beyond the end of a bitset. A zone of 0 or less is not counted.
  if (ends.zones.cq > 0 && ends.zones.cq <= 40) band.cq.set(static_cast<std::size_t>(ends.zones.cq));
  if (ends.zones.itu > 0 && ends.zones.itu <= 90) band.itu.set(static_cast<std::size_t>(ends.zones.itu));
  if (const std::size_t continent = ContinentIndex(ends.zones.Continent()); continent < std::size(Continents))
    band.continents.set(continent);
  // A place taken from the call only stands for an entity or area, so its square was not
  // necessarily worked. Squares count only where the record itself gave the position.
  if (ends.located == LocatedText(Located::Given))
    if (std::optional<std::size_t> square = SquareIndex(ends.locator)) band.squares.set(*square);
}

namespace {

// Aligns to the right. A text wider than the column is written whole, which shifts the rest of the
// line but loses no digits.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

void LogSummary::WriteText(Output& output, const std::string& file, const LogReader& reader,
                           const EdiCheck* edi) const {
  Write(output, {"log        ", PrintableText(file), " (", LogFormatName(reader.Format()), ")\n", "contacts   ",
                 Count(contacts_), errors_ ? ", " + Count(errors_) + " not placed\n" : "\n", "placed    "});
  // Add keeps each way of placing only once, so comparing with the last name is enough to tell
  // where the commas end.
  for (const auto& [how, count] : located_)
    Write(output, {" ", how, " ", Count(count), how == located_.back().first ? "" : ","});
  output.Write(located_.empty() ? " -\n" : "\n");
  // Guards the division for the mean, and also leaves out a best contact that was never set.
  if (placed_ > 0) {
    Write(output, {"distance   total ", FixedText(totalKm_, 1), " km, mean ",
                   FixedText(totalKm_ / static_cast<double>(placed_), 1), " km\n", "best DX    ", bestCall_, " ",
                   bestLocator_, " ", FixedText(bestKm_, 1), " km, heading ", FixedText(bestBearing_, 2), "\n"});
  }
  output.Write("\nband        contacts  entities  cq zones  itu zones  continents   squares\n");
  for (const BandTally& b : bands_) {
    // The name is filled up to 10 characters, and a longer one still gets a blank: "20m" is
    // followed by 7. The widths here must match the heading line above.
    Write(output, {b.band, std::string(b.band.size() < 10 ? 10 - b.band.size() : 1, ' '), Padded(Count(b.contacts), 10),
                   Padded(std::to_string(b.entities.size()), 10), Padded(std::to_string(b.cq.count()), 10),
                   Padded(std::to_string(b.itu.count()), 11), Padded(std::to_string(b.continents.count()), 12),
                   Padded(std::to_string(b.squares.count()), 10), "\n"});
  }
  // The check is optional; a null `edi` leaves the points part out.
  if (edi) edi->WriteText(output, reader.Header().claimedTotal);
}

void LogSummary::WriteJson(Output& output, const std::string& file, const LogReader& reader,
                           const EdiCheck* edi) const {
  output.Write("{\"file\":");
  WriteJsonText(output, PrintableText(file));
  // "contacts" includes those in "not_placed", so a reader of the output must subtract to get the
  // number placed.
  Write(output, {",\"format\":\"", LogFormatName(reader.Format()), "\",\"contacts\":", Count(contacts_),
                 ",\"not_placed\":", Count(errors_), ",\"located\":{"});
  for (const auto& [how, count] : located_) {
    Write(output, {how == located_.front().first ? "" : ","});
    WriteJsonText(output, how);
    Write(output, {":", Count(count)});
  }
  output.Write("}");
  // Without a measured path both members are left out rather than written as zeros, so a consumer
  // must expect them to be missing.
  if (placed_ > 0) {
    Write(output, {",\"distance\":{\"total_km\":", FixedText(totalKm_, 1),
                   ",\"mean_km\":", FixedText(totalKm_ / static_cast<double>(placed_), 1), "},\"best_dx\":{\"call\":"});
    WriteJsonText(output, bestCall_);
    output.Write(",\"locator\":");
    WriteJsonText(output, bestLocator_);
    Write(output, {",\"km\":", FixedText(bestKm_, 1), ",\"bearing\":", FixedText(bestBearing_, 2), "}"});
  }
  output.Write(",\"bands\":[");
  for (const BandTally& b : bands_) {
    // Comparing addresses finds the first tally, the one that takes no comma before it.
    output.Write(&b == &bands_.front() ? "{\"band\":" : ",{\"band\":");
    WriteJsonText(output, b.band);
    Write(output, {",\"contacts\":", Count(b.contacts), ",\"entities\":", std::to_string(b.entities.size()),
                   ",\"cq_zones\":", std::to_string(b.cq.count()), ",\"itu_zones\":", std::to_string(b.itu.count()),
                   ",\"continents\":", std::to_string(b.continents.count()),
                   ",\"squares\":", std::to_string(b.squares.count()), "}"});
  }
  output.Write("]");
  // Has to come between the end of the bands and the closing brace, since the check writes a
  // further member of this same object. The line break then ends the log's object, one to a line.
  if (edi) edi->WriteJson(output, reader.Header().claimedTotal);
  output.Write("}\n");
}

}  // namespace orveltan
