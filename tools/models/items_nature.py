"""What the island gives: food, wood, stone, fibre, hide, seeds, powders.

Sizes are metres, a little over life size so a pickup stands out of the grass;
every model is settled on its bottom centre.
"""
import math
import random

import palette as p
from meshkit import Mesh, face_normal

MODELS = {}


def model(name):
    """Registers a model, settled so it rests on the ground at its origin."""
    def register(make):
        def settled():
            m = make()
            settle(m)
            return m
        MODELS[name] = settled
        return make
    return register


# -- helpers for shapes the kit has no word for ----------------------------------

def settle(m):
    (x0, y0, z0), (x1, _, z1) = m.bounds()
    shift = ((x0 + x1) / 2, y0, (z0 + z1) / 2)
    for k in range(len(m.v)):
        m.v[k] = round(m.v[k] - shift[k % 3], 4)


def _refresh_normals(m, start):
    for t in range(start, len(m.v) // 9):
        a, b, c = (m.v[9 * t + 3 * j: 9 * t + 3 * j + 3] for j in range(3))
        nrm = face_normal(a, b, c)
        length = math.sqrt(sum(x * x for x in nrm)) or 1.0
        m.n[9 * t: 9 * t + 9] = [round(x / length, 3) for x in nrm] * 3


def roughen(m, start, amount, seed, colors=None):
    """Moves every corner added since triangle `start` by its own small random step
    (a shared corner moves once, so faces stay closed): stones and lumps look
    knapped. `colors` gives the faces a mottle of palette colours."""
    rng = random.Random(seed)
    steps = {}
    for k in range(9 * start, len(m.v), 3):
        key = tuple(round(x, 3) for x in m.v[k:k + 3])
        if key not in steps:
            steps[key] = [rng.uniform(-amount, amount) for _ in range(3)]
        m.v[k:k + 3] = [round(m.v[k + j] + steps[key][j], 4) for j in range(3)]
    _refresh_normals(m, start)
    if colors:
        for t in range(start, len(m.v) // 9):
            shade = colors[rng.randrange(len(colors))]
            for j in range(3):
                m.c[12 * t + 4 * j: 12 * t + 4 * j + 3] = [round(x, 3) for x in shade]


def triangles(m):
    return len(m.i) // 3


def tube(m, points, radii, color, sides=6, cap_color=None):
    """A bent prism through `points` (a banana, a stalk, a coil of rope), its radius
    at each point from `radii`; both ends closed. A list of colours bands it, one
    colour a segment in turn (a rope's strands)."""
    bands = color if isinstance(color, list) else [color]
    n = len(points)
    tangents = []
    for k in range(n):
        a, b = points[max(k - 1, 0)], points[min(k + 1, n - 1)]
        d = [b[j] - a[j] for j in range(3)]
        length = math.sqrt(sum(x * x for x in d))
        tangents.append([x / length for x in d])
    # Carry one side vector along the path so the rings do not twist.
    ref = [0, 1, 0] if abs(tangents[0][1]) < 0.9 else [1, 0, 0]
    rings = []
    for k in range(n):
        t = tangents[k]
        dot = sum(ref[j] * t[j] for j in range(3))
        u = [ref[j] - dot * t[j] for j in range(3)]
        ul = math.sqrt(sum(x * x for x in u))
        u = [x / ul for x in u]
        w = [t[1] * u[2] - t[2] * u[1], t[2] * u[0] - t[0] * u[2], t[0] * u[1] - t[1] * u[0]]
        ref = u
        ring = []
        for s in range(sides):
            ang = 2 * math.pi * s / sides
            ring.append([points[k][j] + radii[k] * (math.cos(ang) * u[j] + math.sin(ang) * w[j]) for j in range(3)])
        rings.append(ring)
    for k in range(n - 1):
        mid = [(points[k][j] + points[k + 1][j]) / 2 for j in range(3)]
        for s in range(sides):
            q = (s + 1) % sides
            a, b, c, d = rings[k][s], rings[k][q], rings[k + 1][q], rings[k + 1][s]
            face = [(a[j] + b[j] + c[j] + d[j]) / 4 - mid[j] for j in range(3)]
            m.quad(a, b, c, d, bands[k % len(bands)], face)
    m.polygon(rings[0], cap_color or bands[0], [-x for x in tangents[0]])
    m.polygon(rings[-1], cap_color or bands[-1], tangents[-1])


def slab(m, outline, y0, y1, top, side, bottom=None):
    """A flat piece cut to an outline (x, z) that is star-shaped about its centre
    (a pelt, a leaf): fanned from the centre, `y0` to `y1` thick."""
    cx = sum(x for x, _ in outline) / len(outline)
    cz = sum(z for _, z in outline) / len(outline)
    n = len(outline)
    for k in range(n):
        (ax, az), (bx, bz) = outline[k], outline[(k + 1) % n]
        m.tri((cx, y1, cz), (ax, y1, az), (bx, y1, bz), top, (0, 1, 0))
        m.tri((cx, y0, cz), (ax, y0, az), (bx, y0, bz), bottom or side, (0, -1, 0))
        m.quad((ax, y0, az), (bx, y0, bz), (bx, y1, bz), (ax, y1, az), side,
               ((ax + bx) / 2 - cx, 0, (az + bz) / 2 - cz))


def flat(m, outline, color, lift=0.002):
    """A two-sided drawing in the x-y plane at z = lift (a picture on a pouch)."""
    pts = [(x, y, lift) for x, y in outline]
    m.polygon(pts, color, (0, 0, 1))


def ring_points(cx, cy, radius, count, phase=0.0, squash=1.0):
    return [(cx + radius * math.cos(phase + 2 * math.pi * k / count),
             cy + radius * squash * math.sin(phase + 2 * math.pi * k / count)) for k in range(count)]


# -- food --------------------------------------------------------------------------

@model("Coconut")
def coconut():
    m = Mesh()
    m.sphere((0, 0.11, 0), 0.11, p.COCONUT, rings=5, sides=9, squash=(1, 0.92, 1))
    roughen(m, 0, 0.008, 1, [p.COCONUT, p.WOOD_DARK, p.COCONUT])
    # The three eyes at the stalk end.
    for k in range(3):
        a = 2 * math.pi * k / 3
        m.sphere((0.026 * math.cos(a), 0.2, 0.026 * math.sin(a)), 0.014, p.CHARCOAL, rings=2, sides=5,
                 squash=(1, 0.5, 1))
    return m


@model("Banana")
def banana():
    m = Mesh()
    for k, (turn, lift) in enumerate(((-24, 0.0), (0, 0.012), (24, 0.0))):
        with m.at(offset=(0, lift, 0), rotation=(0, turn, 0)):
            pts = [(0.13 * math.sin(a), 0.03 + 0.09 * (1 - math.cos(a)), 0)
                   for a in (math.radians(d) for d in (-70, -40, -10, 20, 50, 75))]
            pts = [(x, y - 0.01, z) for x, y, z in pts]
            tube(m, pts, [0.008, 0.022, 0.027, 0.027, 0.022, 0.01], p.FRUIT_YELLOW, sides=5,
                 cap_color=p.WOOD_DARK)
    # The stalk that holds the hand together.
    m.cylinder((-0.125, 0.035, 0), 0.016, 0.05, p.LEAF_DARK, axis="x", sides=5)
    return m


@model("Potatoes")
def potatoes():
    m = Mesh()
    for k, (x, z, r, turn) in enumerate(((-0.05, -0.02, 0.05, 20), (0.05, -0.015, 0.045, -30), (0.0, 0.05, 0.042, 70))):
        start = triangles(m)
        with m.at(offset=(x, r * 0.75, z), rotation=(0, turn, 0)):
            m.sphere((0, 0, 0), r, p.POTATO, rings=4, sides=7, squash=(1.35, 0.75, 1))
        roughen(m, start, 0.006, 10 + k, [p.POTATO, p.POTATO, p.WOOD_LIGHT])
    return m


@model("Berries")
def berries():
    m = Mesh()
    # Two leaves under the bunch, so it reads as picked from a bush.
    for turn in (20, 200):
        with m.at(rotation=(0, turn, 0)):
            slab(m, [(0.0, 0.0), (0.05, 0.03), (0.11, 0.0), (0.05, -0.03)], 0.0, 0.004, p.LEAF, p.LEAF_DARK)
    spots = [(0, 0.03, 0), (0.04, 0.028, 0.02), (-0.035, 0.028, 0.025), (0.01, 0.028, -0.04),
             (-0.03, 0.026, -0.03), (0.035, 0.026, -0.025), (0.0, 0.065, 0.0), (0.02, 0.06, 0.025)]
    for k, (x, y, z) in enumerate(spots):
        m.sphere((x, y, z), 0.026, p.FRUIT_RED, rings=3, sides=6)
    return m


@model("Fish")
def fish():
    m = Mesh()
    # Drawn upright (x along the fish, y up its side), then laid on its flank.
    with m.at(offset=(0, 0.03, 0), rotation=(90, 0, 0)):
        m.sphere((0, 0, 0), 0.14, p.FISH, rings=4, sides=8, squash=(1, 0.4, 0.2))
        for side in (1, -1):
            m.polygon([(-0.12, 0, 0), (-0.24, 0.075, 0), (-0.2, 0, 0), (-0.24, -0.075, 0)], p.STONE_DARK, (0, 0, side))
        # The dorsal fin, and an eye on each side.
        for side in (1, -1):
            m.polygon([(-0.04, 0.05, 0), (0.04, 0.055, 0), (-0.07, 0.1, 0)], p.STONE_DARK, (0, 0, side))
            m.sphere((0.095, 0.015, 0.022 * side), 0.012, p.PLASTIC_BLACK, rings=2, sides=4)
        # A paler belly.
        m.sphere((0.01, -0.018, 0), 0.11, p.PLASTIC_WHITE, rings=3, sides=6, squash=(1, 0.3, 0.17))
    return m


def drumstick(meat, marks):
    m = Mesh()
    # The bone, its knuckle showing past the meat.
    m.cylinder((0.08, 0.045, 0), 0.014, 0.14, p.FAT, axis="x", sides=5)
    m.sphere((0.155, 0.045, 0.012), 0.02, p.FAT, rings=3, sides=5)
    m.sphere((0.155, 0.045, -0.012), 0.02, p.FAT, rings=3, sides=5)
    start = triangles(m)
    m.sphere((-0.04, 0.055, 0), 0.1, meat, rings=4, sides=8, squash=(1.1, 0.55, 0.75))
    roughen(m, start, 0.005, 3, [meat, meat, p.CHOCOLATE] if marks else None)
    # Grill marks, short enough to stay on the crown of the meat.
    for k in range(marks):
        x = -0.085 + 0.04 * k
        top = 0.055 + 0.055 * math.sqrt(max(0.0, 1 - ((x + 0.04) / 0.11) ** 2)) - 0.006
        m.box((x, top, -0.032), (x + 0.01, top + 0.007, 0.032), p.CHARCOAL)
    return m


@model("Meat")
def meat():
    return drumstick(p.MEAT_RAW, 0)


@model("FriedMeat")
def fried_meat():
    return drumstick(p.MEAT_COOKED, 3)


@model("Carrot")
def carrot():
    m = Mesh()
    tube(m, [(-0.11, 0.035, 0), (-0.02, 0.034, 0), (0.06, 0.03, 0), (0.11, 0.026, 0)],
         [0.034, 0.03, 0.018, 0.003], p.CARROT, sides=7)
    # The green top, fanned out from the wide end.
    for k, turn in enumerate((-30, 0, 30)):
        with m.at(offset=(-0.11, 0.04, 0), rotation=(0, turn, 12)):
            m.cone((-0.06, 0, 0), 0.014, 0.12, p.LEAF if k != 1 else p.LEAF_DARK, axis="x", sides=4)
    return m


# -- wood, stone and ore ------------------------------------------------------------

@model("Wood")
def wood():
    m = Mesh()
    r, length = 0.11, 0.8
    m.cylinder((0, r, 0), r, length, p.BARK, axis="x", sides=9, cap_color=p.END_GRAIN)
    roughen(m, 0, 0.006, 4, [p.BARK, p.WOOD, p.BARK])
    # Growth rings on the cut ends: a darker ring and the heart.
    m.cylinder((0, r, 0), r * 0.62, length + 0.006, p.WOOD_LIGHT, axis="x", sides=9)
    m.cylinder((0, r, 0), r * 0.25, length + 0.012, p.WOOD, axis="x", sides=6)
    # The stump of a lopped branch.
    m.cylinder((0.15, r + 0.1, 0.03), 0.03, 0.08, p.BARK, sides=5, cap_color=p.END_GRAIN)
    return m


@model("Stick")
def stick():
    m = Mesh()
    tube(m, [(-0.3, 0.026, 0), (-0.1, 0.026, 0.006), (0.1, 0.024, -0.006), (0.3, 0.022, 0.0)],
         [0.026, 0.025, 0.022, 0.018], p.WOOD, sides=6, cap_color=p.END_GRAIN)
    # A side twig with a last leaf on it.
    tube(m, [(0.05, 0.026, 0.01), (0.12, 0.026, 0.05), (0.17, 0.026, 0.075)], [0.011, 0.009, 0.006],
         p.WOOD, sides=4)
    with m.at(offset=(0.17, 0.028, 0.075), rotation=(0, -30, 0)):
        slab(m, [(0.0, 0.0), (0.035, 0.022), (0.08, 0.0), (0.035, -0.022)], 0, 0.003, p.LEAF, p.LEAF_DARK)
    return m


def rock(m, centre, radius, squash, seed, colors, amount):
    start = triangles(m)
    m.sphere(centre, radius, colors[0], rings=4, sides=7, squash=squash)
    roughen(m, start, amount, seed, colors)


@model("Stone")
def stone():
    m = Mesh()
    rock(m, (0, 0.06, 0), 0.11, (1.1, 0.62, 0.9), 5, [p.STONE_DARK, p.STONE, p.STONE_DARK], 0.018)
    return m


@model("Flint")
def flint():
    m = Mesh()
    # A knapped nodule: dark and pointed, one pale chipped face.
    start = triangles(m)
    m.sphere((0, 0.04, 0), 0.07, p.FLINT, rings=3, sides=5, squash=(1.5, 0.6, 0.85))
    roughen(m, start, 0.012, 6, [p.FLINT, p.FLINT, p.METAL_DARK])
    m.polygon([(0.03, 0.065, -0.02), (0.085, 0.05, 0.0), (0.03, 0.07, 0.03)], p.STONE, (0, 1, 0))
    return m


@model("Iron")
def iron():
    m = Mesh()
    # An ingot: a bar narrowing to its top, as it came out of the mould.
    lo, hi = (0.12, 0.055), (0.095, 0.035)
    h = 0.07
    b = [(-lo[0], 0, -lo[1]), (lo[0], 0, -lo[1]), (lo[0], 0, lo[1]), (-lo[0], 0, lo[1])]
    t = [(-hi[0], h, -hi[1]), (hi[0], h, -hi[1]), (hi[0], h, hi[1]), (-hi[0], h, hi[1])]
    m.quad(*t, p.STEEL, (0, 1, 0))
    m.quad(*b, p.METAL_DARK, (0, -1, 0))
    outs = [(0, 0, -1), (1, 0, 0), (0, 0, 1), (-1, 0, 0)]
    for k in range(4):
        q = (k + 1) % 4
        m.quad(b[k], b[q], t[q], t[k], p.METAL if k % 2 == 0 else p.IRON, outs[k])
    return m


@model("Charcoal")
def charcoal():
    m = Mesh()
    for k, (x, z, r) in enumerate(((-0.045, -0.02, 0.05), (0.05, -0.01, 0.045), (0.0, 0.05, 0.04), (0.01, -0.06, 0.035))):
        rock(m, (x, r * 0.6, z), r, (1.2, 0.7, 0.9), 20 + k, [p.CHARCOAL, p.CHARCOAL, p.FLINT], 0.01)
    return m


# -- plants, fibre, hide ---------------------------------------------------------------

@model("Flower")
def flower():
    m = Mesh()
    m.cylinder((0, 0.11, 0), 0.008, 0.22, p.LEAF_DARK, sides=4)
    for turn in (30, 200):
        with m.at(offset=(0, 0.06, 0), rotation=(0, turn, 25)):
            slab(m, [(0.0, 0.0), (0.03, 0.016), (0.07, 0.0), (0.03, -0.016)], 0, 0.003, p.LEAF, p.LEAF_DARK)
    # A poppy's head, tipped a little towards whoever looks down at it.
    with m.at(offset=(0, 0.22, 0), rotation=(20, 0, 0)):
        for k in range(6):
            with m.at(rotation=(0, 60 * k, 0)):
                slab(m, [(0.0, -0.014), (0.04, -0.036), (0.075, 0.0), (0.04, 0.036), (0.0, 0.014)],
                     0, 0.005, p.PLASTIC_RED, p.CLOTH_RED)
        m.sphere((0, 0.008, 0), 0.022, p.FRUIT_YELLOW, rings=2, sides=6)
    return m


@model("Fiber")
def fiber():
    m = Mesh()
    # A hank of plant fibre bound in the middle, its ends splayed.
    for k in range(7):
        a = 2 * math.pi * k / 7
        y, z = 0.035 + 0.02 * math.sin(a), 0.025 * math.cos(a)
        spread = 0.02 * math.cos(a)
        tube(m, [(-0.16, y * 0.7, z + spread * 1.6), (0.0, y, z * 0.6), (0.16, y * 0.7, z - spread * 1.6)],
             [0.006, 0.007, 0.005], p.FIBRE if k % 2 else p.STRAW, sides=3)
    m.cylinder((0, 0.035, 0), 0.03, 0.03, p.ROPE, axis="x", sides=6)
    return m


@model("Rope")
def rope():
    m = Mesh()
    # A coil of rope, turns stacked on one another, its strands in two shades,
    # and a loose end.
    turns, per_turn, r = 2.5, 8, 0.07
    steps = int(turns * per_turn)
    pts = [(r * math.cos(2 * math.pi * k / per_turn), 0.019 + 0.03 * k / per_turn, r * math.sin(2 * math.pi * k / per_turn))
           for k in range(steps + 1)]
    end = pts[-1]
    pts += [(end[0] + 0.05, end[1] - 0.03, end[2] - 0.02), (end[0] + 0.1, 0.018, end[2] - 0.03)]
    tube(m, pts, [0.019] * len(pts), [p.STRAW, p.ROPE], sides=5)
    return m


@model("AnimalSkin")
def animal_skin():
    m = Mesh()
    # A stretched pelt seen from its fur side: body, four legs, neck and tail,
    # with a darker stripe down the back.
    limbs = [(0.0, 0.27, 0.3), (1.15, 0.26, 0.22), (-1.15, 0.26, 0.22), (math.pi - 1.0, 0.27, 0.22),
             (math.pi + 1.0, 0.27, 0.22), (math.pi, 0.3, 0.07)]
    outline = []
    for k in range(60):
        a = 2 * math.pi * k / 60
        r = 0.2 * 0.62 / math.sqrt((0.62 * math.cos(a)) ** 2 + math.sin(a) ** 2)
        for at, reach, width in limbs:
            off = abs((a - at + math.pi) % (2 * math.pi) - math.pi)
            if off < width:
                # Rounded lobes: a hide's legs, head and tail are soft at their ends.
                r = max(r, 0.12 + (reach - 0.12) * math.sqrt(1 - (off / width) ** 2))
        outline.append((r * math.cos(a), r * math.sin(a) * 0.95))
    slab(m, outline, 0.0, 0.022, p.HIDE, p.LEATHER)
    slab(m, [(0.2, 0.0), (0.0, 0.03), (-0.22, 0.0), (0.0, -0.03)], 0.022, 0.026, p.LEATHER, p.LEATHER)
    return m


# -- seeds and powders --------------------------------------------------------------------

def sack(m, body, w=0.065, d=0.045, h=0.12, neck_color=p.ROPE):
    """A small cloth sack tied at the neck; returns the height of its top."""
    lo, hi = (w, d), (w * 0.78, d * 0.8)
    b = [(-lo[0], 0, -lo[1]), (lo[0], 0, -lo[1]), (lo[0], 0, lo[1]), (-lo[0], 0, lo[1])]
    t = [(-hi[0], h, -hi[1]), (hi[0], h, -hi[1]), (hi[0], h, hi[1]), (-hi[0], h, hi[1])]
    m.quad(*b, body, (0, -1, 0))
    outs = [(0, 0, -1), (1, 0, 0), (0, 0, 1), (-1, 0, 0)]
    for k in range(4):
        q = (k + 1) % 4
        m.quad(b[k], b[q], t[q], t[k], body, outs[k])
    m.quad(*t, body, (0, 1, 0))
    m.cylinder((0, h + 0.008, 0), hi[1] * 0.7, 0.016, neck_color, sides=6)
    return h + 0.016, lo, hi


def on_front(m, lo, hi, h, draw):
    """Draws a picture (x-y in a 0.1 m square about its centre) on the sack's front
    and back faces, so it shows from any side."""
    lean = math.degrees(math.atan2(lo[1] - hi[1], h))
    for side in (1, -1):
        z = (lo[1] + hi[1]) / 2
        with m.at(offset=(0, h / 2, side * z), rotation=(-lean, 0 if side > 0 else 180, 0)):
            draw(m)


def seed_pouch(draw):
    m = Mesh()
    top, lo, hi = sack(m, p.POUCH)
    # The frill of cloth above the tie.
    m.cylinder((0, top + 0.012, 0), hi[1] * 0.55, 0.024, p.POUCH, sides=6, radius_end=hi[1] * 1.05)
    on_front(m, lo, hi, 0.12, lambda m: (label(m), drawn_large(m, draw)))
    return m


def drawn_large(m, draw):
    with m.at(scale=(1.15, 1.15, 1)):
        draw(m)


def label(m):
    flat(m, [(-0.046, -0.046), (0.046, -0.046), (0.046, 0.046), (-0.046, 0.046)], p.PAPER, 0.002)


@model("CornSeed")
def corn_seed():
    def draw(m):
        # A yellow cob, rows of kernels marked, in its green husk leaves.
        flat(m, [(0.0, -0.04), (0.018, -0.025), (0.02, 0.02), (0.0, 0.042), (-0.02, 0.02), (-0.018, -0.025)],
             p.FRUIT_YELLOW, 0.004)
        for y in (-0.01, 0.008, 0.026):
            flat(m, [(-0.018, y), (0.018, y), (0.018, y + 0.004), (-0.018, y + 0.004)], p.BRASS, 0.005)
        flat(m, [(0.0, -0.046), (-0.008, 0.0), (-0.042, 0.024)], p.LEAF, 0.006)
        flat(m, [(0.0, -0.046), (0.042, 0.024), (0.008, 0.0)], p.LEAF, 0.006)
    return seed_pouch(draw)


@model("SunflowerSeed")
def sunflower_seed():
    def draw(m):
        flat(m, [(-0.003, -0.044), (0.003, -0.044), (0.003, 0.0), (-0.003, 0.0)], p.LEAF_DARK, 0.004)
        cx, cy = 0.0, 0.008
        for k in range(8):
            a = 2 * math.pi * k / 8
            tip = (cx + 0.036 * math.cos(a), cy + 0.036 * math.sin(a))
            l = (cx + 0.014 * math.cos(a + 0.45), cy + 0.014 * math.sin(a + 0.45))
            r = (cx + 0.014 * math.cos(a - 0.45), cy + 0.014 * math.sin(a - 0.45))
            flat(m, [r, tip, l], p.FRUIT_YELLOW, 0.005)
        flat(m, ring_points(cx, cy, 0.016, 8), p.CHOCOLATE, 0.006)
    return seed_pouch(draw)


@model("CarrotSeed")
def carrot_seed():
    def draw(m):
        # An orange root under its green tuft.
        for dx in (-0.014, 0.0, 0.014):
            flat(m, [(dx * 0.5 - 0.004, 0.012), (dx * 0.5 + 0.004, 0.012), (dx * 2.2, 0.044)], p.LEAF, 0.004)
        flat(m, [(-0.016, 0.014), (-0.003, -0.044), (0.003, -0.044), (0.016, 0.014)], p.CARROT, 0.005)
    return seed_pouch(draw)


def powder(dust):
    m = Mesh()
    # An open sack with its powder heaped in the mouth and a little spilled beside it.
    top, lo, hi = sack(m, p.STRAW, h=0.1, neck_color=p.STRAW)
    m.cone((0, top + 0.015, 0), hi[1] * 0.85, 0.03, dust, sides=7)
    start = triangles(m)
    m.cone((0.1, 0.015, 0.03), 0.045, 0.03, dust, sides=7)
    roughen(m, start, 0.004, 7)
    return m


@model("GunPowder")
def gun_powder():
    return powder(p.POWDER_BLACK)


@model("FlintPowder")
def flint_powder():
    return powder(p.POWDER_GREY)
