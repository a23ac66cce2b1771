#!/usr/bin/env python3
"""Writes the island's road from the strips the game scene keeps free of trees
(the "clearings" of Island's IslandTrees: the road's centre lines, in world
metres): the road's mesh following the ground (assets/meshes/roads/Road.json,
asphalt with a dashed centre line), the road's template (assets/templates/world/
Road.json: the mesh, a collider of the same surface, and the navigation area
"Road" that cars keep to) and the traffic's template (assets/templates/world/
Traffic.json: a waypoint at every corner of the centre lines, each leading to the
next; where a line starts or ends on another, the junction leads both ways; slow-down
volumes at the corners nearest the camp; and the car spawner over them all).

Run from the repository root after the terrain changes, then re-bake the navigation
mesh (build/navbake game):  python3 tools/make_road.py
"""
import array
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "models"))

import palette as P  # noqa: E402
from meshkit import Mesh, write_json  # noqa: E402

LIFT = 0.12          # the road's top above the ground, so the ground never shows through
STEP = 2.0           # metres between the strip's rows
ACROSS = (-0.5, -0.25, 0.0, 0.25, 0.5)  # the strip's points across, as fractions of its width
MIDDLE = 2
SMOOTH = 3           # rows each way that even out the ground's bumps
ASPHALT = P.FLINT
LINE = P.PAPER
ROAD_AREA = 4        # the navigation area "Road"
CAMP = (816.0, 376.0)
BRAKE_ZONES = 2      # at the corners nearest the camp


class Ground:
    def __init__(self, terrain_json):
        t = json.load(open(terrain_json))
        folder = os.path.dirname(terrain_json)
        self.n = t["heightmap"]["resolution"]
        self.size = t["size"]
        self.origin = t["origin"]
        self.h = array.array("H")
        self.h.frombytes(open(os.path.join(folder, t["heightmap"]["file"]), "rb").read())

    def at(self, x, z):
        """The ground's height as the terrain's triangles have it (two a cell)."""
        n = self.n
        c = (x - self.origin[0]) / self.size[0] * (n - 1)
        r = (z - self.origin[2]) / self.size[2] * (n - 1)
        c0, r0 = max(0, min(n - 2, int(c))), max(0, min(n - 2, int(r)))
        fc, fr = c - c0, r - r0
        g = lambda cc, rr: self.origin[1] + self.h[rr * n + cc] / 65535.0 * self.size[1]
        h00, h10, h01, h11 = g(c0, r0), g(c0 + 1, r0), g(c0, r0 + 1), g(c0 + 1, r0 + 1)
        # Both diagonals' planes lie within this mean of the four corners' blend.
        return (h00 * (1 - fc) + h10 * fc) * (1 - fr) + (h01 * (1 - fc) + h11 * fc) * fr


def resample(points, closed):
    """The centre line every STEP metres, its corners kept."""
    out = []
    pairs = list(zip(points, points[1:] + (points[:1] if closed else [])))
    for a, b in pairs:
        d = math.dist(a, b)
        k = max(1, round(d / STEP))
        out += [(a[0] + (b[0] - a[0]) * i / k, a[1] + (b[1] - a[1]) * i / k) for i in range(k)]
    if not closed:
        out.append(points[-1])
    return out


def strip(mesh, ground, line, closed, width):
    """Rows across the line at each point (mitred at corners); five points a row so the
    surface follows the ground's crown."""
    rows = []
    count = len(line)
    for i, p in enumerate(line):
        prev = line[i - 1] if (i > 0 or closed) else p
        nxt = line[(i + 1) % count] if (i < count - 1 or closed) else p
        dx, dz = nxt[0] - prev[0], nxt[1] - prev[1]
        length = math.hypot(dx, dz) or 1.0
        sx, sz = -dz / length, dx / length  # to the left
        row = []
        for f in ACROSS:
            x, z = p[0] + sx * width * f, p[1] + sz * width * f
            # The ground's bumps evened out along the road, never below the ground itself.
            along = [line[(i + k) % count] for k in range(-SMOOTH, SMOOTH + 1) if closed or 0 <= i + k < count]
            even = sum(ground.at(q[0] + sx * width * f, q[1] + sz * width * f) for q in along) / len(along)
            # Over the highest ground about the point too: the terrain's cells are smaller than the strip's.
            high = max(ground.at(x + ox, z + oz) for ox, oz in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)))
            row.append((x, max(even, high) + LIFT, z))
        rows.append(row)
    spans = count if closed else count - 1
    for i in range(spans):
        a, b = rows[i], rows[(i + 1) % count]
        for k in range(len(ACROSS) - 1):
            mesh.quad(a[k], a[k + 1], b[k + 1], b[k], ASPHALT, (0, 1, 0))
    # The dashed centre line, a hair above the asphalt.
    for i in range(0, spans, 3):
        a, b = rows[i][MIDDLE], rows[(i + 1) % count][MIDDLE]
        dx, dz = b[0] - a[0], b[2] - a[2]
        length = math.hypot(dx, dz) or 1.0
        sx, sz = -dz / length * 0.08, dx / length * 0.08
        up = 0.02
        mesh.quad((a[0] - sx, a[1] + up, a[2] - sz), (a[0] + sx, a[1] + up, a[2] + sz),
                  (b[0] + sx, b[1] + up, b[2] + sz), (b[0] - sx, b[1] + up, b[2] - sz), LINE, (0, 1, 0))
    return rows


def collider_of(rows_list, closed_list):
    vertices, indices = [], []
    for rows, closed in zip(rows_list, closed_list):
        base = len(vertices) // 3
        for row in rows:
            for p in row:
                vertices += [round(v, 3) for v in p]
        spans = len(rows) if closed else len(rows) - 1
        across = len(ACROSS)
        for i in range(spans):
            a, b = base + across * i, base + across * ((i + 1) % len(rows))
            for k in range(across - 1):
                # Clockwise seen from above, as the engine's meshes wind.
                indices += [a + k, b + k, b + k + 1, a + k, b + k + 1, a + k + 1]
    return vertices, indices


def main():
    scene = json.load(open("assets/scenes/game.json"))
    island = next(o for o in scene["objects"] if o["name"] == "Island")
    trees = next(c for c in island["components"] if c["class"] == "IslandTrees")
    clearings = trees["clearings"]
    ground = Ground("assets/terrain/island.json")

    mesh = Mesh()
    all_rows, all_closed = [], []
    for c in clearings:
        pts = [(p[0], p[2]) for p in c["path"]]
        width = c.get("width", 8.0) - 2.0  # the clearing leaves a verge of a metre each side
        all_rows.append(strip(mesh, ground, resample(pts, c.get("closed", False)), c.get("closed", False), width))
        all_closed.append(c.get("closed", False))
    write_json("assets/meshes/roads/Road.json", mesh.json())
    vertices, indices = collider_of(all_rows, all_closed)
    write_json("assets/templates/world/Road.json", {
        "name": "Road",
        "layer": "Terrain",
        "components": [
            {"class": "MeshRenderer", "mesh": "meshes/roads/Road.json",
             "material": {"shader": "lit", "_Color": [1, 1, 1, 1], "_Glossiness": 0.05}},
            {"class": "MeshCollider", "vertices": [vertices[i:i + 3] for i in range(0, len(vertices), 3)],
             "indices": indices},
            {"class": "NavMeshModifier", "area": ROAD_AREA},
        ]}, indent=None)

    # Waypoints: the corners of every line; a line's end on another line's corner joins it there.
    names, where, follows = [], [], {}

    def waypoint(x, z):
        for i, (wx, wz) in enumerate(where):
            if math.hypot(wx - x, wz - z) < 1.0:
                return names[i]
        name = f"WP{len(names):02d}"
        names.append(name)
        where.append((x, z))
        follows[name] = []
        return name

    for c in clearings:
        line = [waypoint(p[0], p[2]) for p in c["path"]]
        pairs = list(zip(line, line[1:] + (line[:1] if c.get("closed", False) else [])))
        for a, b in pairs:
            follows[a].append(b)
        if not c.get("closed", False):
            follows[line[-1]].append(line[-2]) if not follows[line[-1]] else None
    children = []
    for name, (x, z) in zip(names, where):
        children.append({"name": name, "tag": "WP", "position": [round(x, 2), round(ground.at(x, z) + LIFT, 2), round(z, 2)],
                         "components": [{"class": "WP", "next_wps": [f"@{n}" for n in follows[name]]}]})
    by_camp = sorted(zip(names, where), key=lambda w: math.dist(w[1], CAMP))[:BRAKE_ZONES]
    for i, (name, (x, z)) in enumerate(by_camp):
        children.append({"name": f"SlowDown{i + 1}", "position": [round(x, 2), round(ground.at(x, z) + 1.5, 2), round(z, 2)],
                         "components": [{"class": "BoxCollider", "isTrigger": True, "size": [14, 4, 14]},
                                        {"class": "breakzone"}]})
    write_json("assets/templates/world/Traffic.json", {
        "name": "Traffic",
        "components": [{"class": "spawnbotonwp", "maxbot": 5, "maxPoliceCars": 1, "RandomCount": 3,
                        "lowDist": 60, "HightDist": 220}],
        "children": children}, indent=1)
    print(f"road: {len(mesh.i) // 3} triangles drawn, {len(indices) // 3} in its collider; {len(names) - 1} waypoints")


if __name__ == "__main__":
    main()
