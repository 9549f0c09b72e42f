#!/usr/bin/env python3
"""A mutation pass: one deliberate change at a time in src/, the whole test suite run after each.

Copies the working tree into a scratch folder, builds it once, then for every change in MUTATIONS
applies it, rebuilds, runs ctest and restores the file. A change that every test lets through
"survives"; each survivor is a case that no test has. Prints one line per change and the count.

Usage: tools/mutation-pass.py [--jobs N] [--only NAME,...] [--keep DIR]
"""
import argparse
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# (name, file, text as it stands, text as changed). The text must occur exactly once in the file.
MUTATIONS = [
    # The match list.
    ("list: a plain key read as a scan code", "src/locations/match_list.cpp",
     "  if (key != KeyExtended) return ListAction::None;\n", ""),
    ("list: plain codes taken as scan codes", "src/locations/match_list.cpp",
     "  if (key != KeyExtended) return ListAction::None;\n  switch (console.GetKey()) {",
     "  switch (key == KeyExtended ? console.GetKey() : key) {"),
    ("list: extended keys ignored", "src/locations/match_list.cpp",
     "if (key != KeyExtended) return ListAction::None;", "if (key == KeyExtended) return ListAction::None;"),
    ("list: Up moves down", "src/locations/match_list.cpp",
     "case scan::Up: return ListAction::Previous;", "case scan::Up: return ListAction::Next;"),
    ("list: top row of a one-line list", "src/locations/match_list.cpp",
     "state.ListTop = console.CursorRow() - state.MatchCount - 1;",
     "state.ListTop = console.CursorRow() - state.MatchCount - 2;"),
    ("list: top row of a longer list", "src/locations/match_list.cpp",
     "state.ListTop = console.CursorRow() - state.MatchCount - 2;",
     "state.ListTop = console.CursorRow() - state.MatchCount - 1;"),
    ("list: two lines get the one-line instructions", "src/locations/match_list.cpp",
     "if (state.MatchCount == 1) {", "if (state.MatchCount <= 2) {"),
    ("list: Up stops at the first line", "src/locations/match_list.cpp",
     "state.SelectedMatch == 1 ? state.MatchCount : state.SelectedMatch - 1",
     "state.SelectedMatch == 1 ? 1 : state.SelectedMatch - 1"),
    ("list: Down stops at the last line", "src/locations/match_list.cpp",
     "state.SelectedMatch == state.MatchCount ? 1 : state.SelectedMatch + 1",
     "state.SelectedMatch == state.MatchCount ? state.MatchCount : state.SelectedMatch + 1"),
    ("list: the old highlight is not written plain again", "src/locations/match_list.cpp",
     "    console.MoveCursor(1, console.CursorRow());\n    console.WriteText(ListedText(SelectedLine(state)));\n", ""),
    ("list: twenty matches are too broad", "src/locations/match_list.cpp",
     "if (state.MatchCount > MaxMatches) {", "if (state.MatchCount >= MaxMatches) {"),
    ("list: clearing starts one row lower", "src/locations/match_list.cpp",
     "state.ListTop - 2 < 1 ? 1 : state.ListTop - 2", "state.ListTop - 1 < 1 ? 1 : state.ListTop - 1"),
    ("list: listed lines keep 80 characters", "src/locations/match_list.cpp",
     "line.substr(0, Screen::Columns - 1)", "line.substr(0, Screen::Columns)"),
    ("list: the accepted line fills the other point", "src/locations/match_list.cpp",
     "source ? state.SrcLat : state.DstLat", "source ? state.DstLat : state.SrcLat"),
    ("list: the longitude read from the latitude field", "src/locations/match_list.cpp",
     "StoreField(console, state, line, LongitudeField,", "StoreField(console, state, line, LatitudeField,"),
    # The line layout.
    ("layout: name field one column short", "src/locations/location_line.h",
     "NameField{9, 39}", "NameField{9, 38}"),
    ("layout: latitude field one column short", "src/locations/location_line.h",
     "LatitudeField{49, 5}", "LatitudeField{49, 4}"),
    ("layout: longitude field one column right", "src/locations/location_line.h",
     "LongitudeField{56, 6}", "LongitudeField{57, 6}"),
    ("layout: second prefix at column 4", "src/locations/location_line.h",
     "SecondPrefixColumn = 5", "SecondPrefixColumn = 4"),
    ("layout: a field starting at the line's last character is cut away", "src/locations/location_line.h",
     "if (line.size() < field.column) return {};", "if (line.size() <= field.column) return {};"),
    ("layout: heading without its blank", "src/locations/location_line.h",
     'HeadingPrefix = "Prefix "', 'HeadingPrefix = "Prefix"'),
    # The search.
    ("search: the second prefix never matches", "src/locations/location_search.cpp",
     "return found == 0 || found == SecondPrefixColumn - PrefixField.column;", "return found == 0;"),
    ("search: a four-character prefix refused", "src/locations/location_search.cpp",
     "if (state.SearchPattern.size() > MaxPrefixText) {", "if (state.SearchPattern.size() >= MaxPrefixText) {"),
    ("search: the prefix not upper-cased", "src/locations/location_search.cpp",
     "      UpperCaseText(state.SearchPattern);\n", ""),
    ("search: the heading line matches", "src/locations/location_search.cpp",
     "  if (field == HeadingPrefix) return false;\n", ""),
    ("search: nothing found is not said", "src/locations/location_search.cpp",
     "if (state.MatchCount == 0) {", "if (state.MatchCount < 0) {"),
    # Typed text, prompts, coordinates.
    ("entry: an empty first line is the answer", "src/console/numeric_entry.cpp",
     "  if (text.empty()) text = console.ReadLineText(count);\n", ""),
    ("prompts: highlight in grey on grey", "src/console/prompts.cpp",
     "void WriteHighlighted(Console& console, std::string_view text) {\n  console.SetForeground(Black);",
     "void WriteHighlighted(Console& console, std::string_view text) {\n  console.SetForeground(LightGrey);"),
    ("prompts: a refused answer key is silent", "src/console/prompts.cpp",
     "    if (answer != '\\0' && letters.find(answer) != std::string_view::npos) break;\n    Beep(console);\n",
     "    if (answer != '\\0' && letters.find(answer) != std::string_view::npos) break;\n"),
    ("prompts: WriteLine without its line end", "src/console/prompts.cpp",
     "  console.WriteText(text);\n  console.WriteLineEnd();\n}", "  console.WriteText(text);\n}"),
    ("coordinates: a file field read one character short", "src/locations/coordinate_text.cpp",
     "state.CoordinateField.substr(0, MaxCoordinateText)", "state.CoordinateField.substr(0, MaxCoordinateText - 1)"),
    ("coordinates: the dialogue fills the other point", "src/locations/coordinate_source.cpp",
     "const bool source = point == Point::Source;", "const bool source = point != Point::Source;"),
    ("coordinates: typed degrees not turned into radians", "src/locations/coordinate_source.cpp",
     "  value = DegreesToRadians(value);\n", ""),
    ("echo: latitude 0 shown as S", "src/screens/screen_support.cpp",
     'lat >= 0 ? "N, " : "S, "', 'lat > 0 ? "N, " : "S, "'),
    ("echo: longitude 0 shown as E", "src/screens/screen_support.cpp",
     'lon >= 0 ? "W" : "E"', 'lon > 0 ? "W" : "E"'),
    ("echo: one decimal of latitude", "src/screens/screen_support.cpp",
     "console.WriteFixed(std::fabs(RadiansToDegrees(lat)), 0, 2);",
     "console.WriteFixed(std::fabs(RadiansToDegrees(lat)), 0, 1);"),
    # Keys.
    ("keys: ESC O H is not Home", "src/console/key_map.cpp",
     '"\\x1B[H", "\\x1BOH"}}', '"\\x1B[H"}}'),
    ("keys: kpp is PgDn", "src/console/key_map.cpp",
     '{Extended(scan::PgUp), {"kpp", "ka3"}', '{Extended(scan::PgDn), {"kpp", "ka3"}'),
    ("keys: kbs is Esc", "src/console/key_map.cpp",
     '{Plain(KeyBackspace), {"kbs"}, {}}', '{Plain(KeyEsc), {"kbs"}, {}}'),
    # The file.
    ("file: the reading notice not highlighted", "src/locations/location_file.cpp",
     'WriteHighlighted(console, "READING DATA FILE");', 'console.WriteText("READING DATA FILE");'),
    ("file: a byte order mark dropped from the second line too", "src/locations/location_file.cpp",
     "if (utf8 && k == 0 && line.starts_with(ByteOrderMark))", "if (utf8 && k <= 1 && line.starts_with(ByteOrderMark))"),
    # Arithmetic whose tests were made able to fail.
    ("geo: the wrap at -180 not strict", "src/geo/destination.cpp",
     "if (dstLon < -Pi) dstLon += 2 * Pi;", "if (dstLon <= -Pi) dstLon += 2 * Pi;"),
    ("geo: the wrap at 180 not strict", "src/geo/destination.cpp",
     "if (dstLon > Pi) dstLon -= 2 * Pi;", "if (dstLon >= Pi) dstLon -= 2 * Pi;"),
    ("geo: the unresolved angle ten times larger", "src/geo/spherical.h",
     "constexpr double UnresolvedAngle = 1E-7;", "constexpr double UnresolvedAngle = 1E-6;"),
    ("geo: the divisions of a distance swapped", "src/geo/units.cpp",
     "  return product / 180 / UnitsPerDegree(unit);", "  return product / UnitsPerDegree(unit) / 180;"),
    ("geo: degrees divided before the product", "src/geo/units.cpp",
     "  return product / 180;\n", "  return degrees / 180 * Pi;\n"),
    ("geo: radians divided before the product", "src/geo/units.cpp",
     "  return product / Pi;\n", "  return radians / Pi * 180;\n"),
    ("geo: a height divided before the product", "src/geo/units.cpp",
     "  return product / UnitsPerDegree(unit);\n", "  return height / UnitsPerDegree(unit) * UnitsPerDegree(Unit::StatuteMiles);\n"),
    ("geo: the divisions of a half arc swapped", "src/geo/units.cpp",
     "  return product / 360 / UnitsPerDegree(unit);", "  return product / UnitsPerDegree(unit) / 360;"),
    ("geo: an arc's length with 180 / pi folded", "src/geo/units.cpp",
     "((perDegree * arc) * 180) / Pi", "(perDegree * arc) * (180 / Pi)"),
    ("geo: the horizon height counts as below", "src/geo/wave_angle.cpp",
     "bool belowHorizon = h < horizonHeight;", "bool belowHorizon = h <= horizonHeight;"),
]


def run(command, cwd, log):
    with open(log, "a") as out:
        return subprocess.run(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT).returncode


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--only", default="", help="comma-separated substrings of the names to run")
    parser.add_argument("--keep", default="", help="scratch folder to use and keep (default: a temporary one)")
    args = parser.parse_args()

    root = pathlib.Path(__file__).resolve().parent.parent
    scratch = pathlib.Path(args.keep or tempfile.mkdtemp(prefix="orveltan-mutation-"))
    tree = scratch / "tree"
    build = scratch / "build"
    log = scratch / "log.txt"
    files = subprocess.run(["git", "ls-files", "-co", "--exclude-standard"], cwd=root, capture_output=True,
                           text=True, check=True).stdout.split()
    # Only files that differ are copied, with a new time, so a reused scratch build sees them change.
    for name in files:
        source = root / name
        target = tree / name
        if source.is_file() and not (target.is_file() and target.read_bytes() == source.read_bytes()):
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(source, target)
            shutil.copymode(source, target)

    build_command = ["cmake", "--build", str(build), "-j", str(args.jobs)]
    test_command = ["ctest", "--test-dir", str(build), "-j", str(args.jobs), "--timeout", "300"]
    if run(["cmake", "-S", str(tree), "-B", str(build)], tree, log) or run(build_command, tree, log):
        sys.exit(f"the unchanged tree does not build; see {log}")
    if run(test_command, tree, log):
        sys.exit(f"the unchanged tree fails its tests; see {log}")

    # A stop by a signal still restores the changed file (the finally below).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    chosen = [m for m in MUTATIONS if not args.only or any(part in m[0] for part in args.only.split(","))]
    survivors = []
    for name, path, before, after in chosen:
        file = tree / path
        original = file.read_text()
        if original.count(before) != 1:
            print(f"STALE     {name}: the text is not in {path} exactly once", flush=True)
            continue
        file.write_text(original.replace(before, after))
        started = time.monotonic()
        try:
            if run(build_command, tree, log):
                verdict = "NO BUILD"
            elif run(test_command, tree, log):
                verdict = "caught"
            else:
                verdict = "SURVIVED"
                survivors.append(name)
        finally:
            file.write_text(original)
            # Make sure the restored file is rebuilt even when the clock has not moved on.
            file.touch()
        print(f"{verdict:9} {name} ({time.monotonic() - started:.0f} s)", flush=True)

    print(f"{len(survivors)} of {len(chosen)} changes passed every test")
    for name in survivors:
        print(f"  survived: {name}")
    if not args.keep:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
