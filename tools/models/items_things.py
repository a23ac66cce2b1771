"""Things made or washed up: bottles, books, clothes, kits, ammunition, devices.

Each rests on y = 0 with its middle over the origin, at its real size in metres.
"""
import math

import palette
from meshkit import Mesh


def slab(m, points, y0, y1, color, side_color=None):
    """A flat piece of a convex outline (x, z points) from y0 up to y1: cloth, leather, paper."""
    side = side_color or color
    top = [(x, y1, z) for x, z in points]
    bottom = [(x, y0, z) for x, z in points]
    m.polygon(top, color, (0, 1, 0))
    m.polygon(bottom, side, (0, -1, 0))
    cx = sum(p[0] for p in points) / len(points)
    cz = sum(p[1] for p in points) / len(points)
    for k in range(len(points)):
        a, b = points[k], points[(k + 1) % len(points)]
        out = ((a[0] + b[0]) / 2 - cx, 0, (a[1] + b[1]) / 2 - cz)
        m.quad((a[0], y0, a[1]), (b[0], y0, b[1]), (b[0], y1, b[1]), (a[0], y1, a[1]), side, out)


def cross(m, y, arm, width, color, height=0.003):
    """A flat cross lying on a lid at height y."""
    m.box((-arm, y, -width), (arm, y + height, width), color)
    m.box((-width, y, -arm), (width, y + height, arm), color)


# -- kits and food -----------------------------------------------------------

def health_pack():
    m = Mesh()
    m.box((-0.15, 0, -0.1), (0.15, 0.11, 0.1), palette.PLASTIC_RED)
    m.box((-0.152, 0.07, -0.102), (0.152, 0.08, 0.102), palette.CLOTH_RED)   # the zip round the lid
    cross(m, 0.11, 0.06, 0.018, palette.PLASTIC_WHITE)
    m.box((-0.05, 0.11, -0.012), (0.05, 0.13, 0.012), palette.PLASTIC_BLACK)  # the strap
    return m


def first_aid_kit():
    m = Mesh()
    m.box((-0.16, 0, -0.11), (0.16, 0.14, 0.11), palette.PLASTIC_WHITE)
    m.box((-0.162, 0.1, -0.112), (0.162, 0.108, 0.112), palette.POWDER_GREY)  # the lid's seam
    cross(m, 0.14, 0.065, 0.02, palette.PLASTIC_RED)
    with m.at(offset=(0, 0.07, 0.11), rotation=(-90, 0, 0)):
        cross(m, 0, 0.04, 0.012, palette.PLASTIC_RED)
    m.box((-0.05, 0.14, -0.01), (-0.035, 0.165, 0.01), palette.METAL_DARK)  # handle
    m.box((0.035, 0.14, -0.01), (0.05, 0.165, 0.01), palette.METAL_DARK)
    m.box((-0.05, 0.165, -0.01), (0.05, 0.175, 0.01), palette.METAL_DARK)
    return m


def chocolate():
    m = Mesh()
    m.box((-0.08, 0, -0.04), (0.08, 0.01, 0.04), palette.CHOCOLATE)
    for i in range(3):
        for j in range(2):
            x, z = -0.077 + i * 0.034, -0.037 + j * 0.038
            m.box((x, 0.01, z), (x + 0.03, 0.016, z + 0.034), palette.CHOCOLATE)
    m.box((0.024, -0.0, -0.042), (0.084, 0.02, 0.042), palette.PLASTIC_RED)  # the torn wrapper
    m.box((0.03, 0.0199, -0.042), (0.038, 0.0205, 0.042), palette.PAPER)
    return m


def soda():
    m = Mesh()
    m.cylinder((0, 0.006, 0), 0.028, 0.012, palette.METAL, sides=10, radius_end=0.033)
    m.cylinder((0, 0.065, 0), 0.033, 0.106, palette.PLASTIC_RED, sides=10)
    m.cylinder((0, 0.06, 0), 0.0335, 0.03, palette.PLASTIC_WHITE, sides=10)  # the label's band
    m.cylinder((0, 0.124, 0), 0.033, 0.012, palette.METAL, sides=10, radius_end=0.027, cap_color=palette.STEEL)
    m.box((0.004, 0.13, -0.006), (0.018, 0.132, 0.006), palette.STEEL)  # ring pull
    return m


def _bottle(m, body, cap):
    m.cylinder((0, 0.08, 0), 0.038, 0.16, body, sides=10)
    m.cylinder((0, 0.18, 0), 0.038, 0.04, body, sides=10, radius_end=0.015)
    m.cylinder((0, 0.215, 0), 0.015, 0.03, palette.GLASS, sides=8)
    m.cylinder((0, 0.237, 0), 0.017, 0.016, cap, sides=8)


def water():
    m = Mesh()
    _bottle(m, palette.WATER, palette.CLOTH_BLUE)
    m.cylinder((0, 0.09, 0), 0.0385, 0.06, palette.PLASTIC_WHITE, sides=10)  # label
    return m


def bottle():
    m = Mesh()
    _bottle(m, palette.GLASS, palette.PLASTIC_WHITE)
    return m


def drugs():
    m = Mesh()
    m.cylinder((0, 0.03, 0), 0.024, 0.06, palette.CARROT, sides=10)  # amber pill bottle
    m.cylinder((0, 0.032, 0), 0.0245, 0.03, palette.PLASTIC_WHITE, sides=10)
    m.cylinder((0, 0.068, 0), 0.026, 0.016, palette.PLASTIC_WHITE, sides=10)
    for x, z in ((0.045, 0.01), (0.06, -0.015), (0.038, -0.025)):
        m.sphere((x, 0.004, z), 0.007, palette.PLASTIC_WHITE, rings=3, sides=6, squash=(1, 0.55, 1))
    return m


def heal_potion():
    m = Mesh()
    m.sphere((0, 0.055, 0), 0.055, palette.GLASS, rings=5, sides=10)
    m.sphere((0, 0.05, 0), 0.05, palette.PLASTIC_RED, rings=5, sides=10, squash=(1.02, 0.9, 1.02))
    m.cylinder((0, 0.12, 0), 0.016, 0.04, palette.GLASS, sides=8)
    m.cylinder((0, 0.145, 0), 0.018, 0.02, palette.WOOD_LIGHT, sides=8, cap_color=palette.END_GRAIN)
    return m


# -- paper and small things --------------------------------------------------

def matches():
    m = Mesh()
    brown = palette.CHARCOAL
    m.box((-0.028, 0, -0.018), (0.028, 0.016, 0.018), palette.PLASTIC_RED, colors=[
        brown, brown, palette.PLASTIC_RED, palette.PLASTIC_RED, palette.PLASTIC_RED, palette.PLASTIC_RED])
    m.box((-0.02, 0.0161, -0.01), (0.02, 0.0165, 0.01), palette.PAPER)  # the label
    for k, z in enumerate((-0.006, 0.0, 0.007)):
        x1 = 0.05 + 0.006 * k
        m.box((0.0, 0.005, z - 0.0015), (x1, 0.008, z + 0.0015), palette.WOOD_LIGHT)
        m.box((x1, 0.0045, z - 0.0025), (x1 + 0.006, 0.0085, z + 0.0025), palette.PLASTIC_RED)
    return m


def paper_map():
    m = Mesh()
    w, d = 0.11, 0.08
    m.box((-w, 0, -d), (0, 0.006, d), palette.PAPER)
    with m.at(offset=(0, 0, 0), rotation=(0, 0, 6)):
        m.box((0, 0, -d), (w, 0.006, d), palette.PAPER)   # the other half, its fold lifted
        slab(m, [(0.02, -0.05), (0.09, -0.03), (0.08, 0.05), (0.03, 0.06)], 0.006, 0.0075, palette.LEAF)
    slab(m, [(-0.09, -0.06), (-0.03, -0.06), (-0.02, 0.0), (-0.07, 0.05), (-0.1, 0.0)], 0.006, 0.0075, palette.LEAF)
    slab(m, [(-0.03, 0.02), (0.0, 0.0), (0.0, 0.07), (-0.04, 0.07)], 0.006, 0.0075, palette.WATER)
    m.box((-0.06, 0.0075, -0.012), (-0.05, 0.009, -0.002), palette.PLASTIC_RED)  # the X on it
    return m


def daybook():
    m = Mesh()
    m.box((-0.075, 0, -0.105), (0.075, 0.004, 0.105), palette.LEATHER)
    m.box((-0.071, 0.004, -0.1), (0.072, 0.028, 0.1), palette.PAPER)
    m.box((-0.075, 0.028, -0.105), (0.075, 0.032, 0.105), palette.LEATHER)
    m.box((-0.078, 0, -0.105), (-0.071, 0.032, 0.105), palette.LEATHER)      # spine
    m.box((0.03, 0.0, -0.108), (0.045, 0.033, 0.108), palette.CLOTH_RED)  # the strap round it
    m.box((-0.02, 0.01, 0.1), (-0.01, 0.02, 0.13), palette.CLOTH_RED)        # ribbon
    return m


def newspaper():
    m = Mesh()
    m.box((-0.15, 0, -0.11), (0.15, 0.012, 0.11), palette.PAPER)
    m.box((-0.13, 0.012, 0.055), (0.13, 0.0135, 0.09), palette.PLASTIC_BLACK)    # headline
    m.box((-0.13, 0.012, -0.05), (-0.02, 0.0135, 0.04), palette.POWDER_GREY)      # picture
    for k in range(5):
        z = -0.048 + k * 0.02
        m.box((0.0, 0.012, z), (0.13, 0.013, z + 0.008), palette.POWDER_GREY)     # columns
    m.box((-0.13, 0.012, -0.075), (0.13, 0.013, -0.065), palette.POWDER_GREY)
    return m


def sunglasses():
    m = Mesh()
    for side in (-1, 1):
        with m.at(offset=(side * 0.035, 0.024, 0), scale=(1.2, 1, 1)):
            m.cylinder((0, 0, 0), 0.024, 0.006, palette.PLASTIC_BLACK, axis="z", sides=10,
                       cap_color=palette.PLASTIC_BLACK)
        m.box((side * 0.068, 0.026, -0.004), (side * 0.064, 0.032, 0.004), palette.METAL_DARK)  # hinge
        with m.at(offset=(side * 0.066, 0.03, 0), rotation=(0, side * 80, 0)):
            m.box((-0.0015, -0.004, -0.11), (0.0015, 0.002, 0.0), palette.METAL_DARK)        # arm folded in
    m.box((-0.012, 0.036, -0.003), (0.012, 0.042, 0.003), palette.METAL_DARK)  # bridge
    with m.at(offset=(0, 0, -0.012)):
        m.box((-0.075, 0, -0.002), (0.075, 0.004, 0.002), palette.METAL_DARK)  # the arms' ends on the ground
    return m


def hourglass():
    m = Mesh()
    for y in (0.0, 0.19):
        m.cylinder((0, y + 0.006, 0), 0.06, 0.012, palette.WOOD, sides=8, cap_color=palette.WOOD_DARK)
    for k in range(3):
        a = 2 * math.pi * k / 3 + 0.5
        m.cylinder((0.048 * math.cos(a), 0.1, 0.048 * math.sin(a)), 0.006, 0.18, palette.WOOD_DARK, sides=5)
    m.cylinder((0, 0.056, 0), 0.04, 0.088, palette.GLASS, sides=10, radius_end=0.006)
    m.cylinder((0, 0.144, 0), 0.006, 0.088, palette.GLASS, sides=10, radius_end=0.04)
    m.cylinder((0, 0.03, 0), 0.039, 0.035, palette.STRAW, sides=10, radius_end=0.025)  # sand run down
    m.cylinder((0, 0.17, 0), 0.024, 0.025, palette.STRAW, sides=10, radius_end=0.038)  # sand still above
    return m


# -- devices -----------------------------------------------------------------

def flashlight():
    m = Mesh()
    r = 0.03
    m.cylinder((-0.03, r, 0), 0.02, 0.14, palette.PLASTIC_BLACK, axis="x", sides=8)
    m.cylinder((0.06, r, 0), 0.021, 0.04, palette.PLASTIC_BLACK, axis="x", sides=8, radius_end=r)
    m.cylinder((0.095, r, 0), r, 0.03, palette.METAL, axis="x", sides=8, cap_color=palette.FRUIT_YELLOW)  # lens
    m.box((0.0, r + 0.017, -0.006), (0.02, r + 0.024, 0.006), palette.PLASTIC_RED)  # switch
    m.box((-0.1, r - 0.02, -0.021), (-0.094, r + 0.02, 0.021), palette.METAL_DARK)  # tail cap
    return m


def radio():
    m = Mesh()
    m.box((-0.11, 0, -0.035), (0.11, 0.13, 0.035), palette.METAL_DARK)
    m.cylinder((-0.045, 0.062, -0.037), 0.042, 0.004, palette.PLASTIC_BLACK, axis="z", sides=10)  # speaker
    for y in (0.045, 0.062, 0.079):
        m.box((-0.08, y - 0.002, -0.041), (-0.01, y + 0.002, -0.038), palette.METAL)          # grille
    m.box((0.02, 0.08, -0.038), (0.095, 0.11, -0.035), palette.PAPER)                         # dial window
    m.box((0.05, 0.082, -0.039), (0.053, 0.108, -0.037), palette.PLASTIC_RED)                 # needle
    for x in (0.04, 0.075):
        m.cylinder((x, 0.045, -0.04), 0.012, 0.01, palette.PLASTIC_WHITE, axis="z", sides=8)  # knobs
    m.box((-0.07, 0.13, -0.01), (-0.06, 0.16, 0.01), palette.PLASTIC_BLACK)                   # handle
    m.box((0.06, 0.13, -0.01), (0.07, 0.16, 0.01), palette.PLASTIC_BLACK)
    m.box((-0.07, 0.16, -0.01), (0.07, 0.17, 0.01), palette.PLASTIC_BLACK)
    with m.at(offset=(0.095, 0.13, 0.02), rotation=(0, 0, -25)):
        m.cylinder((0, 0.12, 0), 0.003, 0.24, palette.STEEL, sides=5)                        # aerial
    return m


def air_tank():
    m = Mesh()
    r = 0.085
    c = r + 0.003  # the straps stand proud of the tank
    m.cylinder((0, c, 0), r, 0.5, palette.FRUIT_YELLOW, axis="x", sides=10)
    m.cylinder((0.27, c, 0), r, 0.04, palette.FRUIT_YELLOW, axis="x", sides=10, radius_end=0.05)
    m.cylinder((-0.27, c, 0), r, 0.04, palette.FRUIT_YELLOW, axis="x", sides=10, radius_end=0.06)
    m.cylinder((0.31, c, 0), 0.02, 0.04, palette.STEEL, axis="x", sides=8)      # neck
    m.box((0.32, c - 0.025, -0.025), (0.37, c + 0.025, 0.025), palette.METAL)    # valve
    m.cylinder((0.345, c + 0.04, 0), 0.022, 0.012, palette.PLASTIC_BLACK, sides=8)  # its knob
    for x in (-0.12, 0.12):
        m.cylinder((x, c, 0), r + 0.003, 0.04, palette.PLASTIC_BLACK, axis="x", sides=10)  # straps
    return m


def oil():
    m = Mesh()
    m.cylinder((0, 0.045, 0), 0.05, 0.09, palette.BRASS, sides=10)
    m.cone((0, 0.12, 0), 0.05, 0.06, palette.BRASS, sides=10)
    m.cylinder((0, 0.09, 0), 0.0505, 0.01, palette.METAL_DARK, sides=10)   # the rim of the body
    with m.at(offset=(0.0, 0.14, 0), rotation=(0, 0, -50)):
        m.cylinder((0, 0.06, 0), 0.006, 0.12, palette.METAL, sides=6, radius_end=0.003)  # spout
    with m.at(offset=(-0.05, 0.07, 0)):
        m.box((-0.03, -0.004, -0.006), (0.0, 0.004, 0.006), palette.METAL_DARK)   # handle
        m.box((-0.03, -0.004, -0.006), (-0.022, 0.06, 0.006), palette.METAL_DARK)
        m.box((-0.03, 0.052, -0.006), (0.02, 0.06, 0.006), palette.METAL_DARK)
    return m


# -- cloth and leather -------------------------------------------------------

def cloth():
    """A length of cloth folded three times: rounded folds, a woven band across it."""
    m = Mesh()
    t = 0.016
    for k in range(3):
        y = k * t
        side = 1 if k % 2 == 0 else -1
        m.box((-0.11, y, -0.09), (0.11, y + t, 0.09), palette.CLOTH)
        m.cylinder((side * 0.11, y + t, 0), t * 0.999, 0.18, palette.CLOTH, axis="z", sides=6)  # the fold
        m.box((-0.11, max(y - 0.0005, 0), -0.06), (0.11, y + t + 0.0005, -0.035), palette.CLOTH_RED)
    with m.at(offset=(-0.11, 3 * t, 0), rotation=(0, 0, -25)):
        m.box((-0.06, -0.003, -0.09), (0.0, 0.003, 0.09), palette.CLOTH)   # the loose end hanging off
    return m


def leather():
    m = Mesh()
    outline = [(-0.16, -0.05), (-0.1, -0.12), (0.06, -0.13), (0.16, -0.06), (0.17, 0.06),
               (0.08, 0.12), (-0.1, 0.11), (-0.17, 0.04)]
    slab(m, outline, 0, 0.008, palette.LEATHER, palette.HIDE)
    m.cylinder((-0.12, 0.026, 0), 0.022, 0.2, palette.LEATHER, axis="z", sides=8, cap_color=palette.HIDE)  # rolled edge
    m.box((-0.15, 0.0, 0.03), (-0.09, 0.05, 0.045), palette.ROPE)  # the tie
    return m


def shirt():
    m = Mesh()
    body = palette.CLOTH_RED
    slab(m, [(-0.2, -0.3), (0.2, -0.3), (0.2, 0.2), (-0.2, 0.2)], 0, 0.02, body)
    for side in (-1, 1):
        slab(m, [(side * 0.2, 0.2), (side * 0.2, 0.0), (side * 0.36, 0.05), (side * 0.3, 0.24)][::side], 0, 0.018, body)
        slab(m, [(side * 0.06, 0.2), (side * 0.13, 0.2), (side * 0.06, 0.12)][::side], 0.02, 0.026, palette.CLOTH)  # collar
    for z in (-0.05, 0.05):
        m.box((-0.008, 0.02, z - 0.008), (0.008, 0.024, z + 0.008), palette.PLASTIC_WHITE)  # buttons
    return m


def trousers():
    m = Mesh()
    legs = palette.CLOTH_BLUE
    slab(m, [(-0.2, 0.25), (-0.2, 0.1), (0.2, 0.1), (0.2, 0.25)], 0, 0.024, legs)
    m.box((-0.2, 0.024, 0.22), (0.2, 0.028, 0.25), palette.LEATHER)  # belt
    for side in (-1, 1):
        slab(m, [(side * 0.2, 0.1), (side * 0.22, -0.45), (side * 0.04, -0.45), (0.0, 0.1)][::side], 0, 0.022, legs)
    m.box((-0.003, 0.024, 0.02), (0.003, 0.026, 0.1), palette.METAL_DARK)  # the seam
    return m


def boots():
    m = Mesh()
    for side in (-1, 1):
        with m.at(offset=(side * 0.065, 0, 0), rotation=(0, 180 - side * 6, 0)):
            m.box((-0.045, 0, -0.13), (0.045, 0.02, 0.14), palette.PLASTIC_BLACK)     # sole
            m.box((-0.04, 0.02, -0.125), (0.04, 0.07, 0.13), palette.LEATHER)          # foot
            m.box((-0.042, 0.02, -0.128), (0.042, 0.2, -0.03), palette.LEATHER)        # shaft
            m.box((-0.043, 0.17, -0.129), (0.043, 0.19, -0.029), palette.WOOD_DARK)    # the cuff
            m.box((-0.02, 0.07, -0.03), (0.02, 0.072, 0.09), palette.ROPE)             # laces
    return m


def radiation_suit():
    m = Mesh()
    slab(m, [(-0.2, -0.16), (0.2, -0.16), (0.2, 0.16), (-0.2, 0.16)], 0, 0.1, palette.FRUIT_YELLOW, palette.STRAW)
    m.box((-0.201, 0.045, -0.161), (0.201, 0.055, 0.161), palette.STRAW)  # the fold
    m.box((-0.008, 0.1, -0.16), (0.008, 0.103, 0.1), palette.METAL_DARK)  # zip
    for side in (-1, 1):
        m.box((side * 0.17 - 0.035, 0.1, -0.15), (side * 0.17 + 0.035, 0.125, -0.06), palette.PLASTIC_BLACK)  # gloves
    # The mask on top, its visor and filter facing the view.
    m.sphere((0, 0.13, 0.02), 0.07, palette.PLASTIC_BLACK, rings=4, sides=8, squash=(1, 0.5, 1))
    m.cylinder((0, 0.14, 0.08), 0.035, 0.012, palette.GLASS, axis="z", sides=8)
    m.cylinder((0, 0.115, 0.1), 0.022, 0.04, palette.METAL, axis="z", sides=8, cap_color=palette.METAL_DARK)
    return m


# -- ammunition --------------------------------------------------------------

def _round(m, x, z, y, case_len, radius, tip_len, along="y"):
    """One cartridge: a brass case and a grey bullet, standing (y) or lying along z."""
    if along == "y":
        m.cylinder((x, y + case_len / 2, z), radius, case_len, palette.BRASS, sides=6)
        m.cylinder((x, y + case_len + tip_len * 0.3, z), radius * 0.9, tip_len * 0.6, palette.METAL, sides=6,
                   radius_end=radius * 0.6)
    else:
        m.cylinder((x, y, z - case_len / 2), radius, case_len, palette.BRASS, axis="z", sides=6)
        m.cone((x, y, z + tip_len / 2), radius * 0.9, tip_len, palette.METAL, axis="z", sides=6)


def pistol_bullets():
    m = Mesh()
    m.box((-0.05, 0, -0.035), (0.05, 0.03, 0.035), palette.POUCH)  # the box, open
    with m.at(offset=(0, 0.03, -0.035), rotation=(-110, 0, 0)):
        m.box((-0.05, 0, 0), (0.05, 0.003, 0.07), palette.POUCH)   # lid
    m.box((-0.051, 0.008, -0.036), (0.051, 0.018, 0.036), palette.PLASTIC_RED)  # the band round it
    for i in range(3):
        for j in range(2):
            _round(m, -0.03 + i * 0.03, -0.014 + j * 0.03, 0.012, 0.021, 0.0055, 0.011)
    return m


def rifle_bullets():
    m = Mesh()
    m.box((-0.035, 0, -0.035), (0.035, 0.004, -0.026), palette.METAL_DARK)  # the clip's back
    for k in range(5):
        _round(m, -0.026 + k * 0.013, 0.017, 0.0065, 0.056, 0.0062, 0.022, along="z")
    m.box((-0.035, 0.0, -0.038), (0.035, 0.013, -0.03), palette.METAL_DARK)
    return m


MODELS = {
    "HealthPack": health_pack,
    "FirstAidAdd": first_aid_kit,
    "Chocolate": chocolate,
    "Soda": soda,
    "Water": water,
    "Bottle": bottle,
    "Drugs": drugs,
    "HealPotion": heal_potion,
    "Matches": matches,
    "Map": paper_map,
    "Daybook": daybook,
    "Newspaper": newspaper,
    "Sunglasses": sunglasses,
    "Sandwatches": hourglass,
    "Flashlight": flashlight,
    "Radio": radio,
    "AirTank": air_tank,
    "Oil": oil,
    "Cloth": cloth,
    "Leather": leather,
    "ClothShirt": shirt,
    "ClothPlants": trousers,
    "ClothBoots": boots,
    "AntiRadSuit": radiation_suit,
    "PostolBullet": pistol_bullets,
    "RifleBullet": rifle_bullets,
}
