"""The island's one palette: every model takes its colours from here, so wood,
stone, metal and cloth look the same on a tool, a building piece and a log."""

# Wood and plants
WOOD = (0.55, 0.38, 0.22)
WOOD_LIGHT = (0.62, 0.45, 0.27)
WOOD_DARK = (0.38, 0.25, 0.13)
BARK = (0.36, 0.25, 0.15)
END_GRAIN = (0.78, 0.62, 0.4)
LEAF = (0.32, 0.58, 0.18)
LEAF_DARK = (0.2, 0.42, 0.12)
STRAW = (0.78, 0.68, 0.38)
THATCH = (0.66, 0.47, 0.22)
THATCH_DARK = (0.52, 0.35, 0.16)
FIBRE = (0.62, 0.66, 0.34)

# Stone and metal
STONE = (0.58, 0.57, 0.54)
STONE_DARK = (0.46, 0.45, 0.43)
FLINT = (0.3, 0.3, 0.33)
IRON = (0.45, 0.46, 0.49)
METAL = (0.55, 0.57, 0.6)
METAL_DARK = (0.3, 0.31, 0.33)
STEEL = (0.74, 0.76, 0.79)
BRASS = (0.78, 0.62, 0.26)
CHARCOAL = (0.12, 0.12, 0.13)

# Cloth, hide and rope
CLOTH = (0.86, 0.82, 0.72)
CLOTH_BLUE = (0.25, 0.4, 0.62)
CLOTH_RED = (0.68, 0.2, 0.16)
HIDE = (0.52, 0.36, 0.24)
LEATHER = (0.42, 0.26, 0.14)
ROPE = (0.72, 0.6, 0.4)
POUCH = (0.6, 0.48, 0.3)

# Food
FRUIT_YELLOW = (0.95, 0.82, 0.2)
FRUIT_RED = (0.72, 0.12, 0.18)
COCONUT = (0.42, 0.28, 0.16)
CARROT = (0.93, 0.48, 0.12)
MEAT_RAW = (0.78, 0.32, 0.3)
MEAT_COOKED = (0.5, 0.28, 0.14)
FAT = (0.92, 0.85, 0.78)
FISH = (0.58, 0.66, 0.74)
CHOCOLATE = (0.36, 0.2, 0.1)
POTATO = (0.7, 0.56, 0.36)

# Man-made
PLASTIC_BLACK = (0.1, 0.1, 0.11)
PLASTIC_RED = (0.78, 0.16, 0.14)
PLASTIC_GREEN = (0.2, 0.42, 0.24)
PLASTIC_WHITE = (0.92, 0.92, 0.9)
PAPER = (0.93, 0.9, 0.82)
GLASS = (0.62, 0.8, 0.82)
WATER = (0.3, 0.55, 0.85)
POWDER_BLACK = (0.16, 0.16, 0.17)
POWDER_GREY = (0.62, 0.62, 0.6)
OLIVE = (0.27, 0.33, 0.18)   # the grenade's body
FLAME = (1.0, 0.55, 0.12)

# People
SKIN = (0.86, 0.64, 0.5)
SKIN_SHADE = (0.74, 0.52, 0.4)
SLEEVE = (0.3, 0.36, 0.46)

# A kind whose model is not made yet: loud on purpose.
# machines: the boat's paint, the army's green and the markings
BOAT_PAINT = (0.9, 0.88, 0.8)
BOAT_STRIPE = (0.22, 0.42, 0.6)
ARMY = (0.34, 0.4, 0.22)
ARMY_DARK = (0.24, 0.28, 0.16)
TRACK = (0.17, 0.17, 0.16)
WARNING_YELLOW = (0.92, 0.74, 0.16)

PLACEHOLDER = (1.0, 0.0, 1.0)

# People (their skin is the hands' SKIN)
SKIN_DARK = (0.55, 0.37, 0.25)
HAIR = (0.2, 0.14, 0.09)
HAIR_FAIR = (0.72, 0.56, 0.3)
DENIM = (0.22, 0.3, 0.45)
UNIFORM = (0.33, 0.38, 0.22)
UNIFORM_DARK = (0.24, 0.28, 0.16)
BOOT = (0.14, 0.12, 0.1)
JACKET_BLACK = (0.16, 0.16, 0.18)
BLOOD = (0.45, 0.04, 0.04)
