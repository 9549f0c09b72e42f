#!/usr/bin/env python3
"""Prints the reference table of tests/geo/sun_test.cpp: civil dawn, sunrise, sunset and civil dusk
of a dozen places and dates, computed by PyEphem (Debian python3-ephem), an astronomy library
independent of the program's, with the program's definitions: the Sun's centre (use_center), no
refraction model (pressure 0), sunrise and sunset at 0.833 degrees below the horizon, civil
twilight at 6; the events of the local solar day (from UTC midnight of the date less the longitude
east at 15 degrees an hour). Times are seconds from UTC midnight of the date.

Usage: /usr/bin/python3 tools/sun-reference.py
"""

import datetime

import ephem

# name, latitude (north +), longitude (EAST +), date
PLACES = [
    ("equator, March equinox", 0.0, 0.0, "2026-03-20"),
    ("Quito, June solstice", -0.18, -78.47, "2026-06-21"),
    ("London, December solstice", 51.51, -0.13, "2026-12-21"),
    ("London, June solstice", 51.51, -0.13, "2026-06-21"),
    ("Boston, September equinox", 42.36, -71.06, "2026-09-23"),
    ("Sydney, December solstice", -33.87, 151.21, "2026-12-21"),
    ("Cape Town, June solstice", -33.92, 18.42, "2026-06-21"),
    ("Helsinki, June solstice", 60.17, 24.94, "2026-06-21"),
    ("Reykjavik, December solstice", 64.15, -21.94, "2026-12-21"),
    ("Anchorage, March equinox", 61.22, -149.90, "2026-03-20"),
    ("65S 64W, September equinox", -65.0, -64.0, "2026-09-23"),
    ("Auckland, Christmas (date line)", -36.85, 174.76, "2026-12-25"),
    ("Apia, Christmas (date line)", -13.83, -171.76, "2026-12-25"),
    ("Tokyo, March equinox", 35.68, 139.69, "2026-03-20"),
]


def event(observer, start, horizon, rising):
    observer.horizon = horizon
    observer.date = start
    sun = ephem.Sun()
    find = observer.next_rising if rising else observer.next_setting
    return find(sun, use_center=True)


def main():
    for name, lat, lon, day in PLACES:
        midnight = datetime.datetime.fromisoformat(day).replace(tzinfo=datetime.timezone.utc)
        start = midnight - datetime.timedelta(hours=lon / 15)
        observer = ephem.Observer()
        observer.lat, observer.lon = str(lat), str(lon)
        observer.elevation = 0
        observer.pressure = 0
        base = ephem.Date(midnight)
        times = []
        for horizon, rising in (("-6", True), ("-0.833", True), ("-0.833", False), ("-6", False)):
            when = event(observer, ephem.Date(start), horizon, rising)
            times.append((when - base) * 86400)
        y, m, d = (int(x) for x in day.split("-"))
        cells = ", ".join(f"{t:.0f}" for t in times)
        print(f'    {{"{name}", {lat}, {-lon}, {{{y}, {m}, {d}}}, {{{cells}}}}},')


if __name__ == "__main__":
    main()
