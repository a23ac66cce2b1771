"""The player's hands and forearms, as the fists and every held weapon show them."""
import palette  # noqa: F401
from meshkit import Mesh  # noqa: F401

MODELS = {}
