#!/usr/bin/env python3
"""A mutation pass: one deliberate change at a time in src/, the whole test suite run after each.

Copies the working tree into a scratch folder, builds it once, then for every change in MUTATIONS
applies it, rebuilds, runs ctest and restores the file. A change that every test lets through
"survives"; each survivor is a case that no test has. Prints one line per change and the count.

Usage: tools/mutation-pass.py [--jobs N] [--only NAME,...] [--exclude PATTERN] [--keep DIR]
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
     "WriteHighlighted(console, ReadingNotice);", "console.WriteText(ReadingNotice);"),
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
    # The command line.
    ("cli: the ellipsoid's long path in statute miles from the short path", "src/cli/paths.cpp",
     "r.longPath.distance[IndexOf(unit)] = path.longMetres / MetresPerUnit(unit);",
     "r.longPath.distance[IndexOf(unit)] = (unit == Unit::StatuteMiles ? path.metres : path.longMetres) / MetresPerUnit(unit);"),
    ("cli: the long bearing with one decimal", "src/cli/paths.cpp",
     "return k % (1 + UnitCount) == 0 ? 2 : 1;", "return k == 0 ? 2 : 1;"),
    ("cli: hops wanted when the one hop is at the least angle", "src/cli/wave.cpp",
     "r.hopsWanted = SignedAngle(r.oneHop) < minAngle;", "r.hopsWanted = SignedAngle(r.oneHop) <= minAngle;"),
    ("cli: a layer height of 0 refused", "src/cli/wave.cpp",
     "if (path.value < 0 || height.value < 0) {", "if (path.value < 0 || height.value <= 0) {"),
    ("cli: no hops reaching the angle not said", "src/cli/wave.cpp",
     "if (r.hopsWanted && r.hops.count == 0) {", "if (r.hopsWanted && r.hops.count < 0) {"),
    ("cli: a 4-character prefix does not fit", "src/cli/find.cpp",
     "const bool prefixFits = prefix.size() <= MaxPrefixText;", "const bool prefixFits = prefix.size() < MaxPrefixText;"),
    ("cli: find's longitude east positive lost", "src/cli/find.cpp",
     "kind == CoordinateKind::Longitude ? -*value : *value", "*value"),
    ("cli: the UTC offset 0 without its sign", "src/cli/call.cpp",
     '(p.utcOffset >= 0 ? "+" : "")', '(p.utcOffset > 0 ? "+" : "")'),
    ("cli: the blank line before the first call's block", "src/cli/call.cpp",
     "if (!firstBlock) writer.output.Write('\\n');", "if (firstBlock) writer.output.Write('\\n');"),
    ("cli: a call's first letter a left lower case", "src/cli/call.cpp",
     "for (char& c : call) c = ToUpper(c);", "for (char& c : call) c = c == 'a' ? c : ToUpper(c);"),
    ("cli: exactly 90 degrees in DMS refused", "src/text/coordinate_text.cpp",
     "if (*magnitude > limit) {", "if (*magnitude >= limit) {"),
    ("cli: a lower-case e is west", "src/text/coordinate_text.cpp",
     "letter == 'E' || letter == 'e';", "letter == 'E';"),
    ("cli: minutes at 60 accepted", "src/text/coordinate_text.cpp",
     "if (values[1] >= 60 || values[2] >= 60) {", "if (values[1] > 60 || values[2] >= 60) {"),
    ("cli: an empty ORVELTAN_QTH hides the config file", "src/cli/point_text.cpp",
     "if (variable && *variable) {", "if (variable) {"),
    ("locations: a commented config line read", "src/locations/data_paths.cpp",
     "if (line.starts_with('#') || equals == std::string_view::npos) continue;",
     "if (equals == std::string_view::npos) continue;"),
    ("cli: an upper-case D makes a call shape", "src/cli/point_text.cpp",
     'std::string_view("dDmMs")', 'std::string_view("dmMs")'),
    ("cli: signed degrees at 90 refused", "src/text/coordinate_text.cpp",
     "if (std::fabs(latitude) > MaxLatitude || std::fabs(longitude) > MaxLongitude) {",
     "if (std::fabs(latitude) >= MaxLatitude || std::fabs(longitude) > MaxLongitude) {"),
    ("cli: longitude 0 echoed E", "src/text/coordinate_text.cpp",
     '(lon >= 0 ? "W" : "E")', '(lon > 0 ? "W" : "E")'),
    ("cli: the echo's locator column one short", "src/cli/command.cpp",
     "constexpr std::size_t LocatorColumn = 24;", "constexpr std::size_t LocatorColumn = 23;"),
    ("cli: a unit list's bad name ignored", "src/cli/command.cpp",
     "    if (!unit) return false;\n    units.push_back(*unit);", "    if (unit) units.push_back(*unit);"),
    ("cli: the map takes a list of units", "src/cli/map_command.cpp",
     "if (!ReadUnitList(options.units, units) || units.size() != 1) {", "if (!ReadUnitList(options.units, units)) {"),
    ("cli: the map takes two centres", "src/cli/map_command.cpp",
     "if (center.count > 1) {", "if (center.count > 2) {"),
    ("cli: a map written for its owner only", "src/locations/output_file.cpp",
     "  return 0666 & ~mask;\n", "  return 0600;\n"),
    ("locations: a relative XDG_CONFIG_HOME used", "src/locations/data_paths.cpp",
     "if (std::string_view config = Environment(\"XDG_CONFIG_HOME\"); IsAbsolute(config))",
     "if (std::string_view config = Environment(\"XDG_CONFIG_HOME\"); !config.empty())"),
    ("cli: no minus dropped before zero", "src/cli/output.cpp",
     "if (*c != '0' && *c != '.') return end;", "if (*c != '0') return end;"),
    ("cli: an echoed zero with a minus", "src/cli/output.cpp",
     "x == 0 ? 0.0 : x", "x"),
    ("cli: the unit separator in JSON escaped", "src/text/utf8.h",
     "return code < 0x20 ||", "return code < 0x1f ||"),
    ("cli: an empty field of a plain row left out", "src/cli/output.cpp",
     '      put("-");\n', '      put("");\n'),
    ("cli: a check line of 80 characters too long", "src/cli/check.cpp",
     "if (lengths[k] > MaxLineText) {", "if (lengths[k] >= MaxLineText) {"),
    ("cli: a batch line of the longest length refused", "src/cli/batch.cpp",
     "tooLong = tooLong || end - start_ > MaxBatchLine;", "tooLong = tooLong || end - start_ >= MaxBatchLine;"),
    # The map.
    ("map: the ring step at its boundary", "src/map/map_svg.cpp",
     "if (rimDistance / (m * power) <= MaxRings) return m * power;", "if (rimDistance / (m * power) < MaxRings) return m * power;"),
    ("map: a long-path bearing past 360", "src/geo/great_circle.cpp",
     "return std::fmod(bearing + 180, 360);", "return bearing + 180;"),
    ("map: the antipode by a hair is a rim", "src/map/map_svg.cpp",
     "bool whole = !(request.rimArc > 0) || request.rimArc >= Pi;", "bool whole = !(request.rimArc > 0) || request.rimArc > Pi;"),
    ("map: a rim of 10 units with decimals", "src/map/map_svg.cpp",
     "if (value >= 10) return Number(value, 0);", "if (value > 10) return Number(value, 0);"),
    ("map: a target beyond the rim drawn beyond it", "src/map/map_svg.cpp",
     "path.end = Polar(path.direction, std::min(path.arc, rimArc));", "path.end = Polar(path.direction, path.arc);"),
    ("map: the picture does not grow with the legend", "src/map/map_svg.cpp",
     "LayOutPage(request.page, legendLines, EntryWidths(paths));", "LayOutPage(request.page, 1, EntryWidths(paths));"),
    ("map: labels near the rim not turned inwards", "src/map/map_svg.cpp",
     "bool right = (x >= frame_.cx) != (std::hypot(path.end.x, path.end.y) > 0.6 * rimArc_);",
     "bool right = x >= frame_.cx;"),
    ("map: an outline's first points lost where it runs on", "src/map/rim_clip.cpp",
     "      current_.insert(current_.end(), runs_.front().points.begin(), runs_.front().points.end());\n", ""),
    ("map: the point where an outline enters lost", "src/map/rim_clip.cpp",
     "    current_.clear();\n    if (in) current_.push_back(start);", "    current_.clear();"),
    ("map: the rim of a shape round the centre not filled", "src/map/rim_clip.cpp",
     "return ContainsCentre(rings) != (between % 2 == 1);", "return ContainsCentre(rings) != (between % 2 == 0);"),
    ("map: the antipode at the right of the rim", "src/map/projection.cpp",
     "if (sideways == 0) return {0, arc};", "if (sideways == 0) return {arc, 0};"),
    ("map: a land point at 180 refused", "src/map/land_file.cpp",
     "if (std::abs(lon) > 180 * HundredthsPerDegree", "if (std::abs(lon) >= 180 * HundredthsPerDegree"),
]


def run(command, cwd, log):
    with open(log, "a") as out:
        return subprocess.run(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT).returncode


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--only", default="", help="comma-separated substrings of the names to run")
    parser.add_argument("--keep", default="", help="scratch folder to use and keep (default: a temporary one)")
    parser.add_argument("--exclude", default="", help="a ctest -E pattern of tests left out of every run")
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
    if args.exclude:
        test_command += ["-E", args.exclude]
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
