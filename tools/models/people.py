"""The island's people, each in four parts that the procedural pose moves: the
torso (with the hips and any skirt), the head, an arm hanging from the shoulder
(its pivot at the origin) and a leg hanging from the hip (its pivot at the
origin). Metres; a person faces +z, standing on y = 0 with the hips at 0.9 and
the shoulders at 1.42. Each kind has its clothes; the settlement's huts and a
blood mark are here too."""
import math

import palette
from meshkit import Mesh

HIP, SHOULDER, ARM, LEG = 0.9, 1.42, 0.66, 0.9


def torso(shirt, trousers, skirt=None, belt=palette.LEATHER, vest=None):
    m = Mesh()
    m.box((-0.2, HIP - 0.05, -0.12), (0.2, HIP + 0.14, 0.12), trousers)     # the hips
    m.box((-0.22, HIP + 0.12, -0.13), (0.22, SHOULDER + 0.02, 0.13), shirt)  # the chest
    m.box((-0.215, HIP + 0.1, -0.132), (0.215, HIP + 0.15, 0.132), belt)
    if vest:
        m.box((-0.2, HIP + 0.2, -0.15), (0.2, SHOULDER - 0.05, 0.15), vest)
    m.cylinder((0, SHOULDER + 0.06, 0), 0.06, 0.1, palette.SKIN, sides=6)   # the neck
    if skirt:
        m.cylinder((0, HIP - 0.16, 0), 0.2, 0.36, skirt, sides=8, radius_end=0.3 * 0.55)
    return m


def head(hair, helmet=None, long_hair=False, bandana=None):
    m = Mesh()
    base = SHOULDER + 0.2
    m.sphere((0, base, 0), 0.12, palette.SKIN, rings=4, sides=8, squash=(0.9, 1.1, 1.0))
    m.box((-0.065, base + 0.015, 0.095), (-0.025, base + 0.05, 0.128), palette.CHARCOAL)  # the eyes
    m.box((0.025, base + 0.015, 0.095), (0.065, base + 0.05, 0.128), palette.CHARCOAL)
    m.box((-0.04, base - 0.07, 0.09), (0.04, base - 0.05, 0.122), palette.SKIN_DARK)       # the mouth
    m.box((-0.012, base - 0.03, 0.105), (0.012, base + 0.02, 0.13), palette.SKIN_DARK)  # the nose
    if helmet:
        m.sphere((0, base + 0.05, 0), 0.15, helmet, rings=3, sides=9, squash=(1.0, 0.75, 1.05))
        m.cylinder((0, base + 0.04, 0), 0.165, 0.025, helmet, sides=9)   # the brim
    else:
        m.sphere((0, base + 0.06, -0.01), 0.125, hair, rings=3, sides=8, squash=(0.95, 0.7, 1.0))
        if long_hair:
            m.box((-0.12, base - 0.2, -0.13), (0.12, base + 0.06, -0.04), hair)
    if bandana:
        m.box((-0.13, base - 0.08, 0.02), (0.13, base - 0.0, 0.125), bandana)  # over the mouth
    return m


def arm(sleeve, hand=palette.SKIN, short=False):
    m = Mesh()
    cut = 0.22 if short else 0.5
    m.box((-0.055, -cut, -0.055), (0.055, 0.04, 0.055), sleeve)
    m.box((-0.045, -ARM + 0.1, -0.045), (0.045, -cut, 0.045), hand)
    m.box((-0.05, -ARM, -0.045), (0.05, -ARM + 0.1, 0.055), hand)
    return m


def leg(trousers, shoe, bare_from=None):
    m = Mesh()
    low = -LEG + 0.08
    if bare_from is None:
        m.box((-0.075, low, -0.075), (0.075, 0.04, 0.075), trousers)
    else:
        m.box((-0.075, -bare_from, -0.075), (0.075, 0.04, 0.075), trousers)
        m.box((-0.055, low, -0.055), (0.055, -bare_from, 0.055), palette.SKIN)
    m.box((-0.075, -LEG, -0.08), (0.075, low, 0.15), shoe)
    return m


KINDS = {
    "Man": dict(torso=lambda: torso(palette.CLOTH_BLUE, palette.DENIM),
                head=lambda: head(palette.HAIR),
                arm=lambda: arm(palette.CLOTH_BLUE, short=True),
                leg=lambda: leg(palette.DENIM, palette.LEATHER)),
    "Woman": dict(torso=lambda: torso(palette.CLOTH, palette.CLOTH_RED, skirt=palette.CLOTH_RED, belt=palette.CLOTH_RED),
                  head=lambda: head(palette.HAIR_FAIR, long_hair=True),
                  arm=lambda: arm(palette.CLOTH, short=True),
                  leg=lambda: leg(palette.SKIN, palette.CLOTH_RED, bare_from=0.0)),
    "Soldier": dict(torso=lambda: torso(palette.UNIFORM, palette.UNIFORM, belt=palette.BOOT, vest=palette.UNIFORM_DARK),
                    head=lambda: head(palette.HAIR, helmet=palette.UNIFORM_DARK),
                    arm=lambda: arm(palette.UNIFORM),
                    leg=lambda: leg(palette.UNIFORM, palette.BOOT)),
    "Officer": dict(torso=lambda: torso(palette.CLOTH_BLUE, palette.JACKET_BLACK, belt=palette.BOOT, vest=palette.DENIM),
                    head=lambda: head(palette.HAIR, helmet=palette.JACKET_BLACK),
                    arm=lambda: arm(palette.CLOTH_BLUE),
                    leg=lambda: leg(palette.JACKET_BLACK, palette.BOOT)),
    "Gunman": dict(torso=lambda: torso(palette.JACKET_BLACK, palette.DENIM),
                   head=lambda: head(palette.HAIR, bandana=palette.CLOTH_RED),
                   arm=lambda: arm(palette.JACKET_BLACK, hand=palette.SKIN_DARK),
                   leg=lambda: leg(palette.DENIM, palette.BOOT)),
}


def hut(width, depth, wall=palette.WOOD, roof=palette.THATCH):
    """A hut of planks under a thatched ridge roof, its door on +z."""
    m = Mesh()
    h, w, d = 2.4, width / 2, depth / 2
    m.box((-w, 0, -d), (w, h, d), wall)
    m.box((-w - 0.05, -0.3, -d - 0.05), (w + 0.05, 0.15, d + 0.05), palette.STONE_DARK)   # the footing
    m.box((-0.5, 0.15, d), (0.5, 1.95, d + 0.04), palette.WOOD_DARK)                     # the door
    for x in (-w * 0.6, w * 0.6):
        m.box((x - 0.35, 1.1, d), (x + 0.35, 1.7, d + 0.03), palette.GLASS)              # the windows
    ridge = h + width * 0.45
    over = 0.35
    for side in (-1, 1):
        a = (side * (w + over), h - 0.2, -d - over)
        b = (side * (w + over), h - 0.2, d + over)
        c = (0, ridge, d + over)
        e = (0, ridge, -d - over)
        m.quad(a, b, c, e, roof if side < 0 else palette.THATCH_DARK, (side, 1, 0))
    for z, sign in ((-d, -1), (d, 1)):
        m.tri((-w, h, z), (w, h, z), (0, ridge - 0.2, z), wall, (0, 0, sign))
    return m


def well():
    m = Mesh()
    m.cylinder((0, 0.4, 0), 0.8, 0.8, palette.STONE, sides=10)
    m.cylinder((0, 0.79, 0), 0.62, 0.03, palette.WATER, sides=10)
    for x in (-0.75, 0.75):
        m.box((x - 0.06, 0.8, -0.06), (x + 0.06, 2.0, 0.06), palette.WOOD_DARK)
    m.box((-0.9, 2.0, -0.5), (0.9, 2.1, 0.5), palette.THATCH)
    return m


def blood():
    """A dark splash that lies on the ground."""
    m = Mesh()
    for k, (x, z, r) in enumerate(((0, 0, 0.45), (0.42, 0.2, 0.18), (-0.3, 0.36, 0.14), (0.1, -0.44, 0.16))):
        pts = [(x + r * math.cos(2 * math.pi * s / 9), 0.02 + 0.001 * k, z + r * math.sin(2 * math.pi * s / 9))
               for s in range(9)]
        m.polygon(pts, palette.BLOOD, (0, 1, 0))
    return m


MODELS = {}
for _kind, _parts in KINDS.items():
    for _part, _make in _parts.items():
        MODELS[f"{_kind}{_part.capitalize()}"] = _make
MODELS.update({"Hut": lambda: hut(4.0, 3.4), "HutLong": lambda: hut(3.6, 6.0, wall=palette.WOOD_LIGHT),
               "Well": well, "Blood": blood})
