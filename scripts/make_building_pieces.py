#!/usr/bin/env python3
"""Writes the building pieces: one low-poly mesh per piece (assets/meshes/building)
and its template (assets/templates/building).

A piece stands in one cell of the placing lattice (5.44 units): its pivot is the
cell's lattice point, the floor's top is at the pivot's height, walls and railings
stand on the cell's +z edge (the rotation slider turns them onto the other edges),
the roof lies on top of the walls, furniture stands inside. So floors, walls and
roofs placed at one lattice point with yaws 0, 90, 180 and 270 make a closed room.
Run from the repository root: python3 scripts/make_building_pieces.py
"""
import json
import math
import os
import sys

CELL = 5.44
HALF = CELL / 2
WALL_T = 0.2           # wall thickness, centred on the cell's edge
WALL_W = HALF + 0.1    # half width: walls overlap at the corners

# The island's one palette, shared with the item models.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "models"))
from palette import (CLOTH, FLAME, METAL, METAL_DARK, STONE, STONE_DARK, THATCH, THATCH_DARK,  # noqa: E402
                     WOOD, WOOD_DARK, WOOD_LIGHT)
from palette import CLOTH_BLUE as BLANKET  # noqa: E402


def face_normal(a, b, c):
    """The unnormalised normal of the triangle a b c, by the right-hand rule."""
    ab = [b[k] - a[k] for k in range(3)]
    ac = [c[k] - a[k] for k in range(3)]
    return [ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0]]


class Mesh:
    def __init__(self):
        self.v, self.n, self.c, self.i = [], [], [], []

    def tri(self, a, b, c, color, outward=None):
        nrm = face_normal(a, b, c)
        if outward is not None and sum(nrm[k] * outward[k] for k in range(3)) < 0:
            b, c = c, b
            nrm = [-x for x in nrm]
        length = math.sqrt(sum(x * x for x in nrm)) or 1.0
        nrm = [x / length for x in nrm]
        base = len(self.v) // 3
        for p in (a, b, c):
            self.v += [round(x, 4) for x in p]
            self.n += [round(x, 4) for x in nrm]
            self.c += list(color) + [1.0]
        self.i += [base, base + 1, base + 2]

    def quad(self, a, b, c, d, color, outward):
        nrm = face_normal(a, b, c)
        flip = sum(nrm[k] * outward[k] for k in range(3)) < 0
        if flip:
            nrm = [-x for x in nrm]
        length = math.sqrt(sum(x * x for x in nrm)) or 1.0
        nrm = [x / length for x in nrm]
        base = len(self.v) // 3
        for q in (a, b, c, d):
            self.v += [round(x, 4) for x in q]
            self.n += [round(x, 3) for x in nrm]
            self.c += [round(x, 3) for x in color] + [1]
        order = (0, 2, 1, 0, 3, 2) if flip else (0, 1, 2, 0, 2, 3)
        self.i += [base + o for o in order]

    def box(self, lo, hi, color):
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        self.quad((x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1), color, (1, 0, 0))
        self.quad((x0, y0, z0), (x0, y1, z0), (x0, y1, z1), (x0, y0, z1), color, (-1, 0, 0))
        self.quad((x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1), color, (0, 1, 0))
        self.quad((x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1), color, (0, -1, 0))
        self.quad((x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1), color, (0, 0, 1))
        self.quad((x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0), color, (0, 0, -1))

    def slab(self, a, b, c, d, thickness, color, outward):
        """A thin slab: the quad a b c d and its copy moved `thickness` against `outward`."""
        ln = math.sqrt(sum(x * x for x in outward))
        off = [-x / ln * thickness for x in outward]
        a2, b2, c2, d2 = ([p[k] + off[k] for k in range(3)] for p in (a, b, c, d))
        self.quad(a, b, c, d, color, outward)
        self.quad(a2, b2, c2, d2, color, [-x for x in outward])
        for p, q, p2, q2 in ((a, b, a2, b2), (b, c, b2, c2), (c, d, c2, d2), (d, a, d2, a2)):
            mid = [(p[k] + q[k]) / 2 for k in range(3)]
            centre = [(a[k] + c[k]) / 2 for k in range(3)]
            self.quad(p, q, q2, p2, color, [mid[k] - centre[k] for k in range(3)])

    def json(self):
        return {"vertices": self.v, "normals": self.n, "colors": self.c, "indices": self.i}


def clip(cells, holes):
    """Rectangles (x0, x1, y0, y1, colour) with the holes cut out."""
    for hx0, hx1, hy0, hy1 in holes:
        out = []
        for x0, x1, y0, y1, col in cells:
            if x1 <= hx0 or x0 >= hx1 or y1 <= hy0 or y0 >= hy1:
                out.append((x0, x1, y0, y1, col))
                continue
            if x0 < hx0: out.append((x0, hx0, y0, y1, col))
            if x1 > hx1: out.append((hx1, x1, y0, y1, col))
            cx0, cx1 = max(x0, hx0), min(x1, hx1)
            if y0 < hy0: out.append((cx0, cx1, y0, hy0, col))
            if y1 > hy1: out.append((cx0, cx1, hy1, y1, col))
        cells = out
    return cells


class Piece:
    def __init__(self, name):
        self.name = name
        self.mesh = Mesh()
        self.colliders = []     # (centre, size)
        self.root = []          # components on the root
        self.children = []      # extra child objects

    def box(self, lo, hi, color, solid=False):
        self.mesh.box(lo, hi, color)
        if solid: self.collide(lo, hi)

    def collide(self, lo, hi):
        self.colliders.append(([round((lo[k] + hi[k]) / 2, 4) for k in range(3)],
                               [round(hi[k] - lo[k], 4) for k in range(3)]))


def wall(p, height, holes, stone, frame_holes=True):
    """A wall on the +z edge, cut by holes (x0, x1, y0, y1)."""
    z0, z1 = HALF - WALL_T / 2, HALF + WALL_T / 2
    if stone:
        cells, rows = [], int(round(height / 0.68))
        for r in range(rows):
            shift = 0.68 if r % 2 else 0.0
            x = -WALL_W - shift
            k = 0
            while x < WALL_W:
                x1 = min(x + 1.36, WALL_W)
                col = (STONE, STONE_DARK)[(k + r) % 2]
                cells.append((max(x, -WALL_W), x1, r * 0.68, min((r + 1) * 0.68, height), col))
                x, k = x1, k + 1
    else:
        n = 8
        w = 2 * WALL_W / n
        cells = [(-WALL_W + k * w, -WALL_W + (k + 1) * w, 0.0, height, (WOOD, WOOD_LIGHT)[k % 2]) for k in range(n)]
    for x0, x1, y0, y1, col in clip(cells, holes):
        p.mesh.box((x0, y0, z0), (x1, y1, z1), col)
    for x0, x1, y0, y1, _ in clip([(-WALL_W, WALL_W, 0.0, height, None)], holes):
        p.collide((x0, y0, z0), (x1, y1, z1))
    if not frame_holes:
        return
    fc = STONE_DARK if stone else WOOD_DARK
    f, fz0, fz1 = 0.12, z0 - 0.04, z1 + 0.04
    for hx0, hx1, hy0, hy1 in holes:
        p.mesh.box((hx0 - f, hy0, fz0), (hx0, hy1 + f, fz1), fc)
        p.mesh.box((hx1, hy0, fz0), (hx1 + f, hy1 + f, fz1), fc)
        p.mesh.box((hx0, hy1, fz0), (hx1, hy1 + f, fz1), fc)
        if hy0 > 0: p.mesh.box((hx0 - f, hy0 - f, fz0 - 0.06), (hx1 + f, hy0, fz1 + 0.06), fc)


DOOR = (-0.75, 0.75, 0.0, 2.4)
DOUBLE_DOOR = (-1.4, 1.4, 0.0, 2.6)
WINDOW = (-0.8, 0.8, 1.5, 2.9)


def floor(p, stone=False, two_tone=False):
    if stone:
        for i in range(4):
            for k in range(4):
                x0, z0 = -HALF + i * 1.36, -HALF + k * 1.36
                p.mesh.box((x0, -0.3, z0), (x0 + 1.36, 0.0, z0 + 1.36), (STONE, STONE_DARK)[(i + k) % 2])
        p.mesh.box((-HALF + 0.05, -1.4, -HALF + 0.05), (HALF - 0.05, -0.3, HALF - 0.05), STONE_DARK)
    else:
        n = 8
        w = CELL / n
        shades = (WOOD_DARK, WOOD) if two_tone else (WOOD, WOOD_LIGHT)
        for k in range(n):
            p.mesh.box((-HALF + k * w, -0.2, -HALF), (-HALF + (k + 1) * w, 0.0, HALF), shades[k % 2])
        for sx in (-1, 1):
            for sz in (-1, 1):
                cx, cz = sx * (HALF - 0.2), sz * (HALF - 0.2)
                p.mesh.box((cx - 0.15, -1.6, cz - 0.15), (cx + 0.15, -0.2, cz + 0.15), WOOD_DARK)
        for sz in (-1, 1):
            p.mesh.box((-HALF, -0.45, sz * (HALF - 0.2) - 0.1), (HALF, -0.2, sz * (HALF - 0.2) + 0.1), WOOD_DARK)
    p.collide((-HALF, -0.3 if stone else -0.2, -HALF), (HALF, 0.0, HALF))


def pitched_roof(p, top, ridge, lo_col, hi_col):
    """Two slopes from the eaves at `top` to a ridge along x, and gables over the walls."""
    ov, xs = 0.35, WALL_W + 0.3
    strips = 4
    for side in (-1, 1):
        for s in range(strips):
            t0, t1 = s / strips, (s + 1) / strips
            z_a = side * (HALF + ov) * (1 - t0)
            z_b = side * (HALF + ov) * (1 - t1)
            y_a = top - 0.15 + (ridge - top + 0.15) * t0
            y_b = top - 0.15 + (ridge - top + 0.15) * t1
            col = (lo_col, hi_col)[s % 2]
            out = (0, HALF + ov, side * (ridge - top + 0.15))
            p.mesh.slab((-xs, y_a + 0.18, z_a), (xs, y_a + 0.18, z_a), (xs, y_b + 0.18, z_b), (-xs, y_b + 0.18, z_b),
                        0.18, col, out)
    for sx in (-1, 1):
        x = sx * (WALL_W - 0.1)
        for xx in (x - 0.1, x + 0.1):
            p.mesh.tri((xx, top, -HALF - 0.1), (xx, top, HALF + 0.1), (xx, ridge, 0.0), WOOD_DARK,
                       (1 if xx > x else -1, 0, 0))
    p.collide((-xs, top, -HALF - ov), (xs, top + 0.3, HALF + ov))


def table(p, half_x, half_z, height, top_col, leg_col, leg=0.12):
    p.box((-half_x, height - 0.1, -half_z), (half_x, height, half_z), top_col, solid=True)
    for sx in (-1, 1):
        for sz in (-1, 1):
            cx, cz = sx * (half_x - leg), sz * (half_z - leg)
            p.box((cx - leg / 2, 0.0, cz - leg / 2), (cx + leg / 2, height - 0.1, cz + leg / 2), leg_col, solid=True)


def craft_area(p, half_x, half_z, category):
    """A trigger a step wider than the bench all round, reached on foot from any side."""
    reach = 0.8
    p.children.append({"name": "CraftArea", "components": [
        {"class": "BoxCollider", "size": [2 * (half_x + reach), 2.4, 2 * (half_z + reach)], "center": [0, 1.2, 0],
         "isTrigger": True},
        {"class": "CraftArea", "recList": category}]})


def railing(p, kind):
    z = HALF
    if kind == 1:    # wooden rails on posts
        for x in (-WALL_W + 0.1, 0.0, WALL_W - 0.1):
            p.box((x - 0.08, 0.0, z - 0.08), (x + 0.08, 1.1, z + 0.08), WOOD_DARK)
        for y in (0.5, 1.0):
            p.box((-WALL_W, y, z - 0.05), (WALL_W, y + 0.1, z + 0.05), WOOD)
    elif kind == 2:  # wooden balusters under a hand rail
        p.box((-WALL_W, 1.0, z - 0.07), (WALL_W, 1.12, z + 0.07), WOOD)
        p.box((-WALL_W, 0.1, z - 0.05), (WALL_W, 0.2, z + 0.05), WOOD_DARK)
        for k in range(12):
            x = -WALL_W + 0.25 + k * (2 * WALL_W - 0.5) / 11
            p.box((x - 0.04, 0.2, z - 0.04), (x + 0.04, 1.0, z + 0.04), WOOD_LIGHT)
    elif kind == 3:  # metal tube rail
        for x in (-WALL_W + 0.1, -HALF / 2, 0.0, HALF / 2, WALL_W - 0.1):
            p.box((x - 0.04, 0.0, z - 0.04), (x + 0.04, 1.05, z + 0.04), METAL_DARK)
        for y in (0.45, 1.0):
            p.box((-WALL_W, y, z - 0.04), (WALL_W, y + 0.06, z + 0.04), METAL)
    elif kind == 4:  # low stone parapet with a cap
        p.box((-WALL_W, 0.0, z - 0.15), (WALL_W, 0.85, z + 0.15), STONE)
        p.box((-WALL_W - 0.05, 0.85, z - 0.2), (WALL_W + 0.05, 1.0, z + 0.2), STONE_DARK)
    else:            # half-length wooden rail, for stair sides and short runs
        for x in (0.0, WALL_W - 0.1):
            p.box((x - 0.08, 0.0, z - 0.08), (x + 0.08, 1.1, z + 0.08), WOOD_DARK)
        p.box((0.0, 1.0, z - 0.05), (WALL_W, 1.1, z + 0.05), WOOD)
        p.box((0.0, 0.5, z - 0.05), (WALL_W, 0.6, z + 0.05), WOOD)
    lo_x = 0.0 if kind == 5 else -WALL_W
    p.collide((lo_x, 0.0, z - 0.15), (WALL_W, 1.1, z + 0.15))


def torch_head(p, x, y, z):
    p.box((x - 0.1, y, z - 0.1), (x + 0.1, y + 0.2, z + 0.1), WOOD_DARK)
    p.box((x - 0.07, y + 0.2, z - 0.07), (x + 0.07, y + 0.42, z + 0.07), FLAME)
    p.children.append({"name": "Light", "position": [x, y + 0.5, z],
                       "components": [{"class": "Light", "type": "point", "color": [1.0, 0.72, 0.4, 1], "intensity": 1.1,
                                       "range": 7}]})


def build_all():
    pieces = []

    def new(name):
        p = Piece(name)
        pieces.append(p)
        return p

    floor(new("BFloor"))
    floor(new("BFloor1"), stone=True)
    floor(new("BFloor2"), two_tone=True)

    wall(new("BWall"), CELL, [], stone=False)
    wall(new("BWallWW"), CELL, [WINDOW], stone=False)
    wall(new("BWallWD"), CELL, [DOOR], stone=False)
    wall(new("BWallS"), CELL, [], stone=True)
    wall(new("BWallSWW"), CELL, [WINDOW], stone=True)
    wall(new("BWallSWD"), CELL, [DOOR], stone=True)
    wall(new("BWallSWD2"), CELL, [DOUBLE_DOOR], stone=True)
    p = new("BWallSWR")  # a stone wall to waist height with a wooden rail on top
    wall(p, 1.36, [], stone=True)
    for x in (-WALL_W + 0.1, 0.0, WALL_W - 0.1):
        p.box((x - 0.07, 1.36, HALF - 0.07), (x + 0.07, 2.3, HALF + 0.07), WOOD_DARK)
    p.box((-WALL_W, 2.2, HALF - 0.06), (WALL_W, 2.32, HALF + 0.06), WOOD)

    # Rises one storey across the cell from its -z edge to its +z edge, in steps the body can
    # climb; its foot starts a quarter storey below the cell's floor, where the ground mostly is.
    p = new("BStair")
    steps, foot = 25, -CELL / 4
    rise, depth = (CELL - foot) / steps, CELL / steps
    for s in range(steps):
        z0 = -HALF + s * depth
        p.box((-1.1, foot, z0), (1.1, foot + (s + 1) * rise, z0 + depth), (WOOD, WOOD_LIGHT)[s % 2], solid=True)

    p = new("BRoof")
    pitched_roof(p, CELL, CELL + 2.0, THATCH, THATCH_DARK)
    p = new("BRoofS")
    for i in range(4):
        for k in range(4):
            x0, z0 = -WALL_W - 0.1 + i * (2 * WALL_W + 0.2) / 4, -WALL_W - 0.1 + k * (2 * WALL_W + 0.2) / 4
            p.mesh.box((x0, CELL, z0), (x0 + (2 * WALL_W + 0.2) / 4, CELL + 0.3, z0 + (2 * WALL_W + 0.2) / 4),
                       (STONE, STONE_DARK)[(i + k) % 2])
    for sz in (-1, 1):
        p.mesh.box((-WALL_W - 0.1, CELL + 0.3, sz * (WALL_W + 0.1) - 0.15), (WALL_W + 0.1, CELL + 0.6, sz * (WALL_W + 0.1) + 0.15), STONE_DARK)
        p.mesh.box((sz * (WALL_W + 0.1) - 0.15, CELL + 0.3, -WALL_W - 0.1), (sz * (WALL_W + 0.1) + 0.15, CELL + 0.6, WALL_W + 0.1), STONE_DARK)
    p.collide((-WALL_W - 0.1, CELL, -WALL_W - 0.1), (WALL_W + 0.1, CELL + 0.3, WALL_W + 0.1))

    table(new("BTable"), 0.8, 0.5, 0.8, WOOD_LIGHT, WOOD_DARK)
    table(new("BTableM"), 0.8, 0.5, 0.85, METAL, METAL_DARK, leg=0.06)
    p = new("BTableS")
    p.box((-0.85, 0.7, -0.55), (0.85, 0.85, 0.55), STONE, solid=True)
    p.box((-0.6, 0.0, -0.3), (0.6, 0.7, 0.3), STONE_DARK, solid=True)
    # The benches: standing at one lists its category's recipes.
    for name, half_x, half_z, height, top_col, leg, category in (
            ("BTableW", 1.0, 0.6, 0.8, WOOD, 0.14, "Weapons"),
            ("BTableA", 0.45, 0.45, 0.7, WOOD_LIGHT, 0.08, "Chemistry"),
            ("BTableB", 1.6, 0.7, 0.8, WOOD, 0.16, "Buildings")):
        p = new(name)
        table(p, half_x, half_z, height, top_col, WOOD_DARK, leg=leg)
        craft_area(p, half_x, half_z, category)

    p = new("BBox")  # in the cell's +x +z corner
    bx, bz = HALF - 0.75, HALF - 0.6
    p.box((bx - 0.5, 0.0, bz - 0.35), (bx + 0.5, 0.6, bz + 0.35), WOOD, solid=False)
    p.box((bx - 0.52, 0.6, bz - 0.37), (bx + 0.52, 0.75, bz + 0.37), WOOD_DARK)
    p.box((bx - 0.08, 0.45, bz - 0.39), (bx + 0.08, 0.62, bz - 0.35), METAL_DARK)
    p.root.append({"class": "BoxCollider", "size": [1.04, 0.75, 0.74], "center": [round(bx, 4), 0.375, round(bz, 4)]})
    p.root.append({"class": "LootItem", "shownName": "Box", "doDestroyObject": False, "isFinite": False, "own": True, "whatToLoot": []})

    p = new("BBed")  # along the cell's -x side
    cx = -HALF + 0.75
    p.box((cx - 0.5, 0.0, -1.05), (cx + 0.5, 0.35, 1.05), WOOD_DARK, solid=True)
    p.box((cx - 0.45, 0.35, -1.0), (cx + 0.45, 0.5, 1.0), CLOTH)
    p.box((cx - 0.47, 0.5, -1.0), (cx + 0.47, 0.56, 0.3), BLANKET)
    p.box((cx - 0.3, 0.5, 0.55), (cx + 0.3, 0.62, 0.95), (0.96, 0.96, 0.94))
    p.box((cx - 0.5, 0.0, 1.0), (cx + 0.5, 0.95, 1.1), WOOD_DARK)
    p.root.append({"class": "BoxCollider", "size": [2.6, 2.0, 3.2], "center": [round(cx + 0.3, 4), 1.0, 0.0], "isTrigger": True})
    p.root.append({"class": "Sleeping"})
    p.root.append({"class": "PlacedBed"})

    p = new("BTorch")  # a standing torch in the cell's -x -z corner
    tx, tz = -HALF + 0.5, -HALF + 0.5
    p.box((tx - 0.05, 0.0, tz - 0.05), (tx + 0.05, 1.6, tz + 0.05), WOOD_DARK, solid=True)
    torch_head(p, tx, 1.6, tz)
    p = new("HTorch")  # hangs on the inside of the +z wall
    hz = HALF - WALL_T / 2
    p.box((-0.05, 2.0, hz - 0.3), (0.05, 2.1, hz), METAL_DARK)
    p.box((-0.06, 1.9, hz - 0.36), (0.06, 2.2, hz - 0.24), WOOD_DARK)
    torch_head(p, 0.0, 2.2, hz - 0.3)

    p = new("BMetalTrap")  # the base; the jaws are children of their own that close
    p.box((-0.4, 0.0, -0.4), (0.4, 0.05, 0.4), METAL_DARK)
    p.box((-0.08, 0.05, -0.08), (0.08, 0.1, 0.08), METAL)
    p.root.append({"class": "BoxCollider", "size": [0.9, 0.4, 0.9], "center": [0, 0.2, 0], "isTrigger": True})
    # Stays where it is placed: the spring's push acts on a body that does not move.
    p.root.append({"class": "Rigidbody", "isKinematic": True, "useGravity": False})
    p.root.append({"class": "Trap", "life": 10})
    for name, side in (("Jaw1", -1), ("Jaw2", 1)):
        jaw = Mesh()
        jaw.box((-0.38, 0.0, -0.02), (0.38, 0.04, 0.02), METAL)
        jaw.box((-0.38, 0.0, side * 0.36 - 0.02), (0.38, 0.04, side * 0.36 + 0.02), METAL)
        for x in (-0.38, 0.34):
            jaw.box((x, 0.0, min(0, side * 0.36)), (x + 0.04, 0.04, max(0, side * 0.36)), METAL)
        for k in range(6):
            x = -0.3 + k * 0.12
            jaw.box((x - 0.015, 0.04, side * 0.36 - 0.015), (x + 0.015, 0.12, side * 0.36 + 0.015), METAL)
        write_json(f"assets/meshes/building/BMetalTrap{name}.json", jaw.json())
        p.children.append({"name": name, "position": [0, 0.05, 0],
                           "components": [{"class": "MeshRenderer", "mesh": f"meshes/building/BMetalTrap{name}.json",
                                           "material": {"shader": "lit", "_Color": [1, 1, 1, 1], "_Glossiness": 0.5}}]})

    p = new("well")
    ring, r_out, r_in = 10, 1.1, 0.8
    for k in range(ring):
        a0, a1 = 2 * math.pi * k / ring, 2 * math.pi * (k + 1) / ring
        pts = [(math.cos(a) * r, math.sin(a) * r) for a in (a0, a1) for r in (r_in, r_out)]
        xs = [q[0] for q in pts]
        zs = [q[1] for q in pts]
        p.mesh.box((min(xs), 0.0, min(zs)), (max(xs), 0.9, max(zs)), (STONE, STONE_DARK)[k % 2])
    p.mesh.box((-0.75, 0.05, -0.75), (0.75, 0.1, 0.75), (0.1, 0.25, 0.35))
    for sx in (-1, 1):
        p.box((sx * 1.0 - 0.08, 0.9, -0.08), (sx * 1.0 + 0.08, 2.4, 0.08), WOOD_DARK)
    p.box((-1.1, 2.0, -0.05), (1.1, 2.1, 0.05), WOOD)
    p.mesh.slab((-1.3, 2.4, -0.9), (1.3, 2.4, -0.9), (1.3, 2.9, 0.0), (-1.3, 2.9, 0.0), 0.08, THATCH, (0, 0.9, -0.5))
    p.mesh.slab((-1.3, 2.4, 0.9), (1.3, 2.4, 0.9), (1.3, 2.9, 0.0), (-1.3, 2.9, 0.0), 0.08, THATCH_DARK, (0, 0.9, 0.5))
    p.box((-0.1, 1.3, -0.1), (0.1, 1.6, 0.1), WOOD_LIGHT)
    p.collide((-1.1, 0.0, -1.1), (1.1, 0.9, 1.1))

    for k in range(1, 6):
        railing(new(f"railing{k}"), k)

    p = new("Campfire")  # a fire to cook at
    for k in range(8):
        a = 2 * math.pi * k / 8
        x, z = math.cos(a) * 0.6, math.sin(a) * 0.6
        p.mesh.box((x - 0.14, 0.0, z - 0.12), (x + 0.14, 0.18, z + 0.12), (STONE, STONE_DARK)[k % 2])
    p.mesh.box((-0.45, 0.05, -0.07), (0.45, 0.19, 0.07), WOOD_DARK)
    p.mesh.box((-0.07, 0.12, -0.45), (0.07, 0.26, 0.45), WOOD)
    p.mesh.box((-0.2, 0.2, -0.2), (0.2, 0.45, 0.2), FLAME)
    p.mesh.box((-0.1, 0.45, -0.1), (0.1, 0.7, 0.1), (1.0, 0.8, 0.3))
    p.root.append({"class": "BoxCollider", "size": [4.6, 3.0, 4.6], "center": [0, 1.0, 0], "isTrigger": True})
    p.root.append({"class": "CookingFire"})
    p.collide((-0.75, 0.0, -0.75), (0.75, 0.25, 0.75))
    p.children.append({"name": "Light", "position": [0, 0.8, 0],
                       "components": [{"class": "Light", "type": "point", "color": [1.0, 0.6, 0.3, 1], "intensity": 1.3,
                                       "range": 7}]})
    return pieces


def write_json(path, data, indent=None):
    """Meshes compact, templates indented for reading."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=indent, separators=(",", ":") if indent is None else None)
        f.write("\n")


def main():
    for p in build_all():
        mesh_path = f"meshes/building/{p.name}.json"
        write_json("assets/" + mesh_path, p.mesh.json())
        children = [{"name": "Model", "components": [
            {"class": "MeshRenderer", "mesh": mesh_path, "material": {"shader": "lit", "_Color": [1, 1, 1, 1], "_Glossiness": 0.08}}]}]
        for i, (centre, size) in enumerate(p.colliders):
            children.append({"name": f"Solid{i}", "components": [{"class": "BoxCollider", "size": size, "center": centre}]})
        children += p.children
        template = {"name": p.name, "components": [{"class": "templatemesh", "mesh": "@Model"}] + p.root,
                    "children": children}
        write_json(f"assets/templates/building/{p.name}.json", template, indent=1)


if __name__ == "__main__":
    main()
