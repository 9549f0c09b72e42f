#!/usr/bin/env python3
"""Makes data/ORVELTAN.DAT, the location file shipped with the program, from the public-domain
country file cty.dat (Debian package xlog-data), the call areas of the large countries from the
table below (each at a reference city: tzdata's zone position where it names one, else the
table's), and cities from the public-domain time zone data (Debian package tzdata).

Every entity of the country file gets one line: its primary prefix from column 1 (as a ham types
it: TYPED_PREFIX for the file's internal names with a '/'), a second common prefix from column 5
where one fits (the script refuses a '/' in a prefix or a first prefix longer than 4 characters), its name, and its latitude and longitude with one decimal and
the hemisphere letter. The large countries are followed by their call areas, then by their cities.
Columns 62 on hold the continent and the CQ and ITU zones. Lines end in CR LF.

The cities: tzdata's zone.tab names a city for every time zone of every country (the most populous
city of the zone), with its position and country code, and iso3166.tab names the countries. zone.tab
is read rather than zone1970.tab because it gives each zone the one country it lies in. The tables
CAPITALS, LARGE_CITIES and SMALL_STATE_CAPITALS below choose among those cities: first the capitals
of the sovereign states of a million people or more, larger countries first, then the largest other
cities, then the capitals of the smaller states. They are taken in that order while the file stays
within MAX_LINES; a city that is there already, as an entity of its name (Monaco) or named by a
call area (Tokyo), is left out. Each city line holds the main prefix of its entity, "City, Country"
and the position to 0.1 degree; the zones only where the entity has one CQ and one ITU zone.

Usage: tools/make-location-file.py [--cty FILE] [--tzdata FOLDER] [--output FILE]
"""

import argparse
import decimal
import re
import sys
import unicodedata
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
MAX_LINES = 550  # room for a user's own lines below the program's limit of 600
NAME_WIDTH = 39

# Second prefixes where the rule below would not pick the common one.
SECOND_PREFIX = {"K": "W", "DL": "DK", "JA": "JH", "UA": "RA", "UA2": "RA2", "UA9": "RA9", "ZL": "ZM"}

# Call areas: prefix, second prefix, name (the states or provinces, and the reference city in
# brackets), and the reference city's position: a tzdata zone name takes the zone's city from
# zone.tab; a pair (latitude, longitude, north and east positive) is the city's position to 0.01
# degree from our own table, where tzdata names no zone at that city. The reference city is the
# area's largest city or its capital. Last, for the US and Australia, the CQ and ITU zones (else
# the country file's zones of the prefix). VK9 and KH/KL/KP entities are separate entities of the
# country file; Argentina's districts are told by the first letter of the suffix and India's VU2
# regions not at all, which a prefix field of at most 4 characters cannot hold, so they have none.
CALL_AREAS = {
    "K": [
        ("K0", "W0", "USA - CO IA KS MN MO ND NE SD (Denver)", "America/Denver", "4", "7"),
        ("K1", "W1", "USA - CT MA ME NH RI VT (Boston)", (42.36, -71.06), "5", "8"),
        ("K2", "W2", "USA - NJ NY (New York)", "America/New_York", "5", "8"),
        ("K3", "W3", "USA - DE MD DC PA (Philadelphia)", (39.95, -75.17), "5", "8"),
        ("K4", "W4", "USA - AL FL GA KY NC SC TN VA (Atlanta)", (33.75, -84.39), "5", "8"),
        ("K5", "W5", "USA - AR LA MS NM OK TX (Dallas)", (32.78, -96.80), "4", "7"),
        ("K6", "W6", "USA - CA (Los Angeles)", "America/Los_Angeles", "3", "6"),
        ("K7", "W7", "USA - AZ ID MT NV OR UT WA WY (Seattle)", (47.61, -122.33), "3", "6"),
        ("K8", "W8", "USA - MI OH WV (Detroit)", "America/Detroit", "4", "8"),
        ("K9", "W9", "USA - IL IN WI (Chicago)", "America/Chicago", "4", "8"),
    ],
    "VK": [
        ("VK1", "", "Australia - ACT (Canberra)", (-35.28, 149.13), "30", "59"),
        ("VK2", "", "Australia - New South Wales (Sydney)", "Australia/Sydney", "30", "59"),
        ("VK3", "", "Australia - Victoria (Melbourne)", "Australia/Melbourne", "30", "59"),
        ("VK4", "", "Australia - Queensland (Brisbane)", "Australia/Brisbane", "30", "55"),
        ("VK5", "", "Australia - South Australia (Adelaide)", "Australia/Adelaide", "30", "59"),
        ("VK6", "", "Australia - Western Australia (Perth)", "Australia/Perth", "29", "58"),
        ("VK7", "", "Australia - Tasmania (Hobart)", "Australia/Hobart", "30", "59"),
        ("VK8", "", "Australia - Northern Territory (Darwin)", "Australia/Darwin", "29", "55"),
    ],
    "VE": [
        ("VE1", "VA1", "Canada - Nova Scotia (Halifax)", "America/Halifax"),
        ("VE2", "VA2", "Canada - Quebec (Montreal)", (45.50, -73.57)),
        ("VE3", "VA3", "Canada - Ontario (Toronto)", "America/Toronto"),
        ("VE4", "VA4", "Canada - Manitoba (Winnipeg)", "America/Winnipeg"),
        ("VE5", "VA5", "Canada - Saskatchewan (Regina)", "America/Regina"),
        ("VE6", "VA6", "Canada - Alberta (Edmonton)", "America/Edmonton"),
        ("VE7", "VA7", "Canada - British Columbia (Vancouver)", "America/Vancouver"),
        ("VE8", "", "Canada - NW Territories (Yellowknife)", (62.45, -114.37)),
        ("VE9", "", "Canada - New Brunswick (Moncton)", "America/Moncton"),
        ("VO1", "", "Canada - Newfoundland (St. John's)", "America/St_Johns"),
        ("VO2", "", "Canada - Labrador (Goose Bay)", "America/Goose_Bay"),
        ("VY0", "", "Canada - Nunavut (Iqaluit)", "America/Iqaluit"),
        ("VY1", "", "Canada - Yukon (Whitehorse)", "America/Whitehorse"),
        ("VY2", "", "Canada - PEI (Charlottetown)", (46.24, -63.13)),
    ],
    "JA": [
        ("JA0", "JH0", "Japan - Shinetsu (Niigata)", (37.92, 139.04)),
        ("JA1", "JH1", "Japan - Kanto (Tokyo)", "Asia/Tokyo"),
        ("JA2", "JH2", "Japan - Tokai (Nagoya)", (35.18, 136.91)),
        ("JA3", "JH3", "Japan - Kinki (Osaka)", (34.69, 135.50)),
        ("JA4", "JH4", "Japan - Chugoku (Hiroshima)", (34.39, 132.46)),
        ("JA5", "JH5", "Japan - Shikoku (Matsuyama)", (33.84, 132.77)),
        ("JA6", "JH6", "Japan - Kyushu (Fukuoka)", (33.59, 130.40)),
        ("JA7", "JH7", "Japan - Tohoku (Sendai)", (38.27, 140.87)),
        ("JA8", "JH8", "Japan - Hokkaido (Sapporo)", (43.06, 141.35)),
        ("JA9", "JH9", "Japan - Hokuriku (Kanazawa)", (36.56, 136.66)),
    ],
    "UA": [
        ("UA1", "RA1", "Russia - North-West (St. Petersburg)", (59.94, 30.31)),
        ("UA3", "RA3", "Russia - Central (Moscow)", "Europe/Moscow"),
        ("UA4", "RA4", "Russia - Volga (Samara)", "Europe/Samara"),
        ("UA6", "RA6", "Russia - South (Rostov-on-Don)", (47.24, 39.71)),
    ],
    "UA9": [
        ("UA9", "RA9", "Russia - Urals, W Siberia (Yekaterinburg)", "Asia/Yekaterinburg"),
        ("UA0", "RA0", "Russia - E Siberia, Far East (Vladivostok)", "Asia/Vladivostok"),
    ],
    "BY": [
        ("BY1", "BG1", "China - Beijing", (39.90, 116.41)),
        ("BY2", "BG2", "China - HL JL LN (Shenyang)", (41.80, 123.43)),
        ("BY3", "BG3", "China - TJ NM HE SX (Tianjin)", (39.13, 117.20)),
        ("BY4", "BG4", "China - SH SD JS (Shanghai)", "Asia/Shanghai"),
        ("BY5", "BG5", "China - ZJ JX FJ (Hangzhou)", (30.27, 120.15)),
        ("BY6", "BG6", "China - AH HA HB (Wuhan)", (30.59, 114.31)),
        ("BY7", "BG7", "China - HN GD GX HI (Guangzhou)", (23.13, 113.26)),
        ("BY8", "BG8", "China - SC CQ GZ YN (Chengdu)", (30.66, 104.07)),
        ("BY9", "BG9", "China - SN GS NX QH (Xi'an)", (34.34, 108.94)),
        ("BY0", "BG0", "China - XJ XZ (Urumqi)", "Asia/Urumqi"),
    ],
    "PY": [
        ("PY1", "PU1", "Brazil - RJ (Rio de Janeiro)", (-22.91, -43.17)),
        ("PP1", "", "Brazil - ES (Vitoria)", (-20.32, -40.34)),
        ("PY2", "PU2", "Brazil - SP (Sao Paulo)", "America/Sao_Paulo"),
        ("PT2", "", "Brazil - DF (Brasilia)", (-15.79, -47.88)),
        ("PP2", "", "Brazil - GO (Goiania)", (-16.69, -49.26)),
        ("PY3", "PU3", "Brazil - RS (Porto Alegre)", (-30.03, -51.23)),
        ("PY4", "PU4", "Brazil - MG (Belo Horizonte)", (-19.92, -43.94)),
        ("PY5", "PU5", "Brazil - PR (Curitiba)", (-25.43, -49.27)),
        ("PP5", "", "Brazil - SC (Florianopolis)", (-27.60, -48.55)),
        ("PY6", "PU6", "Brazil - BA (Salvador)", "America/Bahia"),
        ("PY7", "PU7", "Brazil - PE (Recife)", "America/Recife"),
        ("PR7", "", "Brazil - PB (Joao Pessoa)", (-7.12, -34.86)),
        ("PS7", "", "Brazil - RN (Natal)", (-5.79, -35.21)),
        ("PT7", "", "Brazil - CE (Fortaleza)", "America/Fortaleza"),
        ("PY8", "PU8", "Brazil - PA (Belem)", "America/Belem"),
        ("PP8", "", "Brazil - AM (Manaus)", "America/Manaus"),
        ("PR8", "", "Brazil - MA (Sao Luis)", (-2.53, -44.30)),
        ("PY9", "PU9", "Brazil - MT (Cuiaba)", "America/Cuiaba"),
        ("PT9", "", "Brazil - MS (Campo Grande)", "America/Campo_Grande"),
    ],
    "ZL": [
        ("ZL1", "ZM1", "New Zealand - North (Auckland)", "Pacific/Auckland"),
        ("ZL2", "ZM2", "New Zealand - Central (Wellington)", (-41.29, 174.78)),
        ("ZL3", "ZM3", "New Zealand - Canterbury (Christchurch)", (-43.53, 172.64)),
        ("ZL4", "ZM4", "New Zealand - Otago (Dunedin)", (-45.87, 170.50)),
    ],
    "ZS": [
        ("ZS1", "ZR1", "South Africa - W Cape (Cape Town)", (-33.92, 18.42)),
        ("ZS2", "ZR2", "South Africa - E Cape (Gqeberha)", (-33.96, 25.60)),
        ("ZS3", "ZR3", "South Africa - N Cape (Kimberley)", (-28.74, 24.77)),
        ("ZS4", "ZR4", "South Africa - Free State (Bloemfontein)", (-29.12, 26.21)),
        ("ZS5", "ZR5", "South Africa - KwaZulu-Natal (Durban)", (-29.86, 31.02)),
        ("ZS6", "ZR6", "South Africa - Gauteng (Johannesburg)", "Africa/Johannesburg"),
    ],
}

# The prefix a ham types for the entities the country file names by an internal name with a '/'
# (VP6/D, FT/Z): the prefix field holds no '/', and a first prefix of at most 4 characters.
TYPED_PREFIX = {
    "3D2/C": "3D2", "3D2/R": "3D2", "3Y/B": "3Y0", "3Y/P": "3Y0", "E5/N": "E5", "E5/S": "E5",
    "FK/C": "TX", "FO/A": "FO", "FO/C": "FO", "FO/M": "FO", "FT/G": "FT4G", "FT/J": "FT4J",
    "FT/T": "FT4T", "FT/W": "FT5W", "FT/X": "FT5X", "FT/Z": "FT5Z", "GM/S": "GM", "HK0/A": "HK0",
    "HK0/M": "HK0M", "JD/M": "JD1", "JD/O": "JD1", "JW/B": "JW", "KH8/S": "KH8", "SV/A": "SV2",
    "VP6/D": "VP6", "VP8/G": "VP8", "VP8/H": "VP8", "VP8/O": "VP8", "VP8/S": "VP8",
}

# Capitals of sovereign states that tzdata names, by their country's population, largest first:
# (zone, main prefix of the entity, the city's name where the zone's name is not it).
CAPITALS = [
    ("Asia/Jakarta", "YB", None), ("Asia/Dhaka", "S2", None), ("Europe/Moscow", "UA", None),
    ("America/Mexico_City", "XE", None), ("Asia/Tokyo", "JA", None), ("Africa/Addis_Ababa", "ET", None),
    ("Asia/Manila", "DU", None), ("Africa/Cairo", "SU", None), ("Africa/Kinshasa", "9Q", None),
    ("Asia/Tehran", "EP", None), ("Europe/Berlin", "DL", None), ("Asia/Bangkok", "HS", None),
    ("Europe/London", "G", None), ("Europe/Paris", "F", None), ("Europe/Rome", "I", None),
    ("Africa/Nairobi", "5Z", None), ("Asia/Seoul", "HL", None), ("America/Bogota", "HK", None),
    ("Europe/Madrid", "EA", None), ("America/Argentina/Buenos_Aires", "LU", None), ("Africa/Algiers", "7X", None),
    ("Africa/Khartoum", "ST", None), ("Africa/Kampala", "5X", None), ("Asia/Baghdad", "YI", None),
    ("Europe/Kyiv", "UR", None), ("Asia/Kabul", "YA", None), ("Europe/Warsaw", "SP", None),
    ("Asia/Riyadh", "HZ", None), ("America/Lima", "OA", None), ("Africa/Luanda", "D2", None),
    ("Asia/Kuala_Lumpur", "9M2", None), ("Asia/Tashkent", "UK", None), ("Africa/Accra", "9G", None),
    ("Africa/Maputo", "C9", None), ("Asia/Kathmandu", "9N", None), ("America/Caracas", "YV", None),
    ("Indian/Antananarivo", "5R", None), ("Asia/Pyongyang", "P5", None), ("Asia/Taipei", "BV", None),
    ("Africa/Niamey", "5U", None), ("Africa/Bamako", "TZ", None), ("Africa/Ouagadougou", "XT", None),
    ("Asia/Damascus", "YK", None), ("Asia/Colombo", "4S", None), ("Africa/Lusaka", "9J", None),
    ("America/Santiago", "CE", None), ("Europe/Bucharest", "YO", None), ("Africa/Ndjamena", "TT", "N'Djamena"),
    ("Africa/Dakar", "6W", None), ("America/Guatemala", "TG", "Guatemala City"), ("Europe/Amsterdam", "PA", None),
    ("Africa/Harare", "Z2", None), ("Asia/Phnom_Penh", "XU", "Phnom Penh"), ("Africa/Mogadishu", "T5", None),
    ("Africa/Conakry", "3X", None), ("Africa/Kigali", "9X", None), ("Africa/Porto-Novo", "TY", None),
    ("Africa/Tunis", "3V", None), ("America/La_Paz", "CP", None), ("Europe/Brussels", "ON", None),
    ("America/Port-au-Prince", "HH", None), ("America/Havana", "CM", None), ("Africa/Juba", "Z8", None),
    ("America/Santo_Domingo", "HI", None), ("Europe/Prague", "OK", None), ("Europe/Athens", "SV", None),
    ("Asia/Amman", "JY", None), ("Europe/Lisbon", "CT", None), ("Asia/Baku", "4J", None),
    ("Europe/Stockholm", "SM", None), ("America/Tegucigalpa", "HR", None), ("Europe/Budapest", "HA", None),
    ("Asia/Dushanbe", "EY", None), ("Europe/Minsk", "EU", None), ("Europe/Vienna", "OE", None),
    ("Pacific/Port_Moresby", "P2", None), ("Europe/Belgrade", "YU", None), ("Asia/Jerusalem", "4X", None),
    ("Africa/Lome", "5V", None), ("Africa/Freetown", "9L", None), ("Asia/Vientiane", "XW", None),
    ("America/Asuncion", "ZP", None), ("Europe/Sofia", "LZ", None), ("Africa/Tripoli", "5A", None),
    ("Asia/Beirut", "OD", None), ("America/Managua", "YN", None), ("Asia/Bishkek", "EX", None),
    ("America/El_Salvador", "YS", "San Salvador"), ("Asia/Ashgabat", "EZ", None), ("Europe/Copenhagen", "OZ", None),
    ("Europe/Helsinki", "OH", None), ("Africa/Brazzaville", "TN", None), ("Europe/Bratislava", "OM", None),
    ("Europe/Oslo", "LA", None), ("Asia/Muscat", "A4", None), ("America/Costa_Rica", "TI", "San Jose"),
    ("Africa/Monrovia", "EL", None), ("Europe/Dublin", "EI", None), ("Africa/Bangui", "TL", None),
    ("Africa/Nouakchott", "5T", None), ("America/Panama", "HP", "Panama City"), ("Asia/Kuwait", "9K", "Kuwait City"),
    ("Europe/Zagreb", "9A", None), ("Europe/Chisinau", "ER", None), ("Asia/Tbilisi", "4L", None),
    ("Africa/Asmara", "E3", None), ("America/Montevideo", "CX", None), ("Asia/Ulaanbaatar", "JT", None),
    ("Europe/Sarajevo", "E7", None), ("Asia/Yerevan", "EK", None), ("Asia/Qatar", "A7", "Doha"),
    ("Europe/Vilnius", "LY", None), ("America/Jamaica", "6Y", "Kingston"), ("Europe/Tirane", "ZA", "Tirana"),
    ("Africa/Windhoek", "V5", None), ("Africa/Banjul", "C5", None), ("Africa/Gaborone", "A2", None),
    ("Africa/Libreville", "TR", None), ("Africa/Maseru", "7P", None), ("Europe/Ljubljana", "S5", None),
    ("Europe/Skopje", "Z3", None), ("Europe/Riga", "YL", None), ("Africa/Bissau", "J5", None),
    ("Africa/Malabo", "3C", None), ("Asia/Bahrain", "A9", "Manama"), ("America/Port_of_Spain", "9Y", None),
    ("Europe/Tallinn", "ES", None), ("Indian/Mauritius", "3B8", "Port Louis"), ("Asia/Nicosia", "5B", None),
    ("Africa/Mbabane", "3DA", None), ("Asia/Dili", "4W", None), ("Pacific/Fiji", "3D2", "Suva"),
]

# Capitals of the states of fewer than a million people, as CAPITALS: after the large cities.
SMALL_STATE_CAPITALS = [
    ("Indian/Comoro", "D6", "Moroni"), ("America/Guyana", "8R", "Georgetown"), ("Asia/Thimphu", "A5", None),
    ("Pacific/Guadalcanal", "H4", "Honiara"), ("America/Paramaribo", "PZ", None), ("Europe/Podgorica", "4O", None),
    ("Atlantic/Cape_Verde", "D4", "Praia"), ("Europe/Malta", "9H", "Valletta"),
    ("Asia/Brunei", "V8", "Bandar Seri Begawan"), ("America/Nassau", "C6", None), ("Indian/Maldives", "8Q", "Male"),
    ("Atlantic/Reykjavik", "TF", None), ("Pacific/Efate", "YJ", "Port Vila"), ("America/Barbados", "8P", "Bridgetown"),
    ("Africa/Sao_Tome", "S9", None), ("Pacific/Apia", "5W", None), ("America/St_Lucia", "J6", "Castries"),
    ("Pacific/Tarawa", "T30", None), ("America/Grenada", "J3", "St George's"),
    ("America/St_Vincent", "J8", "Kingstown"), ("Pacific/Tongatapu", "A3", "Nuku'alofa"),
    ("Indian/Mahe", "S7", "Victoria"), ("America/Antigua", "V2", "St John's"), ("America/Dominica", "J7", "Roseau"),
    ("America/St_Kitts", "V4", "Basseterre"), ("Pacific/Majuro", "V7", None), ("Europe/Vaduz", "HB0", None),
    ("Pacific/Funafuti", "T2", None),
]

# The largest cities that are no capitals, largest first, as CAPITALS: after the capitals of the
# states of a million people or more.
LARGE_CITIES = [
    ("Asia/Shanghai", "BY", None), ("America/Sao_Paulo", "PY", None), ("Asia/Kolkata", "VU", None),
    ("Asia/Karachi", "AP", None), ("Europe/Istanbul", "TA1", None), ("Africa/Lagos", "5N", None),
    ("America/Los_Angeles", "K", None), ("America/New_York", "K", None), ("Asia/Ho_Chi_Minh", "3W", None),
    ("America/Chicago", "K", None), ("Africa/Johannesburg", "ZS", None), ("Africa/Dar_es_Salaam", "5H", None),
    ("Asia/Yangon", "XZ", None), ("America/Toronto", "VE", None), ("Africa/Abidjan", "TU", None),
    ("Asia/Dubai", "A6", None), ("Australia/Sydney", "VK", None), ("Australia/Melbourne", "VK", None),
    ("Africa/Casablanca", "CN", None), ("Africa/Douala", "TJ", None), ("Asia/Almaty", "UN", None),
    ("America/Phoenix", "K", None), ("America/Guayaquil", "HC", None), ("Asia/Novosibirsk", "UA9", None),
    ("Asia/Yekaterinburg", "UA9", None), ("Europe/Zurich", "HB", None), ("America/Vancouver", "VE", None),
    ("Pacific/Auckland", "ZL", None), ("America/Monterrey", "XE", None), ("America/Manaus", "PY", None),
    ("America/Argentina/Cordoba", "LU", None), ("Pacific/Honolulu", "KH6", None), ("America/Anchorage", "KL", None),
    ("Asia/Vladivostok", "UA9", None),
]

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
    if not cq:
        return "", ""
    return "-".join(str(int(z)) for z in cq.split("-")), "-".join(str(int(z)) for z in itu.split("-"))


def prefix_field(primary, second):
    """Columns 1 to 7: the primary prefix, and the second from column 5 when both fit and a prefix
    search can find the second there (its first occurrence in the field starts at column 5). A
    prefix holds no '/', and the first fits columns 1-4, as a ham types them."""
    if "/" in primary or "/" in second or len(primary) > 4:
        sys.exit(f"prefix {primary!r} {second!r}: no '/' in a prefix, and at most 4 characters for the first")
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


def typed_prefix(entity):
    """The entity's prefix as a ham types it: the table above for the internal names."""
    return TYPED_PREFIX.get(entity["primary"], entity["primary"])


def second_prefix(entity):
    """A second common prefix: from the table above, else another prefix of the entity of the same
    form as the primary, one with the same first character preferred; none for an internal name."""
    primary = entity["primary"]
    if primary in SECOND_PREFIX:
        return SECOND_PREFIX[primary]
    if primary in TYPED_PREFIX:
        return ""
    others = [p for p, _, _ in entity["prefixes"] if p != primary and shape(p) == shape(primary) and "/" not in p]
    same_start = [p for p in others if p[0] == primary[0]]
    return (same_start or others or [""])[0]


def ascii_text(text):
    """The text in ASCII: accents dropped, the typographic apostrophe as a plain one."""
    text = text.replace("\u2019", "'")
    return unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode("ascii")


def iso6709_degrees(text):
    """Degrees of a zone.tab coordinate: sign, degrees, minutes and maybe seconds (+DDMM, -DDDMMSS)."""
    sign = -1 if text[0] == "-" else 1
    digits = text[1:]
    degree_digits = len(digits) - (4 if len(digits) in (6, 7) else 2)
    degrees = int(digits[:degree_digits])
    minutes = int(digits[degree_digits:degree_digits + 2])
    seconds = int(digits[degree_digits + 2:] or 0)
    return sign * (degrees + minutes / 60 + seconds / 3600)


def read_zones(folder):
    """The cities of tzdata by zone name: country code, latitude (north positive) and longitude
    (east positive)."""
    countries = {}
    for line in (folder / "iso3166.tab").read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            code, name = line.split("\t")[:2]
            countries[code] = ascii_text(name)
    zones = {}
    for line in (folder / "zone.tab").read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        code, position, zone = line.split("\t")[:3]
        match = re.fullmatch(r"([+-]\d+)([+-]\d+)", position)
        zones[zone] = (countries[code], iso6709_degrees(match.group(1)), iso6709_degrees(match.group(2)))
    return zones


def city_name(zone, name):
    return name or zone.rsplit("/", 1)[1].replace("_", " ")


def zones_of(entity, prefix):
    for p, cq, itu in entity["prefixes"]:
        if p == prefix:
            return cq or entity["cq"], itu or entity["itu"]
    return entity["cq"], entity["itu"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cty", type=Path, default=Path("/usr/share/xlog/dxcc/cty.dat"))
    parser.add_argument("--tzdata", type=Path, default=Path("/usr/share/zoneinfo"))
    parser.add_argument("--output", type=Path, default=ROOT / "data" / "ORVELTAN.DAT")
    args = parser.parse_args()

    entities = read_country_file(args.cty)
    zones = read_zones(args.tzdata)
    by_prefix = {e["primary"]: e for e in entities}
    groups = {}  # primary prefix -> the entity's line and its call areas
    area_count = 0
    for e in entities:
        field = prefix_field(typed_prefix(e), second_prefix(e))
        group = [location_line(field, e["name"], e["lat"], e["lon"], e["continent"], e["cq"], e["itu"])]
        for prefix, second, name, position, *zone_pair in CALL_AREAS.get(e["primary"], []):
            north, east = zones[position][1:] if isinstance(position, str) else position
            cq, itu = zone_pair if zone_pair else zones_of(e, prefix)
            group.append(location_line(prefix_field(prefix, second), name, north, -east, e["continent"], cq, itu))
            area_count += 1
        groups[e["primary"]] = group
    count = 1 + sum(len(g) for g in groups.values())
    if count > MAX_LINES:
        sys.exit(f"{count} lines: more than {MAX_LINES}")

    # The cities, in the order of the tables while they fit; each after its entity's lines.
    # A city is there already when an entity has its name (Monaco) or a call area names it.
    entity_names = {e["name"] for e in entities}
    area_names = [area[2] for areas in CALL_AREAS.values() for area in areas]
    cities = {}  # primary prefix -> lines
    added, left_out = [], []
    for zone, prefix, name in CAPITALS + LARGE_CITIES + SMALL_STATE_CAPITALS:
        country, north, east = zones[zone]
        city = city_name(zone, name)
        if city in entity_names or any(city in n for n in area_names):
            continue
        if count == MAX_LINES:
            left_out.append(city)
            continue
        e = by_prefix[prefix]
        one_zone = not any(cq or itu for _, cq, itu in e["prefixes"])
        line = location_line(f"{typed_prefix(e):<7}", f"{city}, {country}", north, -east, e["continent"],
                             e["cq"] if one_zone else "", e["itu"] if one_zone else "")
        cities.setdefault(prefix, []).append(line.rstrip())
        added.append(city)
        count += 1

    lines = [f"{HEADING:<48} {'Lat.':>5}  {'Long.':>6} {'Co':>2}  {'CQ':>2}  ITU"]
    for prefix, group in groups.items():
        lines += group + sorted(cities.get(prefix, []))
    args.output.write_bytes("".join(line + "\r\n" for line in lines).encode("ascii"))
    print(f"{args.output}: {len(lines)} lines, {len(entities)} entities, {area_count} call areas, "
          f"{len(added)} cities", file=sys.stderr)
    if left_out:
        print(f"left out for room: {', '.join(left_out)}", file=sys.stderr)


if __name__ == "__main__":
    main()
