#!/usr/bin/env python3
"""Makes data/ORVELTAN.DAT, the location file shipped with the program, from the public-domain
country file cty.dat (Debian package xlog-data), and the call areas of the large countries from
the table below.

Every entity of the country file gets one line: its primary prefix from column 1, a second common
prefix from column 5 where one fits, its name, and its latitude and longitude with one decimal and
the hemisphere letter. The large countries are followed by their call areas. Columns 62 on hold the
continent and the CQ and ITU zones. Lines end in CR LF.

Usage: tools/make-location-file.py [--cty FILE] [--output FILE]
"""

import argparse
import decimal
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
MAX_LINES = 550  # room for a user's own lines below the program's limit of 600
NAME_WIDTH = 39

# Second prefixes where the rule below would not pick the common one.
SECOND_PREFIX = {"K": "W", "DL": "DK", "JA": "JH", "UA": "RA", "UA2": "RA2", "UA9": "RA9", "ZL": "ZM"}

# Call areas: prefix, second prefix, name, latitude and longitude in degrees (north and east
# positive), each at the area's main city, and for the US and Australia the CQ and ITU zones.
CALL_AREAS = {
    "K": [
        ("K0", "W0", "USA - CO IA KS MN MO ND NE SD (Denver)", 39.74, -104.99, "4", "7"),
        ("K1", "W1", "USA - CT MA ME NH RI VT (Boston)", 42.36, -71.06, "5", "8"),
        ("K2", "W2", "USA - NJ NY (New York)", 40.71, -74.01, "5", "8"),
        ("K3", "W3", "USA - DE MD DC PA (Philadelphia)", 39.95, -75.17, "5", "8"),
        ("K4", "W4", "USA - AL FL GA KY NC SC TN VA (Atlanta)", 33.75, -84.39, "5", "8"),
        ("K5", "W5", "USA - AR LA MS NM OK TX (Dallas)", 32.78, -96.80, "4", "7"),
        ("K6", "W6", "USA - CA (Los Angeles)", 34.05, -118.24, "3", "6"),
        ("K7", "W7", "USA - AZ ID MT NV OR UT WA WY (Seattle)", 47.61, -122.33, "3", "6"),
        ("K8", "W8", "USA - MI OH WV (Detroit)", 42.33, -83.05, "4", "8"),
        ("K9", "W9", "USA - IL IN WI (Chicago)", 41.88, -87.63, "4", "8"),
    ],
    "VK": [
        ("VK1", "", "Australia - ACT (Canberra)", -35.28, 149.13, "30", "59"),
        ("VK2", "", "Australia - New South Wales (Sydney)", -33.87, 151.21, "30", "59"),
        ("VK3", "", "Australia - Victoria (Melbourne)", -37.81, 144.96, "30", "59"),
        ("VK4", "", "Australia - Queensland (Brisbane)", -27.47, 153.03, "30", "55"),
        ("VK5", "", "Australia - South Australia (Adelaide)", -34.93, 138.60, "30", "59"),
        ("VK6", "", "Australia - Western Australia (Perth)", -31.95, 115.86, "29", "58"),
        ("VK7", "", "Australia - Tasmania (Hobart)", -42.88, 147.33, "30", "59"),
        ("VK8", "", "Australia - Northern Territory (Darwin)", -12.46, 130.84, "29", "55"),
    ],
    "VE": [
        ("VE1", "VA1", "Canada - Nova Scotia", 44.65, -63.57),
        ("VE2", "VA2", "Canada - Quebec", 45.50, -73.57),
        ("VE3", "VA3", "Canada - Ontario", 43.65, -79.38),
        ("VE4", "VA4", "Canada - Manitoba", 49.90, -97.14),
        ("VE5", "VA5", "Canada - Saskatchewan", 50.45, -104.61),
        ("VE6", "VA6", "Canada - Alberta", 53.55, -113.49),
        ("VE7", "VA7", "Canada - British Columbia", 49.28, -123.12),
        ("VE8", "", "Canada - Northwest Territories", 62.45, -114.37),
        ("VE9", "", "Canada - New Brunswick", 45.96, -66.64),
        ("VO1", "", "Canada - Newfoundland", 47.56, -52.71),
        ("VO2", "", "Canada - Labrador", 53.30, -60.33),
        ("VY0", "", "Canada - Nunavut", 63.75, -68.52),
        ("VY1", "", "Canada - Yukon", 60.72, -135.06),
        ("VY2", "", "Canada - Prince Edward Island", 46.24, -63.13),
    ],
    "JA": [
        ("JA0", "JH0", "Japan - Shinetsu (Niigata)", 37.92, 139.04),
        ("JA1", "JH1", "Japan - Kanto (Tokyo)", 35.69, 139.69),
        ("JA2", "JH2", "Japan - Tokai (Nagoya)", 35.18, 136.91),
        ("JA3", "JH3", "Japan - Kinki (Osaka)", 34.69, 135.50),
        ("JA4", "JH4", "Japan - Chugoku (Hiroshima)", 34.39, 132.46),
        ("JA5", "JH5", "Japan - Shikoku (Matsuyama)", 33.84, 132.77),
        ("JA6", "JH6", "Japan - Kyushu (Fukuoka)", 33.59, 130.40),
        ("JA7", "JH7", "Japan - Tohoku (Sendai)", 38.27, 140.87),
        ("JA8", "JH8", "Japan - Hokkaido (Sapporo)", 43.06, 141.35),
        ("JA9", "JH9", "Japan - Hokuriku (Kanazawa)", 36.56, 136.66),
    ],
    "ZL": [
        ("ZL1", "ZM1", "New Zealand - Auckland", -36.85, 174.76),
        ("ZL2", "ZM2", "New Zealand - Wellington", -41.29, 174.78),
        ("ZL3", "ZM3", "New Zealand - Christchurch", -43.53, 172.64),
        ("ZL4", "ZM4", "New Zealand - Dunedin", -45.87, 170.50),
    ],
    "ZS": [
        ("ZS1", "ZR1", "South Africa - Western Cape", -33.92, 18.42),
        ("ZS2", "ZR2", "South Africa - Eastern Cape", -33.96, 25.60),
        ("ZS3", "ZR3", "South Africa - Northern Cape", -28.74, 24.77),
        ("ZS4", "ZR4", "South Africa - Free State", -29.12, 26.21),
        ("ZS5", "ZR5", "South Africa - KwaZulu-Natal", -29.86, 31.02),
        ("ZS6", "ZR6", "South Africa - Gauteng", -26.20, 28.05),
    ],
}

HEADING = "Prefix  LOCATION"


def one_decimal(value):
    """The magnitude with one decimal, halves rounded up, as text."""
    d = decimal.Decimal(str(abs(value))).quantize(decimal.Decimal("0.1"), rounding=decimal.ROUND_HALF_UP)
    return str(d)


def latitude_text(north):
    return one_decimal(north) + ("N" if north >= 0 else "S")


def longitude_text(west):
    return one_decimal(west) + ("W" if west >= 0 else "E")


def zones_text(cq, itu):
    return "-".join(str(int(z)) for z in cq.split("-")), "-".join(str(int(z)) for z in itu.split("-"))


def prefix_field(primary, second):
    """Columns 1 to 7: the primary prefix, and the second from column 5 when both fit and a prefix
    search can find the second there (its first occurrence in the field starts at column 5)."""
    if second and len(primary) <= 3 and len(second) <= 3:
        field = f"{primary:<4}{second}"
        if field.find(second) == 4:
            return f"{field:<7}"
    return f"{primary:<7}"


def location_line(field, name, north, west, continent, cq, itu):
    assert len(field) == 7, field
    name = name[:NAME_WIDTH]
    cq, itu = zones_text(cq, itu)
    line = f"{field} {name:<{NAME_WIDTH}} {latitude_text(north):>5}  {longitude_text(west):>6} {continent:>2}  {cq:>2}  {itu}"
    assert len(line) <= 79, line
    assert line.isascii(), line
    return line


def read_country_file(path):
    """The entities of cty.dat: name, zones, continent, latitude (north positive), longitude (west
    positive), primary prefix and the list of prefixes with their zone overrides."""
    entities = []
    text = path.read_bytes().decode("latin-1")
    for record in text.split(";"):
        record = record.strip()
        if not record:
            continue
        head, _, body = record.partition("\n")
        fields = [f.strip() for f in head.split(":")]
        if len(fields) < 8:
            continue
        name, cq, itu, continent, lat, lon, _, primary = fields[:8]
        prefixes = []
        for item in body.replace("\n", "").split(","):
            item = item.strip()
            if not item or item.startswith("="):
                continue
            match = re.match(r"([A-Z0-9/]+)(.*)", item)
            if not match:
                continue
            cq_override = re.search(r"\((\d+)\)", match.group(2))
            itu_override = re.search(r"\[(\d+)\]", match.group(2))
            prefixes.append((match.group(1), cq_override and cq_override.group(1), itu_override and itu_override.group(1)))
        entities.append({
            "name": name, "cq": cq, "itu": itu, "continent": continent, "lat": float(lat), "lon": float(lon),
            "primary": primary.lstrip("*").upper(), "prefixes": prefixes,
        })
    return entities


def shape(prefix):
    """Letters as L and digits as D: the form of a prefix."""
    return "".join("D" if c.isdigit() else "L" for c in prefix)


def second_prefix(entity):
    """A second common prefix: from the table above, else another prefix of the entity of the same
    form as the primary, one with the same first character preferred."""
    primary = entity["primary"]
    if primary in SECOND_PREFIX:
        return SECOND_PREFIX[primary]
    others = [p for p, _, _ in entity["prefixes"] if p != primary and shape(p) == shape(primary)]
    same_start = [p for p in others if p[0] == primary[0]]
    return (same_start or others or [""])[0]


def zones_of(entity, prefix):
    for p, cq, itu in entity["prefixes"]:
        if p == prefix:
            return cq or entity["cq"], itu or entity["itu"]
    return entity["cq"], entity["itu"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cty", type=Path, default=Path("/usr/share/xlog/dxcc/cty.dat"))
    parser.add_argument("--output", type=Path, default=ROOT / "data" / "ORVELTAN.DAT")
    args = parser.parse_args()

    entities = read_country_file(args.cty)
    lines = [f"{HEADING:<48} {'Lat.':>5}  {'Long.':>6} {'Co':>2}  {'CQ':>2}  ITU"]
    area_count = 0
    for e in entities:
        field = prefix_field(e["primary"], second_prefix(e))
        lines.append(location_line(field, e["name"], e["lat"], e["lon"], e["continent"], e["cq"], e["itu"]))
        for prefix, second, name, north, east, *zones in CALL_AREAS.get(e["primary"], []):
            cq, itu = zones if zones else zones_of(e, prefix)
            lines.append(location_line(prefix_field(prefix, second), name, north, -east, e["continent"], cq, itu))
            area_count += 1
    if len(lines) > MAX_LINES:
        sys.exit(f"{len(lines)} lines: more than {MAX_LINES}")
    args.output.write_bytes("".join(line + "\r\n" for line in lines).encode("ascii"))
    print(f"{args.output}: {len(lines)} lines, {len(entities)} entities, {area_count} call areas", file=sys.stderr)


if __name__ == "__main__":
    main()
