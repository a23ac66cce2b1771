"""Places that the catalogue names but nobody carries (shown on the map and in
lists): a town's sign, the portal, a cave's mouth. Metres, resting on y = 0."""
import math

import palette
from meshkit import Mesh


def town_sign():
    m = Mesh()
    for x in (-0.55, 0.55):
        m.box((x - 0.05, 0, -0.05), (x + 0.05, 1.5, 0.05), palette.WOOD_DARK)
    m.box((-0.8, 0.85, -0.04), (0.8, 1.4, 0.04), palette.WOOD_LIGHT)     # the board
    m.box((-0.62, 1.05, 0.04), (0.62, 1.2, 0.05), palette.PAPER)        # its painted line
    m.box((-0.85, 1.4, -0.07), (0.85, 1.48, 0.07), palette.WOOD_DARK)   # the cap
    return m


def portal():
    m = Mesh()
    sides, r_out, r_in = 12, 1.2, 0.95
    for s in range(sides):  # a ring of stones standing on edge
        a0, a1 = math.pi * 2 * s / sides, math.pi * 2 * (s + 1) / sides
        mid = (a0 + a1) / 2
        with m.at(offset=(math.cos(mid) * (r_out + r_in) / 2, 1.25 + math.sin(mid) * (r_out + r_in) / 2, 0),
                  rotation=(0, 0, math.degrees(mid))):
            m.box((-(r_out - r_in) / 2, -0.34, -0.18), ((r_out - r_in) / 2, 0.34, 0.18),
                  palette.STONE if s % 2 else palette.STONE_DARK)
    m.cylinder((0, 1.25, 0), r_in, 0.06, palette.WATER, axis="z", sides=sides)  # the shimmer inside
    m.box((-0.9, 0, -0.3), (0.9, 0.12, 0.3), palette.STONE_DARK)              # its footing
    return m


def cave():
    m = Mesh()
    m.sphere((0, 0, 0), 1.4, palette.STONE, rings=4, sides=9, squash=(1.2, 0.9, 0.8))
    with m.at(offset=(0, 0, 0.95)):
        m.box((-0.55, 0, -0.2), (0.55, 0.95, 0.2), palette.CHARCOAL)  # the dark mouth
    m.sphere((0.95, 0.1, 0.4), 0.45, palette.STONE_DARK, rings=3, sides=6)
    return m


MODELS = {"TownSign": town_sign, "Portal": portal, "Cave": cave}
