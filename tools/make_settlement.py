#!/usr/bin/env python3
"""Writes assets/templates/people/Settlement.json: the village south of the camp
(some 80 m from the start, in the thinnest wood there, inside the road's loop and
clear of the road), set on the island's heights and between its trees: huts round a well, meeting points ("ManPoint") between them, a trail
of stepping stones toward the camp, the populated zone with its people spawner,
three soldiers and two gunmen near by. World positions: the game scene places
the template at the origin.

    tools/make_settlement.py [assets folder]
"""
import json
import math
import os
import struct
import sys
import zlib

CENTRE = (806.0, 298.0)
CAMP = (812.0, 362.0)


class Heights:
    def __init__(self, root):
        meta = json.load(open(os.path.join(root, "terrain", "island.json")))
        self.n = meta["heightmap"]["resolution"]
        self.size = meta["size"]
        data = open(os.path.join(root, "terrain", meta["heightmap"]["file"]), "rb").read()
        self.h = struct.unpack("<%dH" % (self.n * self.n), data)

    def at(self, x, z):
        fx, fz = x / self.size[0] * (self.n - 1), z / self.size[2] * (self.n - 1)
        j, i = int(fx), int(fz)
        tx, tz = fx - j, fz - i
        g = lambda a, b: self.h[a * self.n + b] / 65535.0 * self.size[1]
        return (g(i, j) * (1 - tx) + g(i, j + 1) * tx) * (1 - tz) + (g(i + 1, j) * (1 - tx) + g(i + 1, j + 1) * tx) * tz

    def lowest(self, x, z, half_w, half_d):
        return min(self.at(x + dx, z + dz) for dx in (-half_w, 0, half_w) for dz in (-half_d, 0, half_d))


def trees(root, near, reach):
    """The island's trees within `reach` of `near`, as (x, z)."""
    data = open(os.path.join(root, "terrain", "island.trees.bin"), "rb").read()
    count = struct.unpack("<I", data[8:12])[0]
    raw = zlib.decompress(data[12:])
    out = []
    for k in range(count):
        x, _, z = struct.unpack("<3H", raw[k * 22:k * 22 + 6])
        x, z = x / 65535.0 * 1000.0, z / 65535.0 * 1000.0
        if math.hypot(x - near[0], z - near[1]) < reach:
            out.append((x, z))
    return out


def clear_spot(x, z, room, wood, ground, flat=0.8):
    """The nearest spot to (x, z), on rings half a metre apart, with no trunk within `room`
    and the ground under it even to `flat` metres."""
    for ring in range(0, 20):
        for s in range(max(1, ring * 6)):
            a = 2 * math.pi * s / max(1, ring * 6)
            px, pz = x + 0.5 * ring * math.cos(a), z + 0.5 * ring * math.sin(a)
            if any(math.hypot(px - tx, pz - tz) < room for tx, tz in wood):
                continue
            hs = [ground.at(px + dx, pz + dz) for dx in (-room * 0.6, room * 0.6) for dz in (-room * 0.6, room * 0.6)]
            if max(hs) - min(hs) <= flat:
                return px, pz
    return x, z


def road_lines(root):
    """The road's centre lines (the clearings of the island's trees in the game scene) and their width."""
    scene = json.load(open(os.path.join(root, "scenes", "game.json")))
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c.get("class") == "IslandTrees":
                for strip in c.get("clearings", []):
                    path = [(p[0], p[2]) for p in strip["path"]]
                    if strip.get("closed"):
                        path.append(path[0])
                    yield path, strip["width"]


def to_segment(p, a, b):
    ax, az = b[0] - a[0], b[1] - a[1]
    t = max(0.0, min(1.0, ((p[0] - a[0]) * ax + (p[1] - a[1]) * az) / (ax * ax + az * az)))
    return math.hypot(p[0] - a[0] - ax * t, p[1] - a[1] - az * t)


def off_road(root, x, z, room):
    return all(to_segment((x, z), a, b) > width / 2 + room
               for path, width in road_lines(root) for a, b in zip(path, path[1:]))


def r(v):
    return round(v, 2)


def facing(x, z, tx, tz):
    """The yaw (degrees) that turns +z from (x, z) toward (tx, tz)."""
    return r(math.degrees(math.atan2(tx - x, tz - z)))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "assets"
    ground = Heights(root)
    cx, cz = CENTRE
    wood = trees(root, CENTRE, 60)
    children = []

    huts = [("HutNorthWest", "Hut", -11, 9, 2.0, 1.7), ("HutNorthEast", "Hut", -4, 14, 2.0, 1.7),
            ("LongHouse", "HutLong", 10, -8, 1.8, 3.0), ("HutSouthWest", "Hut", -13, -9, 2.0, 1.7)]
    for name, kind, dx, dz, hw, hd in huts:
        x, z = clear_spot(cx + dx, cz + dz, max(hw, hd) + 0.8, wood, ground)
        if not off_road(root, x, z, max(hw, hd) + 6):
            sys.exit(f"{name} would stand by the road")
        children.append({"name": name, "template": f"templates/people/{kind}",
                         "position": [r(x), r(ground.lowest(x, z, hw, hd) - 0.05), r(z)],
                         "rotation": [0, facing(x, z, cx, cz), 0]})
    wx, wz = clear_spot(cx, cz, 1.5, wood, ground)
    children.append({"name": "Well", "template": "templates/people/Well",
                     "position": [r(wx), r(ground.lowest(wx, wz, 0.8, 0.8) - 0.05), r(wz)]})

    points = [(0, 5), (-6, 1), (6, 3), (1, -7), (-4, 12), (7, -3), (-8, -3)]
    for k, (dx, dz) in enumerate(points):
        x, z = clear_spot(cx + dx, cz + dz, 1.2, wood, ground, flat=1.5)
        children.append({"name": f"ManPoint{k + 1}", "tag": "ManPoint", "position": [r(x), r(ground.at(x, z)), r(z)]})

    # Stepping stones from the well's yard up toward the camp.
    sx, sz = cx + 2, cz + 8
    steps = int(math.hypot(CAMP[0] - sx, CAMP[1] - sz) / 3.2)
    for k in range(steps):
        t = k / steps
        x = sx + (CAMP[0] - sx) * t + 0.6 * math.sin(k * 1.7)
        z = sz + (CAMP[1] - sz) * t
        children.append({"name": f"PathStone{k + 1}", "position": [r(x), r(ground.at(x, z) + 0.02), r(z)],
                         "rotation": [0, (k * 37) % 180, 0], "scale": [0.9, 0.1, 0.7],
                         "components": [{"class": "MeshRenderer", "mesh": "cube", "drawDistance": 70,
                                         "material": {"shader": "lit", "_Color": [0.6, 0.56, 0.5, 1],
                                                      "_Glossiness": 0.05}}]})

    for name, dx, dz in (("Soldier1", -3, 3), ("Soldier2", 5, 6), ("Soldier3", 2, -9)):
        x, z = cx + dx, cz + dz
        children.append({"name": name, "template": "templates/people/Soldier",
                         "position": [r(x), r(ground.at(x, z)), r(z)], "rotation": [0, facing(x, z, cx, cz), 0]})
    for name, dx, dz in (("Gunman1", -20, -22), ("Gunman2", 8, -26)):
        x, z = cx + dx, cz + dz
        if not off_road(root, x, z, 8):
            sys.exit(f"{name} would stand by the road")
        children.append({"name": name, "template": "templates/people/Gunman",
                         "position": [r(x), r(ground.at(x, z)), r(z)], "rotation": [0, facing(x, z, cx, cz), 0]})
    children.append({"name": "SoldierAdder", "position": [cx, r(ground.at(cx, cz)), cz],
                     "components": [{"class": "BotAdder", "bot": "templates/people/Soldier", "radius": 6}]})

    settlement = {
        "name": "Settlement",
        "position": [cx, r(ground.at(cx, cz)), cz],
        "components": [
            {"class": "Res_Man", "bot": ["templates/people/Pedestrian", "templates/people/PedestrianWoman"],
             "radius": 12, "botMax": 5, "botAddDelay": 3},
            # The populated zone waits for the player's layer (8) alone.
            {"class": "BoxCollider", "isTrigger": True, "triggerLayers": 1 << 8, "size": [80, 40, 80], "center": [0, 5, 0]},
            {"class": "Spawnorenot"},
            {"class": "templatemaster", "bloodman": "templates/people/BloodMan",
             "bloodwoman": "templates/people/BloodWoman", "blood": "templates/people/Blood"},
            {"class": "PeopleWatch"},
        ],
        "children": [],
    }
    # The children stand where the island puts them: their positions are given about the settlement's.
    base = settlement["position"]
    for c in children:
        p = c["position"]
        c["position"] = [r(p[0] - base[0]), r(p[1] - base[1]), r(p[2] - base[2])]
    settlement["children"] = children
    out = os.path.join(root, "templates", "people", "Settlement.json")
    with open(out, "w") as f:
        json.dump(settlement, f, indent=1)
        f.write("\n")
    print(f"{out}: {len(children)} objects")


if __name__ == "__main__":
    main()
