"""The player's hands and forearms, as the fists and every held weapon show them.

Axes as the held models use them: +z along the view, +y up, +x to the right.
The grip hand closes round a handle along y through its origin; a fist has its
knuckles forward; the forearm runs along z, centred, wrist end forward.
"""
import palette
from meshkit import Mesh

FINGER = 0.019   # one finger's width, with a hair's gap to the next
GAP = 0.0025


def _grip_hand(m):
    """A right hand closed round a handle of up to 2 cm radius along y: palm and back
    behind and right of it, four fingers wrapped over the front to the left, the thumb
    folded over the top finger, the heel of the hand running down to the wrist."""
    m.box((-0.03, -0.045, -0.07), (0.042, 0.04, -0.02), palette.SKIN)          # palm and back
    m.box((0.02, -0.045, -0.02), (0.042, 0.04, 0.022), palette.SKIN)            # back beside the handle
    m.box((-0.026, -0.078, -0.082), (0.036, -0.045, -0.03), palette.SKIN_SHADE)  # heel, to the wrist
    for k in range(4):
        y0 = 0.04 - (k + 1) * (FINGER + GAP) + GAP
        y1 = y0 + FINGER
        m.box((-0.03, y0, 0.021), (0.044, y1, 0.043), palette.SKIN)             # over the front
        m.box((-0.042, y0, -0.022), (-0.021, y1, 0.043), palette.SKIN_SHADE)    # curled back on the left
    with m.at(offset=(-0.036, 0.043, -0.012), rotation=(0, -20, 0)):
        m.box((-0.012, -0.011, -0.045), (0.012, 0.011, 0.03), palette.SKIN)     # thumb over the top finger


def hand_grip():
    m = Mesh()
    _grip_hand(m)
    return m


def _fist(m):
    """A right fist, palm down, knuckles forward, the thumb folded under on the left."""
    m.box((-0.042, -0.022, -0.06), (0.042, 0.028, 0.02), palette.SKIN)          # back of the hand
    m.box((-0.032, -0.02, -0.085), (0.034, 0.022, -0.06), palette.SKIN_SHADE)   # wrist
    for k in range(4):
        x0 = -0.042 + k * (FINGER + 2 * GAP) + GAP
        x1 = x0 + FINGER
        m.box((x0, -0.012, 0.02), (x1, 0.03, 0.046), palette.SKIN)              # knuckle row
        m.box((x0, -0.042, -0.012), (x1, -0.012, 0.042), palette.SKIN_SHADE)    # fingers curled under
    m.box((-0.054, -0.035, -0.05), (-0.036, 0.006, 0.006), palette.SKIN)        # thumb's root
    m.box((-0.05, -0.05, -0.004), (-0.004, -0.03, 0.03), palette.SKIN)          # thumb across the fingers


def fist(side):
    m = Mesh()
    with m.at(scale=(side, 1, 1)):
        _fist(m)
    return m


def forearm():
    """Skin from the wrist back to a rolled sleeve with a thick cuff."""
    m = Mesh()
    m.cylinder((0, 0, 0.06), 0.034, 0.22, palette.SKIN, axis="z", sides=8, radius_end=0.028)
    m.cylinder((0, 0, -0.11), 0.046, 0.12, palette.SLEEVE, axis="z", sides=8, radius_end=0.04)
    m.cylinder((0, 0, -0.045), 0.047, 0.03, palette.SLEEVE, axis="z", sides=8, cap_color=palette.CLOTH_BLUE)
    return m


MODELS = {
    "HandGrip": hand_grip,
    "FistRight": lambda: fist(1),
    "FistLeft": lambda: fist(-1),
    "Forearm": forearm,
}
