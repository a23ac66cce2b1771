"""Weapons and tools: what lies on the ground or in the backpack for each weapon kind."""
import palette  # noqa: F401
from meshkit import Mesh  # noqa: F401

MODELS = {}
