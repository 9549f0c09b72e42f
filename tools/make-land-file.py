#!/usr/bin/env python3
"""Makes data/land-110m.dat, the land outlines the map draws, from the Natural Earth 1:110m land
polygons (public domain) as the npm package world-atlas carries them (TopoJSON, land-110m.json).

The package is installed with npm into a scratch folder that is removed afterwards (or read from
--topojson). Rings keep the package's winding: the land lies on the right of the way round. Rings
already cross the antimeridian whole; the one pair of polygons that meets along it (Wrangel Island)
is joined here, so no outline runs along the 180th meridian. Points are rounded to hundredths of a
degree and repeated points dropped.

Usage: tools/make-land-file.py [--topojson FILE] [--output FILE]
"""

import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PACKAGE = "world-atlas@2.0.2"

HEADER = """\
# Land outlines for the orveltan map: Natural Earth 1:110m land (public domain), from the npm
# package {package}, made by tools/make-land-file.py.
# "P" starts a polygon, "R" one of its rings; each following line is a point of that ring:
# longitude (east positive) and latitude, in hundredths of a degree. A ring is closed (its last
# point joins its first) and has the land on its right: outer rings run clockwise, holes the
# other way round.
"""


def read_topojson(path):
    topology = json.loads(Path(path).read_text())
    (sx, sy), (tx, ty) = topology["transform"]["scale"], topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x, y = x + dx, y + dy
            points.append((x * sx + tx, y * sy + ty))
        arcs.append(points)

    def ring(indices):
        out = []
        for i in indices:
            part = arcs[i] if i >= 0 else arcs[~i][::-1]
            out += part if not out else part[1:]
        return out

    polygons = []
    for geometry in topology["objects"]["land"]["geometries"]:
        shapes = geometry["arcs"] if geometry["type"] == "MultiPolygon" else [geometry["arcs"]]
        polygons += [[ring(r) for r in shape] for shape in shapes]
    return polygons


def rounded(ring):
    """The ring in hundredths of a degree, the 180th meridian written as +180, without repeats or
    the closing point."""
    out = []
    for lon, lat in ring:
        point = (round(lon * 100), round(lat * 100))
        if point[0] == -18000:
            point = (18000, point[1])
        if not out or out[-1] != point:
            out.append(point)
    while len(out) > 1 and out[-1] == out[0]:
        out.pop()
    return out


def on_antimeridian_edge(ring, i):
    a, b = ring[i], ring[(i + 1) % len(ring)]
    return a[0] == 18000 and b[0] == 18000


def join_across_antimeridian(polygons):
    """Joins two outer rings that share an edge along the 180th meridian (run in opposite
    directions) into one ring."""
    joined = True
    while joined:
        joined = False
        for p, first in enumerate(polygons):
            for q, second in enumerate(polygons):
                if p == q or len(first) > 1 or len(second) > 1:
                    continue
                a, b = first[0], second[0]
                for i in range(len(a)):
                    if not on_antimeridian_edge(a, i):
                        continue
                    u, v = a[i], a[(i + 1) % len(a)]
                    for j in range(len(b)):
                        if b[j] == v and b[(j + 1) % len(b)] == u:
                            # a: ... u | v ...   b: ... v | u ...  ->  a up to u, b from u round to v, a from v.
                            b_from_u = b[j + 1:] + b[:j + 1]
                            merged = a[:i + 1] + b_from_u[1:-1] + a[i + 1:]
                            polygons[p] = [merged]
                            del polygons[q]
                            joined = True
                            break
                    if joined:
                        break
                if joined:
                    break
            if joined:
                break
    return polygons


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--topojson", help="land-110m.json; by default the npm package is fetched")
    parser.add_argument("--output", type=Path, default=ROOT / "data" / "land-110m.dat")
    args = parser.parse_args()

    if args.topojson:
        polygons = read_topojson(args.topojson)
    else:
        with tempfile.TemporaryDirectory() as scratch:
            subprocess.run(["npm", "install", "--silent", "--no-save", "--prefix", scratch, PACKAGE], check=True)
            polygons = read_topojson(Path(scratch) / "node_modules" / "world-atlas" / "land-110m.json")

    polygons = [[r for r in (rounded(ring) for ring in polygon) if len(r) >= 3] for polygon in polygons]
    polygons = join_across_antimeridian([p for p in polygons if p])
    left = sum(on_antimeridian_edge(r, i) for p in polygons for r in p for i in range(len(r)))
    if left:
        sys.exit(f"{left} edges still run along the 180th meridian")

    lines = [HEADER.format(package=PACKAGE).rstrip("\n")]
    for polygon in polygons:
        lines.append("P")
        for ring in polygon:
            lines.append("R")
            lines += [f"{lon} {lat}" for lon, lat in ring]
    args.output.write_text("\n".join(lines) + "\n")
    points = sum(len(r) for p in polygons for r in p)
    print(f"{args.output}: {len(polygons)} polygons, {points} points, {args.output.stat().st_size} bytes")


if __name__ == "__main__":
    main()
