#!/usr/bin/env python3
"""Beam headings to call signs of the large countries: placed at the entity centre (no location
file, as before call areas) against placed at the call area of the shipped location file, and
the difference. Runs the built program.

Usage: tools/call-area-headings.py [--program build/orveltan]
"""

import argparse
import json
import os
import subprocess
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# (home, call): the calls of the report, then more across the large countries.
CASES = [
    ("FN31pr", "VE1AA"), ("FN31pr", "K7ABC"), ("FN31pr", "VK2ABC"), ("IO91wm", "VE7ABC"),
    ("IO91wm", "VK6ABC"), ("IO91wm", "UA0ABC"),
    ("FN31pr", "W6ABC"), ("FN31pr", "K0ABC"), ("FN31pr", "W5ABC"), ("FN31pr", "VE6ABC"),
    ("FN31pr", "VY1AB"), ("FN31pr", "VO1AB"), ("FN31pr", "JA8ABC"), ("FN31pr", "PY3ABC"),
    ("FN31pr", "UA9ABC"), ("IO91wm", "K1ABC"), ("IO91wm", "W4ABC"), ("IO91wm", "VK4ABC"),
    ("IO91wm", "VK3ABC"), ("IO91wm", "ZL4ABC"), ("IO91wm", "ZS1ABC"), ("IO91wm", "BY0ABC"),
    ("IO91wm", "BY1ABC"), ("IO91wm", "PY8ABC"), ("IO91wm", "JA6ABC"), ("IO91wm", "UA6ABC"),
]


def heading(program, home, call, location_file):
    env = dict(os.environ, ORVELTAN_QTH=home, ORVELTAN_CTY=str(ROOT / "data" / "cty.dat"),
               ORVELTAN_DAT=str(location_file), ORVELTAN_CALLS="/nonexistent/callbook.txt")
    out = subprocess.run([program, "call", "--format", "json", call], env=env, capture_output=True, text=True,
                         check=True).stdout
    row = json.loads(out)
    return row["short_path"]["bearing"], row["short_path"]["km"], row["located_from"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=str(ROOT / "build" / "orveltan"))
    args = parser.parse_args()
    print(f"{'from':<7}{'call':<8}{'entity centre':>16}{'call area':>18}  {'diff':>6}  area line")
    for home, call in CASES:
        before, before_km, _ = heading(args.program, home, call, "/nonexistent/ORVELTAN.DAT")
        after, after_km, line = heading(args.program, home, call, ROOT / "data" / "ORVELTAN.DAT")
        diff = abs((after - before + 180) % 360 - 180)
        print(f"{home:<7}{call:<8}{before:7.1f} {before_km:6.0f} km{after:8.1f} {after_km:6.0f} km  {diff:6.1f}  "
              f"{line[:8].strip()} {line[8:47].strip()}")


if __name__ == "__main__":
    main()
