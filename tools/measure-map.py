#!/usr/bin/env python3
"""Measures the map: the time (best of five runs) and the size of the whole-world map with 20
paths, with a log of 500 contacts, and of an 800 km map on the 1:50m land, each written as SVG and
as PDF by the program.

Usage: tools/measure-map.py [PROGRAM]   (default build/orveltan; the shipped data files are named
through their variables)
"""

import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
RUNS = 5

TWENTY = ["49.3,-123.1", "41.7,-72.7", "3.1,101.7", "-10.5,105.7", "35.7,139.7", "-41.3,174.8", "-22.9,-43.2",
          "-34.6,-58.4", "-26.2,28.0", "-1.3,36.8", "55.2,61.4", "28.6,77.2", "34.1,-118.2", "29.8,-95.4",
          "43.7,-79.4", "28.1,-15.4", "64.1,-21.9", "32.1,34.8", "13.8,100.5", "21.3,-157.9"]


def write_log(path):
    lines = ["<ADIF_VER:5>3.1.4<EOH>"]
    for i in range(500):
        grid = "%s%s%d%dmm" % ("KLMNOP"[i % 6], "MNO"[i % 3], i % 10, (i // 10) % 10)
        lines.append(f"<CALL:6>DL{i:04d}<MY_GRIDSQUARE:6>IO91wm<GRIDSQUARE:6>{grid}<EOR>")
    path.write_text("\n".join(lines) + "\n")


def measure(program, args, output, env):
    best = None
    for _ in range(RUNS):
        start = time.perf_counter()
        subprocess.run([program, "map", *args, "-o", str(output)], check=True, env=env)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best, output.stat().st_size


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build" / "orveltan")
    env = dict(os.environ)
    data = ROOT / "data"
    env.update(ORVELTAN_LAND=str(data / "land-110m.dat"), ORVELTAN_LAND_50M=str(data / "land-50m.dat"),
               ORVELTAN_BORDERS=str(data / "borders-110m.dat"), ORVELTAN_BORDERS_50M=str(data / "borders-50m.dat"))
    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        write_log(scratch / "log.adi")
        cases = [
            ("whole world, 20 paths", ["IO91wm"] + [a for t in TWENTY for a in ("--to", t)]),
            ("whole world, 500 log contacts", ["--log", str(scratch / "log.adi")]),
            ("800 km, 1:50m land", ["IO91wm", "--radius", "800km", "--to", "JO62", "--to", "IO63"]),
        ]
        print(f"{'map':32} {'SVG s':>7} {'SVG kB':>8} {'PDF s':>7} {'PDF kB':>8}")
        for name, args in cases:
            svg_time, svg_size = measure(program, args, scratch / "map.svg", env)
            pdf_time, pdf_size = measure(program, args, scratch / "map.pdf", env)
            print(f"{name:32} {svg_time:7.3f} {svg_size / 1000:8.0f} {pdf_time:7.3f} {pdf_size / 1000:8.0f}")


if __name__ == "__main__":
    main()
