"""Things made or washed up: bottles, books, clothes, kits, ammunition, devices."""
import palette  # noqa: F401
from meshkit import Mesh  # noqa: F401

MODELS = {}
