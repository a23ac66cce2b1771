#!/usr/bin/env python3
"""Writes the boat, its jetty, the helicopter and the tank: their low-poly meshes
(assets/meshes/machines/<Name>.json, coloured from palette.py) and the templates
that put them together with their bodies, volumes, parts and made-up sounds
(assets/templates/machines/<Name>.json).

Forward is +z and up is +y in every model. The boat's origin is its seat, 0.6 m
over the waterline; the jetty's is the middle of its deck's top at the land end;
the tank's and the helicopter's are on the ground and at the cabin's middle.
Run from the repository root: python3 tools/models/vehicles_air.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import palette  # noqa: E402
from meshkit import Mesh, write_json  # noqa: E402

JETTY_LENGTH = 34.0
PLAYER_LAYERS = 1 << 8  # the guns' wide volumes wait for the player's layer alone
JETTY_WIDTH = 2.4


def two_sided(m, points, outside, inside, outward):
    """A face seen from both sides: a hull is looked into from its seat."""
    m.polygon(points, outside, outward)
    m.polygon(points, inside, tuple(-k for k in outward))


# ---------------------------------------------------------------- the boat

def boat():
    m = Mesh()
    top, bottom, deck = 0.05, -1.0, -0.4  # the deck stays over the waves
    stern, mid, bow, keel_bow = -2.2, 0.7, 2.5, 1.9
    st, sb, mt, mb = 0.8, 0.55, 0.9, 0.6  # half widths: stern top, stern bottom, middle top, middle bottom
    for side in (-1, 1):
        out = (side, 0, 0)
        two_sided(m, [(side * st, top, stern), (side * mt, top, mid), (side * mb, bottom, mid),
                      (side * sb, bottom, stern)], palette.BOAT_PAINT, palette.WOOD_LIGHT, out)
        two_sided(m, [(side * mt, top, mid), (0, top, bow), (0, bottom + 0.1, keel_bow), (side * mb, bottom, mid)],
                  palette.BOAT_PAINT, palette.WOOD_LIGHT, (side, 0, 0.4))
        # The painted stripe along each side, just under the gunwale.
        m.polygon([(side * (st + 0.005), top - 0.05, stern), (side * (mt + 0.005), top - 0.05, mid),
                   (side * (mt - 0.01), top - 0.2, mid), (side * (st - 0.01), top - 0.2, stern)],
                  palette.BOAT_STRIPE, out)
    two_sided(m, [(-sb, bottom, stern), (sb, bottom, stern), (mb, bottom, mid), (-mb, bottom, mid)],
              palette.PLASTIC_RED, palette.WOOD_DARK, (0, -1, 0))
    two_sided(m, [(-mb, bottom, mid), (mb, bottom, mid), (0, bottom + 0.1, keel_bow)],
              palette.PLASTIC_RED, palette.WOOD_DARK, (0, -1, 0.3))
    two_sided(m, [(-st, top, stern), (st, top, stern), (sb, bottom, stern), (-sb, bottom, stern)],
              palette.BOAT_PAINT, palette.WOOD_LIGHT, (0, 0, -1))
    # The deck with its boards, two benches and the gunwale's rail.
    m.polygon([(-0.75, deck, stern + 0.03), (0.75, deck, stern + 0.03), (0.85, deck, mid), (0, deck, bow - 0.35),
               (-0.85, deck, mid)], palette.WOOD_DARK, (0, 1, 0))
    for x in (-0.45, -0.15, 0.15, 0.45):
        m.box((x - 0.1, deck, -2.1), (x + 0.1, deck + 0.02, 0.9 - abs(x)), palette.WOOD)
    for z in (-1.4, 0.5):
        m.box((-0.84, -0.2, z - 0.18), (0.84, -0.13, z + 0.18), palette.WOOD)
    for side in (-1, 1):  # the gunwale's rail: a strip over the top edge, both ways along it
        for (x0, z0), (x1, z1) in (((st, stern), (mt, mid)), ((mt, mid), (0.02, bow))):
            outer = [(side * x0, top + 0.05, z0), (side * x1, top + 0.05, z1)]
            inner = [(side * max(x1 - 0.09, 0.0), top + 0.05, z1 - (0.1 if x1 < 0.1 else 0)),
                     (side * (x0 - 0.09), top + 0.05, z0)]
            two_sided(m, outer + inner, palette.WOOD_DARK, palette.WOOD_DARK, (0, 1, 0))
            two_sided(m, [outer[0], outer[1], (side * x1, top - 0.03, z1), (side * x0, top - 0.03, z0)],
                      palette.WOOD_DARK, palette.WOOD_DARK, (side, 0, 0))
    # The outboard motor on the transom.
    m.box((-0.2, -0.35, -2.65), (0.2, 0.25, -2.2), palette.CHARCOAL)
    m.box((-0.16, 0.25, -2.6), (0.16, 0.32, -2.25), palette.PLASTIC_RED)
    m.cylinder((0, -0.85, -2.45), 0.06, 1.0, palette.METAL_DARK)
    m.box((-0.05, -1.4, -2.6), (0.05, -1.2, -2.3), palette.METAL)
    return m


def jetty():
    m = Mesh()
    half = JETTY_WIDTH / 2
    plank = 0.45
    z = 0.0
    k = 0
    while z < JETTY_LENGTH - 1e-6:
        colour = (palette.WOOD, palette.WOOD_LIGHT, palette.WOOD)[k % 3]
        m.box((-half, -0.12, z + 0.02), (half, 0.0, min(z + plank, JETTY_LENGTH)), colour)
        z += plank
        k += 1
    for x in (-half + 0.25, half - 0.25):  # the stringers under the planks
        m.box((x - 0.1, -0.36, 0), (x + 0.1, -0.12, JETTY_LENGTH), palette.WOOD_DARK)
    post = 0.0
    while post <= JETTY_LENGTH + 1e-6:
        for x in (-half + 0.12, half - 0.12):
            m.cylinder((x, -3.4, min(post, JETTY_LENGTH - 0.15)), 0.15, 7.0, palette.BARK, sides=6)
        post += 4.25
    for x in (-half + 0.05, half - 0.05):  # a low rail on both sides, open at the end
        m.box((x - 0.05, 0.0, 0.4), (x + 0.05, 0.1, JETTY_LENGTH - 0.1), palette.WOOD_DARK)
    return m


# ---------------------------------------------------------------- the helicopter

def heli_body():
    m = Mesh()
    m.sphere((0, 0, 0.6), 1.3, palette.ARMY, rings=5, sides=10, squash=(1.0, 0.95, 1.75))  # the cabin
    m.sphere((0, 0.25, 1.9), 0.95, palette.GLASS, rings=4, sides=8, squash=(0.95, 0.7, 0.8))  # the canopy
    m.box((-0.7, 0.95, -0.6), (0.7, 1.35, 1.0), palette.ARMY_DARK)  # the engine housing
    m.cylinder((0, 1.45, 0.3), 0.18, 0.25, palette.METAL_DARK)  # the mast
    m.cylinder((0, 0.45, -3.6), 0.42, 5.0, palette.ARMY, axis="z", sides=7, radius_end=0.2)  # the tail boom
    m.box((-0.06, 0.45, -6.5), (0.06, 1.9, -5.7), palette.ARMY_DARK)  # the fin
    m.box((-1.1, 0.35, -5.6), (1.1, 0.45, -5.2), palette.ARMY_DARK)  # the tailplane
    for side in (-1, 1):  # the skids
        m.cylinder((side * 1.0, -1.55, 0.5), 0.07, 4.2, palette.METAL_DARK, axis="z", sides=6)
        for z in (-0.5, 1.5):
            m.box((side * 1.0 - 0.04, -1.55, z - 0.04), (side * 0.7 + 0.04, -0.9, z + 0.04), palette.METAL_DARK)
    m.box((-0.45, -1.25, 2.0), (0.45, -1.05, 2.3), palette.CHARCOAL)  # the gun's mount
    m.cylinder((0, -1.15, 2.7), 0.06, 0.9, palette.CHARCOAL, axis="z", sides=6)  # its barrel
    for side in (-1, 1):  # a yellow marking on the doors
        m.box((side * 1.27 - 0.02, -0.1, 0.2), (side * 1.27 + 0.02, 0.3, 0.7), palette.WARNING_YELLOW)
    return m


def rotor(radius, chord, blades):
    m = Mesh()
    m.cylinder((0, 0, 0), 0.22 * chord / 0.3, 0.16, palette.METAL_DARK, sides=8)
    for b in range(blades):
        with m.at(rotation=(0, 360.0 * b / blades, 0)):
            m.box((-chord / 2, -0.03, 0.15), (chord / 2, 0.03, radius), palette.CHARCOAL)
            m.box((-chord / 2, -0.031, radius - 0.4), (chord / 2, 0.031, radius), palette.WARNING_YELLOW)
    return m


# ---------------------------------------------------------------- the tank

def tank_hull():
    m = Mesh()
    m.box((-1.35, 0.55, -3.0), (1.35, 1.45, 3.0), palette.ARMY)  # the hull
    m.polygon([(-1.35, 1.45, 3.0), (1.35, 1.45, 3.0), (1.35, 0.8, 3.5), (-1.35, 0.8, 3.5)], palette.ARMY_DARK,
              (0, 0.6, 1))  # the sloped glacis
    m.polygon([(-1.35, 0.8, 3.5), (1.35, 0.8, 3.5), (1.35, 0.55, 3.0), (-1.35, 0.55, 3.0)], palette.ARMY_DARK,
              (0, -0.5, 1))
    for side in (-1, 1):
        m.polygon([(side * 1.35, 1.45, 3.0), (side * 1.35, 0.8, 3.5), (side * 1.35, 0.55, 3.0)], palette.ARMY_DARK,
                  (side, 0, 0))
        x0, x1 = sorted((side * 1.3, side * 1.85))
        m.box((x0, 0.0, -3.2), (x1, 0.95, 3.2), palette.TRACK)  # the track
        m.box((x0 - 0.02, 0.95, -3.3), (x1 + 0.02, 1.05, 3.3), palette.ARMY_DARK)  # its fender
        for k in range(6):  # the road wheels, showing through the track's side
            z = -2.6 + k * 1.04
            m.cylinder((side * 1.88, 0.45, z), 0.4, 0.06, palette.METAL_DARK, axis="x", sides=8)
            m.cylinder((side * 1.92, 0.45, z), 0.12, 0.04, palette.METAL, axis="x", sides=6)
    m.box((-0.9, 1.45, -2.9), (0.9, 1.6, -1.9), palette.ARMY_DARK)  # the engine deck
    for x in (-1.0, 1.0):  # lights
        m.box((x - 0.12, 1.2, 3.0), (x + 0.12, 1.35, 3.08), palette.PLASTIC_WHITE)
    return m


def tank_turret():
    m = Mesh()
    m.cylinder((0, 0.35, 0), 1.25, 0.7, palette.ARMY, sides=8, radius_end=1.05)
    m.box((-0.7, 0.1, -1.7), (0.7, 0.6, -0.8), palette.ARMY_DARK)  # the bustle
    m.cylinder((0.5, 0.8, -0.3), 0.35, 0.2, palette.ARMY_DARK, sides=7)  # the hatch
    m.box((-0.55, 0.08, 0.95), (0.55, 0.62, 1.35), palette.ARMY_DARK)  # the mantlet
    m.box((-0.9, 0.7, -0.6), (-0.8, 1.5, -0.5), palette.METAL_DARK)  # the aerial's foot
    return m


def tank_barrel():
    m = Mesh()
    m.cylinder((0, 0, 2.0), 0.13, 4.0, palette.ARMY_DARK, axis="z", sides=8)
    m.cylinder((0, 0, 3.9), 0.19, 0.35, palette.METAL_DARK, axis="z", sides=8)  # the muzzle brake
    return m


def round_shot(radius, colour):
    m = Mesh()
    m.sphere((0, 0, 0), radius, colour, rings=3, sides=6, squash=(1, 1, 1.8))
    return m


MODELS = {
    "Boat": boat, "Jetty": jetty, "HeliBody": heli_body,
    "HeliRotor": lambda: rotor(4.6, 0.3, 4), "HeliTailRotor": lambda: rotor(0.8, 0.14, 2),
    "TankHull": tank_hull, "TankTurret": tank_turret, "TankBarrel": tank_barrel,
    "HeliBullet": lambda: round_shot(0.08, palette.BRASS), "TankShell": lambda: round_shot(0.14, palette.METAL_DARK),
}


# ---------------------------------------------------------------- templates

def drawn(name):
    return {"class": "MeshRenderer", "mesh": f"meshes/machines/{name}.json",
            "material": {"shader": "lit", "_Color": [1, 1, 1, 1], "_Glossiness": 0.25}}


def sound(name, recipe, volume=1.0, loop=False):
    return {"name": name, "components": [{"class": "AudioSource", "volume": volume, "loop": loop, "clip": recipe}]}


def projectile(name, radius, energy):
    # Not a player's: a machine's round never knocks a tank loose or downs a helicopter.
    return {"name": name, "components": [
        {"class": "SphereCollider", "radius": radius},
        {"class": "Rigidbody", "mass": 1},
        {"class": "WGranade", "delay": 5.0, "energy": energy, "isBullet": True,
         "postEffect": "templates/combat/Explosion", "explSnd": "templates/combat/ExplosionSound"},
        drawn(name)]}


TEMPLATES = {
    "Boat": {"name": "Boat", "components": [
        {"class": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 200},
        {"class": "BoxCollider", "size": [1.8, 1.0, 4.6], "center": [0, -0.5, 0.1]},
        {"class": "BoxCollider", "size": [3.2, 4.2, 6.6], "center": [0, 0.9, -0.5], "isTrigger": True},
        {"class": "Boat", "speed": 6, "speedRot": 110, "motor": "@Motor"},
        drawn("Boat")],
        "children": [sound("Motor", {"generate": "pulse", "seconds": 1.5, "frequency": 16, "volume": 0.5,
                                      "seed": 41, "name": "boat motor"}, 0.35, loop=True)]},
    "Jetty": {"name": "Jetty", "components": [
        {"class": "BoxCollider", "size": [JETTY_WIDTH, 3.0, JETTY_LENGTH], "center": [0, -1.5, JETTY_LENGTH / 2]},
        drawn("Jetty")]},
    "Helicopter": {"name": "Helicopter", "tag": "Helic", "components": [
        {"class": "Rigidbody", "mass": 1, "useGravity": False, "drag": 0.6, "angularDrag": 4, "freezeRotation": True},
        {"class": "BoxCollider", "size": [2.6, 3.2, 9.2], "center": [0, 0, -1.9]},
        {"class": "SphereCollider", "radius": 3, "isTrigger": True},
        {"class": "helicmove", "seed": 7},
        drawn("HeliBody")],
        "children": [
            {"name": "MainRotor", "position": [0, 1.6, 0.3],
             "components": [drawn("HeliRotor"), {"class": "rotateHelic", "sound": "@RotorSound"}]},
            {"name": "TailRotor", "position": [0.2, 1.2, -6.1], "rotation": [0, 0, 90],
             "components": [drawn("HeliTailRotor"), {"class": "rotateHelic"}]},
            {"name": "Gun", "position": [0, -1.15, 2.3], "components": [
                {"class": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"class": "SphereCollider", "radius": 28, "isTrigger": True, "triggerLayers": PLAYER_LAYERS},
                {"class": "helicfire", "bulletTemplate": "templates/machines/HeliBullet", "firepoint": "@Gun/FirePoint",
                 "shotSound": "@Gun/ShotSound", "seed": 11}],
             "children": [
                 {"name": "FirePoint", "position": [0, 0, 0.9], "rotation": [0, 180, 0]},
                 sound("ShotSound", {"generate": "footstep", "seconds": 0.14, "frequency": 3200, "volume": 0.8,
                                     "seed": 43, "name": "helicopter gun"}, 0.9)]},
            sound("RotorSound", {"generate": "pulse", "seconds": 2, "frequency": 7, "volume": 0.7, "seed": 42,
                                 "name": "rotor"}, 0.0, loop=True)]},
    "Tank": {"name": "Tank", "tag": "tank", "components": [
        {"class": "Rigidbody", "isKinematic": True, "mass": 30, "angularDrag": 2},
        {"class": "BoxCollider", "size": [3.7, 2.7, 6.9], "center": [0, 1.35, 0.1]},
        drawn("TankHull")],
        "children": [
            {"name": "Turret", "position": [0, 1.45, -0.3], "components": [
                {"class": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"class": "SphereCollider", "radius": 30, "isTrigger": True, "triggerLayers": PLAYER_LAYERS},
                {"class": "rotateTurrel"},
                {"class": "fireturrel", "bulletTemplate": "templates/machines/TankShell",
                 "firepoint": "@Turret/Gun/FirePoint", "shotSound": "@Turret/CannonSound",
                 "weaponGranade_force": 1800, "weaponGranade_forceH": 200, "seed": 13},
                drawn("TankTurret")],
             "children": [
                 {"name": "Gun", "position": [0, 0.38, 1.2], "components": [drawn("TankBarrel")],
                  "children": [{"name": "FirePoint", "position": [0, 0, 4.1], "rotation": [0, 180, 0]}]},
                 sound("CannonSound", {"generate": "footstep", "seconds": 0.9, "frequency": 200, "volume": 0.95,
                                       "seed": 44, "name": "cannon"})]}]},
    "HeliBullet": projectile("HeliBullet", 0.1, 4.0),
    "TankShell": projectile("TankShell", 0.15, 8.0),
}


def main():
    for name, make in sorted(MODELS.items()):
        write_json(f"assets/meshes/machines/{name}.json", make().json())
    for name, template in sorted(TEMPLATES.items()):
        write_json(f"assets/templates/machines/{name}.json", template, indent=1)
    print(f"{len(MODELS)} meshes and {len(TEMPLATES)} templates written")


if __name__ == "__main__":
    main()
