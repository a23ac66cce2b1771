#!/usr/bin/env python3
"""Writes a low-poly mesh for every item kind that has a model here
(assets/meshes/items/<Kind>.json), for the hands (assets/meshes/hands/) and for the
places the catalogue names (assets/meshes/places/, drawn by templates/places/) and
for the people and their settlement (assets/meshes/people/).

Each group module (items_tools, items_nature, items_things, hands, places) has
MODELS = {"<name>": function returning a meshkit.Mesh}. A kind's item template
(assets/templates/items/<Kind>.json) draws its mesh with the lit shader and a
white colour, so the palette's vertex colours are what shows.
Run from the repository root: python3 tools/models/make_item_models.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import hands  # noqa: E402
import items_nature  # noqa: E402
import items_things  # noqa: E402
import items_tools  # noqa: E402
import people  # noqa: E402
import places  # noqa: E402
from meshkit import write_json  # noqa: E402

GROUPS = [("items", items_tools), ("items", items_nature), ("items", items_things), ("hands", hands),
          ("places", places), ("people", people)]


def main():
    seen = {}
    for folder, group in GROUPS:
        for name, make in sorted(group.MODELS.items()):
            if name in seen:
                sys.exit(f"{name} is made by both {seen[name]} and {group.__name__}")
            seen[name] = group.__name__
            write_json(f"assets/meshes/{folder}/{name}.json", make().json())
    print(f"{len(seen)} meshes written")


if __name__ == "__main__":
    main()
