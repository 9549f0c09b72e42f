// The distance units: statute miles, nautical miles and kilometres, each with every name it goes
// by and its lengths, written once. The screens' texts ("naut. mi.", "kilometers") are names here
// too, so the command line and the map print what the screens print.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace orveltan {

// In the order of the B screen's distance table: nautical miles, kilometres, statute miles.
enum class Unit : unsigned char { NauticalMiles, Kilometres, StatuteMiles };
constexpr std::size_t UnitCount = 3;
constexpr std::array<Unit, UnitCount> AllUnits = {Unit::NauticalMiles, Unit::Kilometres, Unit::StatuteMiles};

struct UnitFacts {
  char letter;                  // the screens' answer key: N, K or M
  std::string_view symbol;      // "nm", "km", "mi": lengths typed and written on the command line
  std::string_view shortName;   // the B screen's table and the command line's column heading
  std::string_view screenName;  // the L and W screens' questions and repeat line
  std::string_view name;        // the map's legend
  double perDegree;             // the length of one degree of great-circle arc on the screens' sphere
  double metres;                // the unit's length on the ellipsoid (1852 m nautical miles)
};

constexpr std::array<UnitFacts, UnitCount> UnitTable = {{
    {'N', "nm", "naut. mi.", "nautical miles", "nautical miles", 60.0359, 1852},
    {'K', "km", "kilometers", "kilometers", "kilometres", 111.1775, 1000},
    {'M', "mi", "statute mi.", "statute miles", "statute miles", 69.0826, 1609.344},
}};

constexpr const UnitFacts& FactsOf(Unit unit) { return UnitTable[static_cast<std::size_t>(unit)]; }
// The index of a unit in AllUnits and in a result that holds one value per unit.
constexpr std::size_t IndexOf(Unit unit) { return static_cast<std::size_t>(unit); }

// The unit of an answer key (upper case), or of a symbol ("km"); none for anything else.
constexpr std::optional<Unit> UnitOfLetter(char letter) {
  for (Unit unit : AllUnits)
    if (FactsOf(unit).letter == letter) return unit;
  return std::nullopt;
}
constexpr std::optional<Unit> UnitOfSymbol(std::string_view symbol) {
  for (Unit unit : AllUnits)
    if (FactsOf(unit).symbol == symbol) return unit;
  return std::nullopt;
}

// One value per unit, indexed by IndexOf.
using PerUnit = std::array<double, UnitCount>;

}  // namespace orveltan
