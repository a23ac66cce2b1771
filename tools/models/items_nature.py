"""What the island gives: food, wood, stone, fibre, hide, seeds, powders."""
import palette  # noqa: F401
from meshkit import Mesh  # noqa: F401

MODELS = {}
