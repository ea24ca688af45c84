#!/usr/bin/env python3
"""Generates src/graphics/engine/map_data.cpp: the world coastlines and the
constellation boundaries in the program's two path dialects.

Sources (both are read from packages of the ordinary registries):
  * Coastlines: Natural Earth's 1:110m land polygons (public domain), as the
    TopoJSON file land-110m.json of the npm package world-atlas 2.0.2
    (packaging ISC licence, Copyright 2013-2019 Michael Bostock):
        npm pack world-atlas@2.0.2 && tar xzf world-atlas-2.0.2.tgz
  * Constellation boundaries: the IAU boundaries (Delporte 1930, as
    catalogued by Davenport), J2000, as the file cbounds.dat of Debian's
    kstars-data package (GPL-2+ packaging; the boundary figures are
    astronomical facts):
        apt-get download kstars-data && dpkg-deb -x kstars-data_*.deb kx

Usage:
  python3 tools/make_map_data.py package/land-110m.json \
      kx/usr/share/kstars/cbounds.dat > src/graphics/engine/map_data.cpp

The themed maps take the finer Natural Earth 1:50m land polygons from the
same package (land-50m.json) as closed rings of points:
  python3 tools/make_map_data.py --land-rings package/land-50m.json \
      > src/graphics/cairo/coastline_data.cpp

The first world records and the first constellation record keep the values
the program has always had; everything else is derived here: paths are
walked on the one-degree grid, coastlines with the eight step letters,
constellation edges with the counted moves u, d, l and r.
"""
import itertools
import json
import math
import sys

# ---------------------------------------------------------------- coastlines

WORLD_RECORDS = 60
# Records kept as the program has always had them: start, path, label.
FIXED_WORLD = [
    ("+006+50", "RRERRRRUELLUHHLLREULLELLDGHDUFDEGRDRRLFDLLRGRRGGL", "5ENGLAND"),
    ("+008+55", "GLFGRRREUULL", "5IRELAND"),
    ("+023+64", "RRFRERRREHLLLLLGHLLRFLLRFL", "5ICELAND"),
]
# Records whose start and label are fixed; their paths come from the data.
# Records whose start, length and label are fixed; their paths come from the
# data, going round the coast the way the heading says.
TRACED_WORLD = [
    ("-031+70", 224, "5EUROPE", "west"),
    ("-011+80", None, "5SVALBARD", "east"),
    ("-014+45", 176, "5MIDDLE EAST", "east"),
]
WORLD_STEPS = 3892

STEP = {(1, 0): "R", (-1, 0): "L", (0, 1): "U", (0, -1): "D",
        (1, 1): "E", (1, -1): "F", (-1, -1): "G", (-1, 1): "H"}


def decode_topojson(path):
    topo = json.load(open(path))
    sx, sy = topo["transform"]["scale"]
    tx, ty = topo["transform"]["translate"]
    arcs = []
    for arc in topo["arcs"]:
        x = y = 0
        pts = []
        for dx, dy in arc:
            x += dx
            y += dy
            pts.append((x * sx + tx, y * sy + ty))
        arcs.append(pts)
    rings = []
    for geometry in topo["objects"]["land"]["geometries"]:
        polygons = geometry["arcs"] if geometry["type"] == "MultiPolygon" else [geometry["arcs"]]
        for polygon in polygons:
            for ring in polygon:
                pts = []
                for index in ring:
                    a = arcs[index] if index >= 0 else list(reversed(arcs[~index]))
                    pts.extend(a if not pts else a[1:])
                rings.append(pts)
    return rings


def grid_pieces(ring):
    """The ring as runs of whole-degree points (east longitude, latitude),
    cut where it jumps across the date line or runs along the map's bottom
    edge (Antarctica's closing edge)."""
    pieces, cur = [], []
    for lon, lat in ring:
        p = (int(round(lon)), int(round(lat)))
        artificial = lat < -84.0
        if cur and (abs(p[0] - cur[-1][0]) > 180 or artificial):
            if len(cur) > 1:
                pieces.append(cur)
            cur = []
        if artificial:
            continue
        if not cur or cur[-1] != p:
            cur.append(p)
    if len(cur) > 1:
        pieces.append(cur)
    return pieces


def walk(points):
    """Step letters joining consecutive grid points, diagonals first."""
    steps = []
    x, y = points[0]
    for tx, ty in points[1:]:
        while (x, y) != (tx, ty):
            dx = (tx > x) - (tx < x)
            dy = (ty > y) - (ty < y)
            steps.append(STEP[(dx, dy)])
            x += dx
            y += dy
    # A step straight back is no coast.
    out = []
    opposite = {"R": "L", "L": "R", "U": "D", "D": "U", "E": "G", "G": "E", "F": "H", "H": "F"}
    for s in steps:
        if out and out[-1] == opposite[s]:
            out.pop()
        else:
            out.append(s)
    return "".join(out)


def start_text(lon_east, lat):
    return "%+04d%+03d" % (-lon_east, lat)


def region(lon, lat):
    """Colour digit and name of a coast by where it lies."""
    if lat < -60:
        return "7ANTARCTICA"
    if lon < -30:
        if lat > 60 and lon > -75:
            return "1GREENLAND"
        if lat > 12:
            return "1NORTH AMERICA"
        if lat > -60 and lon > -95:
            return "4SOUTH AMERICA"
        return "1CENTRAL AMERICA"
    if lon > 110 and lat < -10:
        return "6AUSTRALIA"
    if lat < 35 and -20 < lon < 52 and not (lon > 34 and lat > 12):
        return "2AFRICA"
    if lon > 95 and lat < 25:
        return "6INDONESIA"
    if lon < 45 and lat > 35:
        return "5EUROPE"
    return "3ASIA"


def nearest(points, target):
    best, best_d = 0, None
    for i, (x, y) in enumerate(points):
        d = (x - target[0]) ** 2 + (y - target[1]) ** 2
        if best_d is None or d < best_d:
            best, best_d = i, d
    return best


def parse_start(text):
    return (-int(text[0:4]), int(text[4:7]))


OPPOSITE = {"R": "L", "L": "R", "U": "D", "D": "U", "E": "G", "G": "E", "F": "H", "H": "F"}
DELTA = {v: k for k, v in STEP.items()}


def positions(start, path):
    """Grid point reached after each step."""
    x, y = start
    out = []
    for letter in path:
        dx, dy = DELTA[letter]
        x += dx
        y += dy
        out.append((x, y))
    return out


def reverse_path(path):
    return "".join(OPPOSITE[c] for c in reversed(path))


def world_records(land_path, longest):
    pieces = []
    for ring in decode_topojson(land_path):
        pieces.extend(grid_pieces(ring))
    pieces.sort(key=len, reverse=True)
    # Each coast as its start point, its steps and the steps already used.
    coasts = []
    for pts in pieces:
        path = walk(pts)
        if len(path) >= 4:
            coasts.append({"start": pts[0], "path": path, "closed": pts[0] == pts[-1],
                           "used": [False] * len(path)})

    traced = []
    for start, length, label, heading in TRACED_WORLD:
        s = parse_start(start)
        best, best_i, best_d = None, 0, None
        for c in coasts:
            for k, p in enumerate([c["start"]] + positions(c["start"], c["path"])[:-1]):
                d = (p[0] - s[0]) ** 2 + (p[1] - s[1]) ** 2
                if best_d is None or d < best_d:
                    best, best_i, best_d = c, k, d
        n = len(best["path"])
        order = list(range(best_i, n)) + (list(range(0, best_i)) if best["closed"] else [])
        at = ([best["start"]] + positions(best["start"], best["path"]))[best_i]
        forward = "".join(best["path"][k] for k in order)
        backward_order = [(best_i - 1 - k) % n for k in range(n)] if best["closed"] else \
            list(range(best_i - 1, -1, -1))
        backward = "".join(OPPOSITE[best["path"][k]] for k in backward_order)
        # The heading picks the way round: the first steps go that way.
        def east(p):
            return sum(DELTA[c][0] for c in p[:30])
        use_forward = (east(forward) >= east(backward)) == (heading == "east")
        steps, idx = (forward, order) if use_forward else (backward, backward_order)
        if length is not None:
            steps, idx = steps[:length], idx[:length]
        for k in idx:
            best["used"][k] = True
        lead = walk([s, at])
        path = (lead + steps)[:length] if length is not None else lead + steps
        traced.append((start, path, label))

    records = [traced[0]] + FIXED_WORLD + traced[1:]
    skip_near = [parse_start(r[0]) for r in FIXED_WORLD]
    for c in coasts:
        pts = [c["start"]] + positions(c["start"], c["path"])
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        # England, Ireland and Iceland are the fixed records.
        if len(pts) < 40 and any(min(xs) - 1 <= sx <= max(xs) + 1 and min(ys) - 1 <= sy <= max(ys) + 1
                                 for sx, sy in skip_near):
            continue
        # The runs of steps no earlier record drew, each cut into records.
        n = len(c["path"])
        first = next((k for k in range(n) if c["used"][k]), None)
        rotate = 0 if first is None or not c["closed"] else first
        run_start, run = None, ""
        runs = []
        for m in range(n + 1):
            k = (rotate + m) % n if m < n else None
            if k is not None and not c["used"][k]:
                if run_start is None:
                    run_start = pts[k]
                run += c["path"][k]
            else:
                if run:
                    runs.append((run_start, run))
                run_start, run = None, ""
        for at, path in runs:
            for off in range(0, len(path), longest):
                part = path[off:off + longest]
                if len(part) < 4:
                    continue
                ps = positions(at, part)
                label = region(sum(p[0] for p in ps) / len(ps), sum(p[1] for p in ps) / len(ps))
                records.append((start_text(*at), part, label))
                at = ps[-1]
    return records[:WORLD_RECORDS]


# ----------------------------------------------------------- constellations

ABBREVIATIONS = [
    "And", "Ant", "Aps", "Aqu", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cnc", "CVn",
    "CMa", "CMi", "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Col", "Com", "CrA",
    "CrB", "Crv", "Crt", "Cru", "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru",
    "Her", "Hor", "Hya", "Hyi", "Ind", "Lac", "Leo", "LMi", "Lep", "Lib", "Lup", "Lyn", "Lyr",
    "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori", "Pav", "Peg", "Per", "Phe", "Pic",
    "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge", "Sgr", "Sco", "Scl", "Sct", "Ser", "Sex", "Tau",
    "Tel", "Tri", "TrA", "Tuc", "UMa", "UMi", "Vel", "Vir", "Vol", "Vul",
]
# Latin names in the order of the abbreviations (the table's order).
LATIN = [
    "Andromeda", "Antlia", "Apus", "Aquarius", "Aquila", "Ara", "Aries", "Auriga", "Bootes",
    "Caelum", "Camelopardalis", "Cancer", "Canes Venatici", "Canis Major", "Canis Minor",
    "Capricornus", "Carina", "Cassiopeia", "Centaurus", "Cepheus", "Cetus", "Chamaeleon",
    "Circinus", "Columba", "Coma Berenices", "Corona Australis", "Corona Borealis", "Corvus",
    "Crater", "Crux", "Cygnus", "Delphinus", "Dorado", "Draco", "Equuleus", "Eridanus", "Fornax",
    "Gemini", "Grus", "Hercules", "Horologium", "Hydra", "Hydrus", "Indus", "Lacerta", "Leo",
    "Leo Minor", "Lepus", "Libra", "Lupus", "Lynx", "Lyra", "Mensa", "Microscopium", "Monoceros",
    "Musca", "Norma", "Octans", "Ophiuchus", "Orion", "Pavo", "Pegasus", "Perseus", "Phoenix",
    "Pictor", "Pisces", "Piscis Austrinus", "Puppis", "Pyxis", "Reticulum", "Sagitta",
    "Sagittarius", "Scorpius", "Sculptor", "Scutum", "Serpens", "Sextans", "Taurus",
    "Telescopium", "Triangulum", "Triangulum Australe", "Tucana", "Ursa Major", "Ursa Minor",
    "Vela", "Virgo", "Volans", "Vulpecula",
]
FIXED_CONSTELLATION = {
    0: "550210+51DDd3r8d2Rr7d2Rr3Dd5l2d3r10uru6rUu2Rr2ur4u2RrUUu3Ll7d2l3DdLl5d",
}


def read_bounds(path):
    shapes = {}
    name = None
    for line in open(path):
        line = line.rstrip("\n")
        if line.startswith(":"):
            name = line[1:].strip()
            shapes.setdefault(name, []).append([])
            continue
        parts = line.split()
        if len(parts) >= 2 and name:
            shapes[name][-1].append((float(parts[0]), float(parts[1])))
    return shapes


def moves(points):
    """Counted moves joining whole-degree points: across first, then up or down."""
    out = []
    x, y = points[0]
    for tx, ty in points[1:]:
        # Take the short way round the sky.
        while tx - x > 180:
            tx -= 360
        while x - tx > 180:
            tx += 360
        for letter, count in (("r" if tx > x else "l", abs(tx - x)),
                              ("d" if ty > y else "u", abs(ty - y))):
            if not count:
                continue
            if out and out[-1][0] == letter:
                out[-1] = (letter, out[-1][1] + count)
            else:
                out.append((letter, count))
        x, y = tx, ty
    text = []
    for letter, count in out:
        text.append(letter + (str(count) if count != 1 else ""))
    return "".join(text), (x, y)


def constellation_record(polygons):
    # Map x = 360 - right ascension in degrees; map y = co-declination.
    rings = []
    for poly in polygons:
        pts = []
        for ra_hours, dec in poly:
            x = int(round(360.0 - (ra_hours % 24.0) * 15.0)) % 360
            y = int(round(90.0 - dec))
            if not pts or pts[-1] != (x, y):
                pts.append((x, y))
        if pts[0] != pts[-1]:
            pts.append(pts[0])
        rings.append(pts)
    start = rings[0][0]
    path, end = moves(rings[0])
    for ring in rings[1:]:
        # A further figure of the same constellation: move there without
        # drawing, then round it.
        jump, _ = moves([end, ring[0]])
        path += "".join("b" + m for m in split_moves(jump))
        more, end = moves(ring)
        path += more
    # The label stands at the centre of the figure's bounding box.
    lx, ly = 5, 5
    hh, mm = divmod(360 - start[0], 15)
    dec = 90 - start[1]
    return "%d%d%02d%02d%+03d%s" % (lx, ly, hh, mm, dec, path)


def unwrap(xs):
    out = [xs[0]]
    for x in xs[1:]:
        while x - out[-1] > 180:
            x -= 360
        while out[-1] - x > 180:
            x += 360
        out.append(x)
    return out


def split_moves(text):
    parts, cur = [], ""
    for c in text:
        if c.isalpha() and cur:
            parts.append(cur)
            cur = ""
        cur += c
    if cur:
        parts.append(cur)
    return parts


def constellation_records(bounds_path):
    shapes = read_bounds(bounds_path)
    shapes["Serpens"] = shapes.pop("Serpens Caput") + shapes.pop("Serpens Cauda")
    out = []
    for i, latin in enumerate(LATIN):
        out.append(FIXED_CONSTELLATION.get(i) or constellation_record(shapes[latin]))
    return out


# ---------------------------------------------------------------- output

def c_string(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def emit(world, constellations):
    print("// World coastlines and constellation boundaries in the program's path")
    print("// dialects. Generated by tools/make_map_data.py from Natural Earth's land")
    print("// polygons (public domain) and the IAU constellation boundaries; do not")
    print("// edit by hand.")
    print('#include "graphics/engine/map_data.h"')
    print()
    print("// clang-format off")
    print("const WorldMapRecord kWorldMap[kWorldMapRecords + 1] = {")
    for start, path, label in world:
        print("    {%s,\n     %s,\n     %s}," % (c_string(start), c_string(path), c_string(label)))
    print('    {"", "", ""},')
    print("};")
    print()
    print("const char *const kConstellationNames[kConstellationCount + 1] = {")
    print('    "",')
    for i in range(0, 88, 11):
        print("    " + ", ".join(c_string(a) for a in ABBREVIATIONS[i:i + 11]) + ",")
    print("};")
    print()
    print("const char *const kConstellations[kConstellationCount + 1] = {")
    print('    "",')
    for i, c in enumerate(constellations):
        print("    %s,  // %d %s" % (c_string(c), i + 1, ABBREVIATIONS[i]))
    print("};")
    print("// clang-format on")


# --------------------------------------------------- land rings (themed maps)

# Points nearer than this to the line through their neighbours are left
# out (degrees; about 1 km, below what a page of print shows at 1:50m).
RING_TOLERANCE = 0.01


def simplify(points, tolerance):
    """Douglas-Peucker: the points of the line that keep it within tolerance."""
    if len(points) < 3:
        return points
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        a, b = stack.pop()
        (ax, ay), (bx, by) = points[a], points[b]
        dx, dy = bx - ax, by - ay
        length = math.hypot(dx, dy)
        worst, at = -1.0, None
        for i in range(a + 1, b):
            px, py = points[i]
            if length == 0.0:
                d = math.hypot(px - ax, py - ay)
            else:
                d = abs(dy * (px - ax) - dx * (py - ay)) / length
            if d > worst:
                worst, at = d, i
        if at is not None and worst > tolerance:
            keep[at] = True
            stack.append((a, at))
            stack.append((at, b))
    return [p for p, k in zip(points, keep) if k]


def print_rows(items, per_row, separator):
    """Prints the items of a C array, per_row to a line, each line indented and ended by a comma."""
    for i in range(0, len(items), per_row):
        print("    " + separator.join(items[i:i + per_row]) + ",")


def emit_land_rings(path):
    rings = []
    for ring in decode_topojson(path):
        pts = simplify(ring, RING_TOLERANCE)
        # A ring closes on its first point: the last is not repeated.
        if len(pts) > 1 and pts[0] == pts[-1]:
            pts = pts[:-1]
        if len(pts) >= 3:
            rings.append([(int(round(lon * 100)), int(round(lat * 100))) for lon, lat in pts])
    total = sum(len(r) for r in rings)
    print("rings: %d, points: %d" % (len(rings), total), file=sys.stderr)
    print("// The land of the world as closed rings, hundredths of a degree of east")
    print("// longitude and latitude. Generated by tools/make_map_data.py --land-rings")
    print("// from Natural Earth's 1:50m land polygons (public domain), as packaged in")
    print("// the npm package world-atlas 2.0.2 (ISC); do not edit by hand.")
    print('#include "graphics/cairo/coastline_data.h"')
    print()
    print("// clang-format off")
    print("const int kCoastRingCount = %d;" % len(rings))
    print("const int kCoastRingEnds[] = {")
    ends = itertools.accumulate(len(r) for r in rings)
    print_rows([str(end) for end in ends], 12, ", ")
    print("};")
    print("const short kCoastPoints[] = {")
    print_rows(["%d,%d" % (lon, lat) for r in rings for lon, lat in r], 10, ",")
    print("};")
    print("// clang-format on")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--land-rings":
        emit_land_rings(sys.argv[2])
        return
    # The record length that brings the 60 records nearest the step total.
    best = None
    for longest in range(40, 400):
        w = world_records(sys.argv[1], longest)
        total = sum(len(p) for _, p, _ in w)
        if len(w) == WORLD_RECORDS and (best is None or abs(total - WORLD_STEPS) < best[0]):
            best = (abs(total - WORLD_STEPS), longest)
    world = world_records(sys.argv[1], best[1])
    # A step or two over the total comes off the end of the last record.
    excess = sum(len(p) for _, p, _ in world) - WORLD_STEPS
    if 0 < excess < len(world[-1][1]) // 2:
        start, path, label = world[-1]
        world[-1] = (start, path[:-excess], label)
    constellations = constellation_records(sys.argv[2])
    steps = sum(len(p) for _, p, _ in world)
    print("world records: %d, steps: %d" % (len(world), steps), file=sys.stderr)
    emit(world, constellations)


if __name__ == "__main__":
    main()
