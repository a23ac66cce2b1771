#!/usr/bin/env python3
"""Writes the island's cars: their low-poly meshes (assets/meshes/cars/: a body with
windows, bumpers and lights, a wheel, the police light bar's base and its red and
blue halves) and the car templates the traffic spawner loads (assets/templates/Car/).
Cars face +z, stand on y = 0 and measure about 1.9 x 1.5 x 4.3 m.

    python3 tools/models/vehicles_cars.py        (from the repository root)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import palette as P  # noqa: E402
from meshkit import Mesh, write_json  # noqa: E402

WHEEL_RADIUS = 0.36
WHEELS = {"WheelFL": (-0.82, 1.35), "WheelFR": (0.82, 1.35), "WheelBL": (-0.82, -1.3), "WheelBR": (0.82, -1.3)}
LIGHT_AMBER = (0.98, 0.92, 0.6)


def body(paint, trim, cabin_back=-1.15, cabin_front=0.55, bed=False):
    """The shell: a chassis box, a cabin with glass all round, bumpers, head and tail lights."""
    m = Mesh()
    m.box((-0.9, 0.32, -2.1), (0.9, 0.95, 2.15), paint)               # chassis
    m.box((-0.93, 0.3, -2.18), (0.93, 0.5, -1.95), trim)               # rear bumper
    m.box((-0.93, 0.3, 1.98), (0.93, 0.5, 2.22), trim)                 # front bumper
    m.box((-0.8, 0.95, cabin_back), (0.8, 1.5, cabin_front), paint)    # cabin
    # Windows stand a little proud of the cabin, so they read from every side.
    glass = P.GLASS
    m.box((-0.82, 1.02, cabin_back + 0.15), (-0.79, 1.42, cabin_front - 0.15), glass)  # left
    m.box((0.79, 1.02, cabin_back + 0.15), (0.82, 1.42, cabin_front - 0.15), glass)    # right
    m.box((-0.7, 1.02, cabin_front - 0.01), (0.7, 1.42, cabin_front + 0.02), glass)    # windscreen
    m.box((-0.7, 1.02, cabin_back - 0.02), (0.7, 1.42, cabin_back + 0.01), glass)      # rear window
    if bed:
        m.box((-0.9, 0.95, -2.1), (-0.8, 1.2, cabin_back), paint)     # the load bed's sides
        m.box((0.8, 0.95, -2.1), (0.9, 1.2, cabin_back), paint)
        m.box((-0.9, 0.95, -2.1), (0.9, 1.2, -2.0), paint)
    for x in (-0.62, 0.62):
        m.box((x - 0.2, 0.62, 2.14), (x + 0.2, 0.82, 2.18), LIGHT_AMBER)     # head lights
        m.box((x - 0.18, 0.62, -2.14), (x + 0.18, 0.8, -2.1), P.PLASTIC_RED)  # tail lights
    m.box((-0.35, 0.55, 2.15), (0.35, 0.75, 2.17), trim)               # grille
    return m


def wheel():
    m = Mesh()
    m.cylinder((0, 0, 0), WHEEL_RADIUS, 0.26, P.PLASTIC_BLACK, axis="x", sides=10, cap_color=P.CHARCOAL)
    m.cylinder((0, 0, 0), 0.18, 0.28, P.STEEL, axis="x", sides=6)
    return m


def light_base():
    m = Mesh()
    m.box((-0.55, 0.0, -0.15), (0.55, 0.08, 0.15), P.METAL_DARK)
    m.box((-0.5, 0.08, -0.12), (-0.02, 0.2, 0.12), (0.4, 0.12, 0.12))  # the red half, unlit
    m.box((0.02, 0.08, -0.12), (0.5, 0.2, 0.12), (0.12, 0.16, 0.4))    # the blue half, unlit
    return m


def light_half(color, x0, x1):
    m = Mesh()
    m.box((x0, 0.07, -0.13), (x1, 0.21, 0.13), color)
    return m


MODELS = {
    "SedanBody": lambda: body(P.CLOTH_BLUE, P.METAL_DARK),
    "PickupBody": lambda: body(P.PLASTIC_RED, P.METAL_DARK, cabin_back=-0.35, cabin_front=0.75, bed=True),
    "PoliceBody": lambda: body(P.PLASTIC_WHITE, P.PLASTIC_BLACK),
    "Wheel": wheel,
    "LightBar": light_base,
    "LightRed": lambda: light_half((1.0, 0.1, 0.08), -0.52, -0.01),
    "LightBlue": lambda: light_half((0.15, 0.35, 1.0), 0.01, 0.52),
}


def drawn(name, mesh, pos=(0, 0, 0), active=True):
    o = {"name": name, "position": list(pos),
         "components": [{"class": "MeshRenderer", "mesh": f"meshes/cars/{mesh}.json",
                         "material": {"shader": "lit", "_Color": [1, 1, 1, 1], "_Glossiness": 0.35}}]}
    if not active:
        o["active"] = False
    return o


def car(name, body_mesh, cop=False):
    model = [drawn("Body", body_mesh)]
    model += [drawn(w, "Wheel", (x, WHEEL_RADIUS, z)) for w, (x, z) in WHEELS.items()]
    car_part = {"class": "Car", "cop": cop, "wheels": [f"@Model/{w}" for w in WHEELS], "wheelRadius": WHEEL_RADIUS,
                "engineVolume": 0.3, "hearing": 45}
    children = [{"name": "Model", "children": model},
                # Touching the player, and what pedestrians feel; a little larger than the body.
                # It leaves the ground out (layer 10): a bumper tested against the road's
                # and the terrain's triangles every step would cost more than the car.
                {"name": "Bumper", "components": [{"class": "BoxCollider", "isTrigger": True,
                                                   "triggerLayers": 0xFFFFFFFF & ~(1 << 10),
                                                   "size": [2.1, 1.3, 4.7], "center": [0, 0.85, 0]}]}]
    if cop:
        model.append({"name": "LightBar", "position": [0, 1.5, -0.3], "children": [
            drawn("Base", "LightBar"), drawn("Red", "LightRed", active=False), drawn("Blue", "LightBlue", active=False)]})
        children.append({"name": "Siren", "components": [{"class": "AudioSource", "loop": True, "volume": 0.55, "clip": {
            "generate": "siren", "seconds": 1.6, "frequency": 640, "volume": 0.8, "seed": 71, "name": "siren71"}}]})
        car_part.update({"migalka_sound": "@Siren", "migalka_red": "@Model/LightBar/Red",
                         "migalka_blue": "@Model/LightBar/Blue", "template": "templates/people/Officer"})
    return {
        "name": name,
        "tag": "bot",
        "components": [
            car_part,
            {"class": "Player", "isBot": True, "isCar": True},
            # Kept to the road (its own navigation area); a police car in pursuit leaves it.
            {"class": "NavAgent", "speed": 8, "acceleration": 10, "angularSpeed": 160, "radius": 1.0, "height": 1.6,
             "areaMask": 1 << 4},
            {"class": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"class": "BoxCollider", "size": [1.86, 1.2, 4.3], "center": [0, 0.9, 0]},
            {"class": "AudioSource", "loop": True, "volume": 0.0, "clip": {
                "generate": "hum", "seconds": 2, "frequency": 48, "volume": 0.7, "seed": 70, "name": "hum70"}},
        ],
        "children": children,
    }


TEMPLATES = {"Sedan": ("SedanBody", False), "Pickup": ("PickupBody", False), "Police": ("PoliceBody", True)}


def main():
    for name, make in sorted(MODELS.items()):
        write_json(f"assets/meshes/cars/{name}.json", make().json())
    for name, (mesh, cop) in sorted(TEMPLATES.items()):
        write_json(f"assets/templates/Car/{name}.json", car(name, mesh, cop), indent=1)
    print(f"{len(MODELS)} car meshes and {len(TEMPLATES)} car templates written")


if __name__ == "__main__":
    main()
