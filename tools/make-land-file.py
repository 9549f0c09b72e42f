#!/usr/bin/env python3
"""Makes the map's land and border files in data/ from Natural Earth's admin-0 data (public domain)
as the npm package world-atlas carries it (TopoJSON): land-110m.dat and land-50m.dat, the land
outlines, from land-110m.json and land-50m.json; borders-110m.dat and borders-50m.dat, the land
borders between countries, from countries-110m.json and countries-50m.json.

The package is installed with npm into a scratch folder that is removed afterwards (or read from
--package, a folder holding its JSON files). Rings keep the package's winding: the land lies on the
right of the way round. Rings already cross the antimeridian whole; polygons that meet along it
(Wrangel Island, Chukotka) are joined here, so no outline runs along the 180th meridian. A border is
an arc that two countries share (an arc of one country only is coast, drawn with the land); pieces
of it along the 180th meridian are left out. Points are rounded to hundredths of a degree and
repeated points dropped. The output is the same, byte for byte, at every run.

Usage: tools/make-land-file.py [--package FOLDER] [--output-dir FOLDER]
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
# Land outlines for the orveltan map: Natural Earth 1:{scale} land (public domain), from the npm
# package {package}, made by tools/make-land-file.py.
# "P" starts a polygon, "R" one of its rings; each following line is a point of that ring:
# longitude (east positive) and latitude, in hundredths of a degree. A ring is closed (its last
# point joins its first) and has the land on its right: outer rings run clockwise, holes the
# other way round.
"""


BORDER_HEADER = """\
# Country borders for the orveltan map: Natural Earth 1:{scale} admin-0 countries (public domain),
# from the npm package {package}, made by tools/make-land-file.py.
# "L" starts a border line (an arc two countries share); each following line is a point of it:
# longitude (east positive) and latitude, in hundredths of a degree.
"""


def read_arcs(topology):
    (sx, sy), (tx, ty) = topology["transform"]["scale"], topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x, y = x + dx, y + dy
            points.append((x * sx + tx, y * sy + ty))
        arcs.append(points)
    return arcs


def read_topojson(path, name="land"):
    topology = json.loads(Path(path).read_text())
    arcs = read_arcs(topology)

    def ring(indices):
        out = []
        for i in indices:
            part = arcs[i] if i >= 0 else arcs[~i][::-1]
            out += part if not out else part[1:]
        return out

    polygons = []
    for geometry in topology["objects"][name]["geometries"]:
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


def snap_antimeridian(polygons):
    """Points on the 180th meridian one hundredth of a degree from a point of an earlier polygon
    there take that point's latitude, so the two sides of a shape cut there meet exactly."""
    seen = []
    for polygon in polygons:
        mine = set()
        for ring in polygon:
            for k, (lon, lat) in enumerate(ring):
                if lon != 18000:
                    continue
                near = [s for s in seen if abs(s - lat) == 1]
                if lat not in seen and near:
                    ring[k] = (lon, min(near))
                mine.add(ring[k][1])
        seen += sorted(mine - set(seen))
    return polygons


def join_pair(a, b):
    """a joined with b where an edge of a along the 180th meridian, u to v, is run back by b from v
    to u (in one edge or several); None when they do not meet so."""
    for i in range(len(a)):
        if not on_antimeridian_edge(a, i):
            continue
        u, v = a[i], a[(i + 1) % len(a)]
        for j in range(len(b)):
            if b[j] != v:
                continue
            bb = b[j:] + b[:j]
            k = 0
            while k + 1 < len(bb) and on_antimeridian_edge(bb, k) and bb[k] != u:
                k += 1
            if bb[k] == u and k > 0:
                # a up to u, b from u round to v, a from v.
                return a[:i + 1] + bb[k + 1:] + a[i + 1:]
    return None


def join_across_antimeridian(polygons):
    """Joins outer rings that meet along the 180th meridian (run in opposite directions) into one
    ring."""
    joined = True
    while joined:
        joined = False
        for p, first in enumerate(polygons):
            for q, second in enumerate(polygons):
                if p == q or len(first) > 1 or len(second) > 1:
                    continue
                merged = join_pair(first[0], second[0])
                if merged is not None:
                    polygons[p] = [merged]
                    del polygons[q]
                    joined = True
                    break
            if joined:
                break
    return polygons


def read_borders(path):
    """The arcs that two countries share (or one country twice, as on either side of a strait
    between its parts), rounded, with the pieces along the 180th meridian cut out."""
    topology = json.loads(Path(path).read_text())
    arcs = read_arcs(topology)
    uses = [0] * len(arcs)

    def count(nested):
        for item in nested:
            if isinstance(item, list):
                count(item)
            else:
                uses[item if item >= 0 else ~item] += 1

    for geometry in topology["objects"]["countries"]["geometries"]:
        count(geometry.get("arcs", []))
    lines = []
    for arc, used in zip(arcs, uses):
        if used < 2:
            continue
        piece = []
        for lon, lat in arc:
            point = (round(lon * 100), round(lat * 100))
            if point[0] == -18000:
                point = (18000, point[1])
            if piece and piece[-1] == point:
                continue
            if piece and point[0] == 18000 and piece[-1][0] == 18000:
                if len(piece) >= 2:
                    lines.append(piece)
                piece = []
            piece.append(point)
        if len(piece) >= 2:
            lines.append(piece)
    return lines


def land_file(polygons, scale):
    polygons = [[r for r in (rounded(ring) for ring in polygon) if len(r) >= 3] for polygon in polygons]
    polygons = join_across_antimeridian(snap_antimeridian([p for p in polygons if p]))
    left = sum(on_antimeridian_edge(r, i) for p in polygons for r in p for i in range(len(r)))
    if left:
        sys.exit(f"{left} edges still run along the 180th meridian")
    lines = [HEADER.format(package=PACKAGE, scale=scale).rstrip("\n")]
    for polygon in polygons:
        lines.append("P")
        for ring in polygon:
            lines.append("R")
            lines += [f"{lon} {lat}" for lon, lat in ring]
    return "\n".join(lines) + "\n", sum(len(r) for p in polygons for r in p)


def border_file(borders, scale):
    lines = [BORDER_HEADER.format(package=PACKAGE, scale=scale).rstrip("\n")]
    for line in borders:
        lines.append("L")
        lines += [f"{lon} {lat}" for lon, lat in line]
    return "\n".join(lines) + "\n", sum(len(line) for line in borders)


def write_all(package, output):
    for scale in ("110m", "50m"):
        text, points = land_file(read_topojson(package / f"land-{scale}.json"), scale)
        path = output / f"land-{scale}.dat"
        path.write_text(text)
        print(f"{path}: {points} points, {path.stat().st_size} bytes")
        text, points = border_file(read_borders(package / f"countries-{scale}.json"), scale)
        path = output / f"borders-{scale}.dat"
        path.write_text(text)
        print(f"{path}: {points} points, {path.stat().st_size} bytes")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--package", type=Path, help="a folder of world-atlas's JSON files; by default npm fetches it")
    parser.add_argument("--output-dir", type=Path, default=ROOT / "data")
    args = parser.parse_args()
    if args.package:
        write_all(args.package, args.output_dir)
        return
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run(["npm", "install", "--silent", "--no-save", "--prefix", scratch, PACKAGE], check=True)
        write_all(Path(scratch) / "node_modules" / "world-atlas", args.output_dir)


if __name__ == "__main__":
    main()
