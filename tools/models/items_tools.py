"""Weapons and tools: what lies on the ground or in the backpack for each weapon kind.

Each lies flat as it would dropped on the sand: its length along x (grip or butt
towards -x), its blade, head or trigger side across z, its thin side up (y).
Parts and colours follow the held weapon, so what is picked up is what the hands
then hold; sizes are the real ones in metres.
"""
import math

import palette as P
from meshkit import Mesh


# -- shapes these models share ------------------------------------------------
def slab(m, points, y0, y1, color, top=None):
    """A convex outline in the x-z plane, extruded from y0 to y1 (blades, axe heads, stocks)."""
    cx = sum(p[0] for p in points) / len(points)
    cz = sum(p[1] for p in points) / len(points)
    lo = [(x, y0, z) for x, z in points]
    hi = [(x, y1, z) for x, z in points]
    m.polygon(hi, top or color, (0, 1, 0))
    m.polygon(lo, color, (0, -1, 0))
    for k in range(len(points)):
        j = (k + 1) % len(points)
        mid = ((points[k][0] + points[j][0]) / 2 - cx, 0, (points[k][1] + points[j][1]) / 2 - cz)
        m.quad(lo[k], lo[j], hi[j], hi[k], color, mid)


def blade(m, x0, x1, width, thick, color, point=0.3, back=0.0):
    """A flat blade from x0 to a point at x1, `width` across z, its tip `point` of its length;
    `back` lifts the spine's end towards the edge (a clip point)."""
    tip = x1 - (x1 - x0) * point
    h = width / 2
    slab(m, [(x0, -h), (tip, -h), (x1, h * 0.2), (x1 - 0.004, h - back * width), (x0, h)],
         -thick / 2, thick / 2, color)


def rod(m, x0, x1, radius, color, sides=6, cap=None, radius_end=None, y=0.0, z=0.0):
    """A round shaft along x from x0 to x1."""
    m.cylinder(((x0 + x1) / 2, y, z), radius, x1 - x0, color, axis="x", sides=sides,
               cap_color=cap, radius_end=radius_end)


def bend(m, points, half_y, half_z, colors):
    """A bar bent through `points` in the x-z plane, one box per stretch, each a little
    longer than its stretch so the joints close (a crowbar's hook, a bow's limbs)."""
    for k in range(len(points) - 1):
        (ax, az), (bx, bz) = points[k], points[k + 1]
        half = math.hypot(bx - ax, bz - az) / 2 + half_z * 0.5
        with m.at(offset=((ax + bx) / 2, 0, (az + bz) / 2), rotation=(0, -math.degrees(math.atan2(bz - az, bx - ax)), 0)):
            m.box((-half, -half_y, -half_z), (half, half_y, half_z), colors[min(k, len(colors) - 1)])


def hafted(length, radius):
    """A new model on a plain wooden handle along x from 0, its end grain showing at the butt."""
    m = Mesh()
    rod(m, 0, length, radius, P.WOOD, cap=P.END_GRAIN)
    return m


def rest(m):
    """Moves the model so it stands on y = 0 with its footprint centred on the pivot."""
    (x0, y0, z0), (x1, _, z1) = m.bounds()
    off = ((x0 + x1) / 2, y0, (z0 + z1) / 2)
    m.v = [round(v - off[k % 3], 4) for k, v in enumerate(m.v)]
    return m


# -- hand tools and blades ----------------------------------------------------
def pickaxe():
    m = hafted(0.62, 0.018)
    with m.at(offset=(0.56, 0, 0)):
        m.box((-0.025, -0.02, -0.03), (0.025, 0.02, 0.03), P.METAL)        # the eye round the handle
        for side in (1, -1):
            # Each arm curves back towards the grip and narrows to a point.
            slab(m, [(-0.02, 0.02 * side), (0.02, 0.02 * side), (-0.01, 0.19 * side), (-0.05, 0.22 * side)],
                 -0.015, 0.015, P.METAL)
        slab(m, [(-0.045, 0.2), (-0.01, 0.19), (-0.05, 0.24)], -0.012, 0.012, P.STEEL)
    return rest(m)


def knife():
    m = Mesh()
    m.box((0, -0.014, -0.016), (0.11, 0.014, 0.016), P.WOOD_DARK)
    m.box((0.11, -0.012, -0.018), (0.12, 0.012, 0.018), P.METAL)
    blade(m, 0.12, 0.27, 0.028, 0.006, P.STEEL)
    return rest(m)


def hunting_knife():
    m = Mesh()
    m.box((0, -0.017, -0.019), (0.12, 0.017, 0.019), P.PLASTIC_BLACK)
    m.box((-0.008, -0.014, -0.016), (0, 0.014, 0.016), P.METAL)        # butt cap
    m.box((0.12, -0.01, -0.035), (0.132, 0.01, 0.035), P.METAL)         # the guard
    blade(m, 0.132, 0.34, 0.04, 0.008, P.STEEL, point=0.35, back=0.25)
    return rest(m)


def club():
    m = Mesh()
    rod(m, 0, 0.3, 0.02, P.WOOD_DARK, sides=6, cap=P.END_GRAIN)
    rod(m, 0.3, 0.62, 0.028, P.WOOD_DARK, sides=7, radius_end=0.045)
    m.sphere((0.62, 0, 0), 0.047, P.WOOD_DARK, rings=3, sides=7, squash=(0.7, 1, 1))
    m.sphere((0.45, 0.03, 0.02), 0.018, P.BARK, rings=2, sides=5)      # knots in the grain
    m.sphere((0.54, -0.01, -0.038), 0.016, P.BARK, rings=2, sides=5)
    return rest(m)


def axe():
    m = hafted(0.56, 0.018)
    with m.at(offset=(0.48, 0, 0)):
        m.box((-0.03, -0.015, -0.035), (0.03, 0.015, 0.02), P.METAL)    # poll and eye
        slab(m, [(-0.028, 0.02), (0.028, 0.02), (0.07, 0.13), (-0.08, 0.13)], -0.012, 0.012, P.METAL)
        slab(m, [(-0.08, 0.13), (0.07, 0.13), (0.075, 0.15), (-0.085, 0.15)], -0.006, 0.006, P.STEEL)
    return rest(m)


def sword(length=0.72, grip=P.LEATHER):
    m = Mesh()
    m.sphere((-0.012, 0, 0), 0.02, P.METAL, rings=3, sides=6)          # pommel
    rod(m, 0, 0.14, 0.016, grip, sides=6)
    m.box((0.14, -0.012, -0.07), (0.16, 0.012, 0.07), P.METAL)          # cross guard
    slab(m, [(0.16, -0.025), (0.16 + length * 0.92, -0.022), (0.16 + length, 0),
             (0.16 + length * 0.92, 0.022), (0.16, 0.025)], -0.006, 0.006, P.STEEL)
    m.box((0.16, 0.006, -0.004), (0.16 + length * 0.85, 0.008, 0.004), P.METAL)   # fuller
    return rest(m)


def spear():
    m = hafted(1.45, 0.016)
    rod(m, 1.36, 1.45, 0.021, P.ROPE, sides=6)                          # binding
    slab(m, [(1.42, 0), (1.5, -0.035), (1.64, 0), (1.5, 0.035)], -0.008, 0.008, P.FLINT, top=P.STONE_DARK)
    return rest(m)


def hammer():
    m = hafted(0.33, 0.016)
    with m.at(offset=(0.31, 0, 0)):
        m.box((-0.022, -0.02, -0.03), (0.022, 0.02, 0.02), P.METAL)
        m.cylinder((0, 0, -0.05), 0.019, 0.04, P.METAL, axis="z", sides=8, cap_color=P.STEEL)  # the face
        # The claw: two prongs split and bent back towards the grip.
        for y in (-0.01, 0.01):
            slab(m, [(-0.02, 0.02), (0.02, 0.02), (-0.01, 0.09), (-0.035, 0.085)],
                 y - 0.006, y + 0.006, P.METAL)
    return rest(m)


def sledgehammer():
    m = hafted(0.8, 0.02)
    with m.at(offset=(0.76, 0, 0)):
        m.box((-0.045, -0.045, -0.1), (0.045, 0.045, 0.1), P.METAL_DARK)
        for z0, z1 in ((-0.115, -0.1), (0.1, 0.115)):                   # bevelled striking faces
            m.box((-0.037, -0.037, z0), (0.037, 0.037, z1), P.METAL)
    return rest(m)


def bat():
    m = Mesh()
    rod(m, -0.012, 0, 0.026, P.PLASTIC_BLACK, sides=8)                  # knob
    rod(m, 0, 0.25, 0.018, P.PLASTIC_BLACK, sides=8)                    # taped grip
    rod(m, 0.25, 0.82, 0.019, P.WOOD_LIGHT, sides=8, radius_end=0.034)
    m.sphere((0.82, 0, 0), 0.034, P.WOOD_LIGHT, rings=3, sides=8, squash=(0.45, 1, 1))
    return rest(m)


def plunger():
    m = hafted(0.5, 0.014)
    rod(m, 0.47, 0.56, 0.03, P.PLASTIC_RED, sides=10, radius_end=0.068, cap=P.CHARCOAL)
    m.sphere((0.47, 0, 0), 0.03, P.PLASTIC_RED, rings=3, sides=10, squash=(0.6, 1, 1))
    return rest(m)


def crowbar():
    m = Mesh()
    rod(m, 0, 0.62, 0.013, P.PLASTIC_RED, sides=6)
    # The prying end: flattened and split.
    slab(m, [(-0.06, -0.012), (0, -0.013), (0, 0.013), (-0.06, 0.012)], -0.006, 0.006, P.METAL)
    # The hook bends round at the far end, its claw bare metal.
    hook = [(0.62 + 0.05 * math.sin(math.radians(45 * k)), 0.05 - 0.05 * math.cos(math.radians(45 * k)))
            for k in range(5)]
    bend(m, hook, 0.012, 0.012, [P.PLASTIC_RED] * 3 + [P.METAL])
    return rest(m)


def shovel():
    m = Mesh()
    m.box((-0.03, -0.014, -0.06), (0, 0.014, 0.06), P.PLASTIC_BLACK)      # D grip
    rod(m, 0, 0.82, 0.018, P.WOOD)
    rod(m, 0.78, 0.88, 0.024, P.METAL_DARK, radius_end=0.03)            # socket
    slab(m, [(0.87, -0.09), (1.06, -0.085), (1.12, 0), (1.06, 0.085), (0.87, 0.09)],
         -0.007, 0.007, P.METAL)
    return rest(m)


def hockey_stick():
    m = Mesh()
    rod(m, 0, 0.15, 0.016, P.PLASTIC_BLACK, sides=6)                    # taped top
    rod(m, 0.15, 1.0, 0.015, P.END_GRAIN, sides=6)
    # The blade turns out from the heel at the end of the shaft.
    slab(m, [(0.96, -0.02), (1.04, -0.02), (1.07, 0.26), (1.0, 0.26)], -0.009, 0.009, P.PLASTIC_BLACK)
    return rest(m)


def pipe():
    m = Mesh()
    rod(m, 0, 0.7, 0.02, P.METAL, sides=8, cap=P.CHARCOAL)              # the dark ends read hollow
    rod(m, 0.64, 0.72, 0.027, P.METAL_DARK, sides=8, cap=P.CHARCOAL)    # coupling
    rod(m, -0.01, 0.04, 0.022, P.IRON, sides=8, cap=P.CHARCOAL)         # thread
    return rest(m)


def fishing_pole():
    m = Mesh()
    rod(m, 0, 0.25, 0.018, P.PLASTIC_BLACK, sides=6)                    # butt
    rod(m, 0.25, 1.55, 0.011, P.CLOTH_BLUE, sides=5, radius_end=0.004)
    m.cylinder((0.16, 0, -0.04), 0.03, 0.018, P.METAL, axis="z", sides=8, cap_color=P.STEEL)   # reel
    m.box((0.155, -0.004, -0.03), (0.165, 0.004, -0.015), P.METAL)
    for x in (0.5, 0.85, 1.2, 1.5):                                      # guides
        m.box((x - 0.004, -0.003, -0.018), (x + 0.004, 0.003, -0.008), P.METAL)
    return rest(m)


def bow():
    m = Mesh()
    # The limbs bow away from the string; their tips turn back a little towards it.
    half, depth = 0.55, 0.14
    limb = [(x, -depth * (x / half) ** 2) for x in (-half, -0.42, -0.28, -0.14, 0.0, 0.14, 0.28, 0.42, half)]
    limb[0], limb[-1] = (-half + 0.02, -depth - 0.02), (half - 0.02, -depth - 0.02)
    bend(m, limb, 0.012, 0.014, [P.WOOD])
    m.box((-0.06, -0.02, -0.02), (0.06, 0.02, 0.022), P.LEATHER)       # grip
    m.box((-half + 0.02, -0.003, -depth - 0.023), (half - 0.02, 0.003, -depth - 0.017), P.CLOTH)  # string
    return rest(m)


def arrow():
    m = Mesh()
    rod(m, 0, 0.66, 0.006, P.WOOD, sides=5)
    slab(m, [(0.65, -0.016), (0.72, 0), (0.65, 0.016)], -0.004, 0.004, P.METAL)
    rod(m, -0.012, 0, 0.007, P.CLOTH, sides=5)                           # nock
    for z in (-1, 1):                                                    # fletching
        slab(m, [(0.01, 0.005 * z), (0.1, 0.005 * z), (0.09, 0.024 * z), (0.02, 0.028 * z)],
             -0.002, 0.002, P.CLOTH_RED)
    slab(m, [(0.01, -0.002), (0.1, -0.002), (0.09, 0.002), (0.02, 0.002)], 0.005, 0.026, P.CLOTH_RED)
    return rest(m)


def grenade():
    """Upright, as the hand and the throw show it (the held and thrown grenades use it too)."""
    m = Mesh()
    m.sphere((0, 0.06, 0), 0.05, P.OLIVE, rings=4, sides=8, squash=(1, 1.2, 1))
    m.cylinder((0, 0.06, 0), 0.052, 0.012, P.METAL_DARK, sides=8)         # band
    m.cylinder((0, 0.128, 0), 0.016, 0.024, P.METAL, sides=6)            # fuse
    with m.at(offset=(0.035, 0.1, 0), rotation=(0, 0, -22)):
        m.box((-0.007, -0.045, -0.012), (0.007, 0.045, 0.012), P.METAL)  # lever
    with m.at(offset=(-0.04, 0.155, 0), rotation=(0, 0, 45)):
        for lo, hi in (((-0.021, 0.0145), (0.021, 0.0215)), ((-0.021, -0.0215), (0.021, -0.0145)),
                       ((-0.0215, -0.021), (-0.0145, 0.021)), ((0.0145, -0.021), (0.0215, 0.021))):
            m.box((lo[0], lo[1], -0.0035), (hi[0], hi[1], 0.0035), P.STEEL)  # the pin's ring
    return m


# -- guns: lying on their side, muzzle towards +x, the top of the gun towards +z ----
def _grip(m, x, color, length=0.1, angle=15, width=0.032):
    with m.at(offset=(x, 0, 0), rotation=(0, -angle, 0)):
        m.box((-0.022, -width / 2, -length), (0.022, width / 2, 0), color)


def pistol():
    m = Mesh()
    m.box((-0.035, -0.016, -0.01), (0.165, 0.016, 0.035), P.METAL_DARK)  # slide
    m.box((-0.02, -0.015, -0.03), (0.12, 0.015, -0.01), P.PLASTIC_BLACK)   # frame
    _grip(m, 0.0, P.PLASTIC_BLACK)
    rod(m, 0.165, 0.172, 0.009, P.METAL, sides=6, cap=P.CHARCOAL, z=0.015)  # muzzle
    m.box((0.145, -0.003, 0.035), (0.155, 0.003, 0.045), P.METAL)          # sight
    m.box((0.03, -0.004, -0.06), (0.05, 0.004, -0.03), P.PLASTIC_BLACK)    # trigger guard
    return rest(m)


def revolver():
    m = Mesh()
    m.box((-0.03, -0.017, -0.015), (0.07, 0.017, 0.035), P.METAL)         # frame
    m.cylinder((0.03, 0, 0.01), 0.025, 0.05, P.STEEL, axis="x", sides=6, cap_color=P.METAL_DARK)  # drum
    rod(m, 0.07, 0.22, 0.011, P.METAL, sides=6, cap=P.CHARCOAL, z=0.022)  # barrel
    m.box((0.2, -0.002, 0.033), (0.21, 0.002, 0.042), P.METAL)            # sight
    m.box((-0.045, -0.004, 0.02), (-0.025, 0.004, 0.045), P.METAL_DARK)   # hammer
    _grip(m, -0.015, P.WOOD_DARK, angle=20, width=0.034)
    m.box((0.02, -0.004, -0.05), (0.045, 0.004, -0.015), P.METAL)         # trigger guard
    return rest(m)


def _long_gun(m, stock_color, body_color, barrel, stock, magazine, curved, fore_color=None):
    m.box((-0.075, -0.025, -0.035), (0.175, 0.025, 0.035), body_color)   # receiver
    m.box((0.175, -0.024, -0.032), (0.275, 0.024, 0.03), fore_color or body_color)   # fore-end
    with m.at(offset=(-0.075, 0, -0.005)):
        slab(m, [(0, -0.03), (0, 0.03), (-stock, 0.025), (-stock, -0.05)], -0.022, 0.022, stock_color)
    _grip(m, 0.0, P.PLASTIC_BLACK, length=0.09)
    rod(m, 0.275, 0.275 + barrel, 0.011, P.PLASTIC_BLACK, sides=6, cap=P.CHARCOAL, z=0.015)
    m.box((0.02, -0.005, 0.035), (0.07, 0.005, 0.055), P.PLASTIC_BLACK)  # rear sight
    m.box((0.235 + barrel, -0.003, 0.026), (0.245 + barrel, 0.003, 0.045), P.PLASTIC_BLACK)  # front sight
    if magazine:
        # A curved magazine: two pieces, the lower turned further forward.
        with m.at(offset=(0.13, 0, -0.035), rotation=(0, -10, 0)):
            m.box((-0.025, -0.015, -magazine * 0.5), (0.025, 0.015, 0), P.PLASTIC_BLACK)
        with m.at(offset=(0.13 + (0.01 if curved else 0), 0, -0.035 - magazine * 0.48),
                  rotation=(0, -(30 if curved else 10), 0)):
            m.box((-0.025, -0.015, -magazine * 0.5), (0.025, 0.015, 0), P.PLASTIC_BLACK)


def rifle():
    m = Mesh()
    _long_gun(m, P.WOOD, P.WOOD, barrel=0.45, stock=0.28, magazine=0.06, curved=False)
    with m.at(offset=(0.1, 0, 0.05)):                                   # scope
        m.cylinder((0, 0, 0), 0.016, 0.16, P.PLASTIC_BLACK, axis="x", sides=6, cap_color=P.GLASS)
    return rest(m)


def assault_rifle():
    m = Mesh()
    _long_gun(m, P.WOOD, P.METAL_DARK, barrel=0.35, stock=0.25, magazine=0.16, curved=True, fore_color=P.WOOD)
    rod(m, 0.2, 0.42, 0.007, P.METAL_DARK, sides=5, z=0.035)            # gas tube
    return rest(m)


def submachine_gun():
    m = Mesh()
    _long_gun(m, P.PLASTIC_BLACK, P.METAL_DARK, barrel=0.15, stock=0.18, magazine=0.13, curved=True)
    return rest(m)


MODELS = {
    "PickAxe": pickaxe,
    "Knife": knife,
    "Club": club,
    "Axe": axe,
    "Sword": sword,
    "Spear": spear,
    "Pistol": pistol,
    "Bow": bow,
    "Arrow": arrow,
    "Rifle": rifle,
    "FishingPole": fishing_pole,
    "Grenade": grenade,
    "SWD": lambda: sword(length=0.45, grip=P.WOOD_DARK),
    "Knife_1": hunting_knife,
    "Hammer_s": hammer,
    "Hammer_b": sledgehammer,
    "Bat": bat,
    "Plunger": plunger,
    "CrowBar": crowbar,
    "Shovel": shovel,
    "HockeStick": hockey_stick,
    "Pipe": pipe,
    "Ak": assault_rifle,
    "Pistol_01": revolver,
    "Mp5": submachine_gun,
}
