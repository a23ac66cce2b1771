#!/usr/bin/env python3
"""Writes the animal templates assets/templates/Bots/BotBoar.json, BotWolf.json and
BotFish.json: low-poly bodies from the engine's shapes, the clips "idle", "walk",
"run", "attack" and "death" as tracks of the body's pose, a floating health bar
and made-up sounds.

    tools/make_animal_templates.py [assets folder]
"""
import json
import math
import os
import sys


def lit(rgb, gloss=0.1):
    return {"shader": "lit", "_Color": list(rgb) + [1], "_Glossiness": gloss}


def part(name, mesh, pos, scale, rgb, rot=None, gloss=0.1, children=None):
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"class": "MeshRenderer", "mesh": mesh, "material": lit(rgb, gloss)}]}
    if rot:
        o["rotation"] = rot
    if children:
        o["children"] = children
    return o


def pivot(name, pos, children, rot=None):
    o = {"name": name, "position": pos, "children": children}
    if rot:
        o["rotation"] = rot
    return o


def wave(length, amplitude, phase=0.0, steps=8, offset=0.0):
    """A looping sine as curve keys."""
    return [[round(length * i / steps, 4),
             round(offset + amplitude * math.sin(2 * math.pi * i / steps + phase), 4)] for i in range(steps + 1)]


def track(message, curve):
    return {"message": message, "curve": curve}


def clips(step, stride, run_stride, bob, tail):
    """The five clips: a leg swing in diagonal pairs, the body's bob, the head and the tail;
    only death lays the body on its side (and it never gets up)."""
    run = step * 0.55
    return [
        {"name": "idle", "length": 2.4, "loop": True, "tracks": [
            track("Legs", [[0, 0], [2.4, 0]]), track("Bob", wave(2.4, bob * 0.3)),
            track("Head", [[0, 0], [0.8, 8], [1.6, 0], [2.4, 0]]), track("Tail", wave(2.4, tail * 0.5))]},
        {"name": "walk", "length": step, "loop": True, "tracks": [
            track("Legs", wave(step, stride)), track("Bob", wave(step, bob, steps=8, phase=math.pi / 2)),
            track("Head", wave(step, 3)), track("Tail", wave(step, tail))]},
        {"name": "run", "length": run, "loop": True, "tracks": [
            track("Legs", wave(run, run_stride)), track("Bob", wave(run, bob * 2, phase=math.pi / 2)),
            track("Head", wave(run, 6)), track("Tail", wave(run, tail * 0.5, offset=-15))]},
        {"name": "attack", "length": 0.5, "tracks": [
            track("Legs", [[0, 0], [0.15, -15], [0.5, 0]]), track("Bob", [[0, 0], [0.15, -0.05], [0.5, 0]]),
            track("Head", [[0, 0], [0.12, -25], [0.25, 10], [0.5, 0]]), track("Tail", [[0, 0], [0.5, 0]])],
         "transitions": [{"to": "idle", "atEnd": True}]},
        {"name": "death", "length": 0.9, "tracks": [
            track("Legs", [[0, 0], [0.9, 20]]), track("Bob", [[0, 0], [0.3, 0.05], [0.9, -0.05]]),
            track("Head", [[0, 0], [0.9, 20]]), track("Tail", [[0, 0], [0.9, 0]]),
            track("Fall", [[0, 0], [0.6, 80], [0.9, 90]])]},
    ]


def hp_bar(height):
    """Red and white halves meeting where the health ends: each grows from its outer end."""
    def half(name, side, rgb):
        return pivot(name, [side * 0.5, 0, 0], [
            {"name": "Face", "position": [-side * 0.5, 0, 0],
             "components": [{"class": "MeshRenderer", "mesh": "cube", "drawDistance": 40,
                             "material": {"shader": "unlit", "_Color": list(rgb) + [1]}}]}])
    return {"name": "HPBar", "position": [0, height, 0], "scale": [0.8, 0.08, 0.02],
            "components": [{"class": "BotHPBar", "redBar": "@HPBar/Red", "whiteBar": "@HPBar/White"}],
            "children": [half("Red", -1, [0.85, 0.1, 0.1]), half("White", 1, [0.95, 0.95, 0.95])]}


def sounds(bite, hurt, death, seed):
    return {"soundAttack": bite | {"seed": seed, "name": "bite%d" % seed},
            "soundGetHit": hurt | {"seed": seed + 1, "name": "hurt%d" % seed},
            "soundDeath": death | {"seed": seed + 2, "name": "death%d" % seed}}


def legs(x, y, z_front, z_back, length, thick, rgb, hoof):
    out = []
    for name, lx, lz in (("LegFL", -x, z_front), ("LegFR", x, z_front), ("LegBL", -x, z_back), ("LegBR", x, z_back)):
        out.append(pivot(name, [lx, y, lz], [
            part("Upper", "cylinder", [0, -length * 0.5, 0], [thick, length * 0.5, thick], rgb),
            part("Foot", "cube", [0, -length + 0.03, 0.02], [thick * 1.1, 0.06, thick * 1.3], hoof)]))
    return out


# The box weapons find the animal by stands a little above its back, where a
# swing from eye height reaches.
def land_animal(name, kind, controller, model, body_size, bar_height, clip_set, sound_set, hit_height):
    components = [
        {"class": "AnimalBotController", "type": kind, "attackingPlace": "@Mouth", "meshRenderer": "@Model/Body"}
        | controller | sound_set,
        {"class": "AnimalPose"},
        {"class": "Animator", "defaultState": "walk", "states": clip_set},
        {"class": "NavAgent", "radius": 0.45, "height": body_size[1], "acceleration": 30, "angularSpeed": 360},
        {"class": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"class": "BoxCollider", "size": [body_size[0], hit_height, body_size[2]], "center": [0, hit_height * 0.5, 0]},
        {"class": "AudioSource", "volume": 0.8},
    ]
    return {"name": name, "tag": "Animal", "layer": "Animal", "components": components,
            "children": [model,
                         {"name": "Spine", "position": [0, body_size[1] * 0.8, 0]},
                         {"name": "Mouth", "position": [0, body_size[1] * 0.6, body_size[2] * 0.55]},
                         hp_bar(bar_height)]}


def boar():
    fur, dark, snout, tusk, hoof = [0.27, 0.17, 0.1], [0.17, 0.1, 0.06], [0.46, 0.3, 0.26], [0.95, 0.92, 0.82], [0.1, 0.08, 0.07]
    model = pivot("Model", [0, 0, 0], [
        part("Body", "sphere", [0, 0.62, 0], [0.72, 0.62, 1.25], fur),
        part("Ridge", "cube", [0, 0.93, -0.05], [0.12, 0.1, 0.9], dark, rot=[-4, 0, 0]),
        pivot("Head", [0, 0.62, 0.52], [
            part("Skull", "sphere", [0, 0.02, 0.2], [0.5, 0.46, 0.55], fur),
            part("Snout", "cylinder", [0, -0.06, 0.5], [0.22, 0.1, 0.2], snout, rot=[90, 0, 0]),
            part("Nose", "cylinder", [0, -0.06, 0.6], [0.2, 0.01, 0.18], [0.2, 0.12, 0.1], rot=[90, 0, 0]),
            part("TuskL", "cube", [-0.11, -0.1, 0.5], [0.04, 0.16, 0.04], tusk, rot=[-30, 0, -15], gloss=0.5),
            part("TuskR", "cube", [0.11, -0.1, 0.5], [0.04, 0.16, 0.04], tusk, rot=[-30, 0, 15], gloss=0.5),
            part("EarL", "cube", [-0.17, 0.24, 0.12], [0.1, 0.16, 0.04], dark, rot=[-20, 0, 30]),
            part("EarR", "cube", [0.17, 0.24, 0.12], [0.1, 0.16, 0.04], dark, rot=[-20, 0, -30]),
            part("EyeL", "sphere", [-0.14, 0.1, 0.4], [0.05, 0.05, 0.05], [0.03, 0.02, 0.02], gloss=0.8),
            part("EyeR", "sphere", [0.14, 0.1, 0.4], [0.05, 0.05, 0.05], [0.03, 0.02, 0.02], gloss=0.8)]),
        pivot("Tail", [0, 0.72, -0.6], [part("Tuft", "cylinder", [0, -0.08, -0.05], [0.05, 0.1, 0.05], dark,
                                              rot=[-30, 0, 0])]),
    ] + legs(0.2, 0.42, 0.35, -0.38, 0.4, 0.14, dark, hoof))
    controller = {"healthMax": 30, "damage": 10, "attackTime": 1.2, "distToFollow": 25, "distToAttack": 1.8,
                  "isAggressive": "Calm", "moveSpeed": 1.0}
    return land_animal("BotBoar", "Boar", controller, model, [0.75, 1.0, 1.4], 1.45,
                       clips(0.7, 22, 38, 0.025, 25),
                       sounds({"generate": "noise", "seconds": 0.18, "volume": 0.6},
                              {"generate": "tone", "seconds": 0.25, "frequency": 720, "volume": 0.4},
                              {"generate": "tone", "seconds": 0.7, "frequency": 220, "volume": 0.5}, 30),
                       hit_height=1.3)


def wolf():
    fur, pale, dark, nose = [0.5, 0.5, 0.52], [0.74, 0.73, 0.7], [0.3, 0.3, 0.32], [0.06, 0.06, 0.06]
    model = pivot("Model", [0, 0, 0], [
        part("Body", "capsule", [0, 0.8, 0], [0.42, 0.55, 0.45], fur, rot=[90, 0, 0]),
        part("Belly", "capsule", [0, 0.7, 0.02], [0.34, 0.45, 0.36], pale, rot=[90, 0, 0]),
        part("Ruff", "sphere", [0, 0.9, 0.36], [0.4, 0.44, 0.36], [0.6, 0.6, 0.6]),
        pivot("Head", [0, 1.0, 0.55], [
            part("Skull", "sphere", [0, 0.05, 0.08], [0.34, 0.32, 0.38], fur),
            part("Snout", "cube", [0, -0.03, 0.33], [0.14, 0.12, 0.34], [0.42, 0.42, 0.44], rot=[8, 0, 0]),
            part("Jaw", "cube", [0, -0.1, 0.28], [0.12, 0.05, 0.26], pale),
            part("Nose", "cube", [0, 0.01, 0.5], [0.07, 0.06, 0.05], nose, gloss=0.7),
            part("EarL", "cube", [-0.11, 0.27, 0.0], [0.09, 0.22, 0.04], dark, rot=[0, 0, 14]),
            part("EarR", "cube", [0.11, 0.27, 0.0], [0.09, 0.22, 0.04], dark, rot=[0, 0, -14]),
            part("EyeL", "sphere", [-0.09, 0.1, 0.22], [0.045, 0.04, 0.04], [0.85, 0.7, 0.2], gloss=0.8),
            part("EyeR", "sphere", [0.09, 0.1, 0.22], [0.045, 0.04, 0.04], [0.85, 0.7, 0.2], gloss=0.8)]),
        pivot("Tail", [0, 0.9, -0.52], [part("Brush", "capsule", [0, -0.15, -0.18], [0.14, 0.25, 0.14], fur,
                                              rot=[-40, 0, 0]),
                                         part("Tip", "sphere", [0, -0.33, -0.35], [0.12, 0.14, 0.12], dark)]),
    ] + legs(0.13, 0.62, 0.32, -0.34, 0.6, 0.1, fur, dark))
    controller = {"healthMax": 25, "damage": 14, "attackTime": 1.0, "distToFollow": 40, "distToAttack": 1.9,
                  "isAggressive": "Aggressive", "moveSpeed": 1.3,
                  "isRandomMaterial": True, "materials": [lit(fur), lit([0.36, 0.36, 0.38]), lit([0.6, 0.58, 0.55])]}
    return land_animal("BotWolf", "Wolf", controller, model, [0.55, 1.2, 1.3], 1.6,
                       clips(0.6, 28, 45, 0.02, 12),
                       sounds({"generate": "noise", "seconds": 0.12, "volume": 0.7},
                              {"generate": "tone", "seconds": 0.3, "frequency": 900, "volume": 0.4},
                              {"generate": "tone", "seconds": 0.9, "frequency": 330, "volume": 0.5}, 40),
                       hit_height=1.5)


def fish():
    silver, back, fin = [0.62, 0.7, 0.82], [0.3, 0.42, 0.62], [0.45, 0.55, 0.72]
    model = pivot("Model", [0, 0, 0], [
        part("Body", "sphere", [0, 0, 0], [0.22, 0.34, 0.85], silver, gloss=0.7),
        part("Back", "sphere", [0, 0.06, -0.02], [0.18, 0.26, 0.75], back, gloss=0.6),
        pivot("Head", [0, 0, 0.3], [
            part("EyeL", "sphere", [-0.09, 0.05, 0.05], [0.05, 0.05, 0.05], [0.05, 0.05, 0.05], gloss=0.9),
            part("EyeR", "sphere", [0.09, 0.05, 0.05], [0.05, 0.05, 0.05], [0.05, 0.05, 0.05], gloss=0.9)]),
        part("Dorsal", "cube", [0, 0.2, -0.05], [0.02, 0.15, 0.3], fin, rot=[-20, 0, 0]),
        pivot("Tail", [0, 0, -0.4], [part("Fin", "cube", [0, 0, -0.12], [0.02, 0.32, 0.2], fin, rot=[0, 0, 0])]),
    ])
    swim = [{"name": n, "length": 0.8, "loop": True, "tracks": [track("Tail", wave(0.8, 25))]}
            for n in ("idle", "walk", "run")]
    controller = {"type": "Fish", "healthMax": 5, "damage": 1, "isAggressive": "Weak", "moveSpeed": 0,
                  "farDistance": 180, "lootType": "Fish", "distToFollow": 0}
    return {"name": "BotFish", "tag": "Animal", "layer": "botfish",
            "components": [{"class": "AnimalBotController"} | controller, {"class": "AnimalPose"},
                           {"class": "Animator", "defaultState": "walk", "states": swim},
                           {"class": "botfish", "speed": 1.6},
                           {"class": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"class": "BoxCollider", "size": [0.25, 0.35, 0.9]}],
            "children": [model, {"name": "Spine", "position": [0, 0.05, 0]}]}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    folder = os.path.join(root, "templates", "Bots")
    os.makedirs(folder, exist_ok=True)
    for t in (boar(), wolf(), fish()):
        with open(os.path.join(folder, t["name"] + ".json"), "w") as f:
            json.dump(t, f, indent=1)
            f.write("\n")
        print("wrote", t["name"])


main()
