#!/usr/bin/env python3
"""Writes the people's templates in assets/templates/people/: the pedestrians
(Pedestrian, PedestrianWoman), the settlement's soldier (Soldier), the officer a
police car lets out (Officer), the gunman (Gunman), the bodies they leave
(Body<Kind>), their blood marks and death cry, and the settlement's huts and
well. The bodies are the meshes of tools/models/people.py on pivots that the
procedural pose (PersonPose) moves from the animation parameters.

    tools/make_people_templates.py [assets folder]
"""
import json
import os
import sys

WHITE = {"shader": "lit", "_Color": [1, 1, 1, 1], "_Glossiness": 0.1}
HIP, SHOULDER = 0.9, 1.42


def mesh(name, path, pos=(0, 0, 0), rot=None, children=None, draw=None):
    o = {"name": name, "position": list(pos),
         "components": [{"class": "MeshRenderer", "mesh": path, "material": WHITE}]}
    if draw:
        o["components"][0]["drawDistance"] = draw
    if rot:
        o["rotation"] = list(rot)
    if children:
        o["children"] = children
    return o


def pivot(name, pos, children=()):
    return {"name": name, "position": list(pos), "children": list(children)}


def model(kind, held=(), aim=()):
    """The body; `held` hang in the right hand (pointing down at rest, ahead when aiming)."""
    part = f"meshes/people/{kind}%s.json"
    return pivot("Model", (0, 0, 0), [
        mesh("Torso", part % "Torso", draw=90),
        mesh("Head", part % "Head", draw=90),
        pivot("LegL", (-0.1, HIP, 0), [mesh("Leg", part % "Leg", draw=70)]),
        pivot("LegR", (0.1, HIP, 0), [mesh("Leg", part % "Leg", draw=70)]),
        pivot("ArmL", (-0.28, SHOULDER, 0), [mesh("Arm", part % "Arm", draw=70)]),
        pivot("ArmR", (0.28, SHOULDER, 0), [mesh("Arm", part % "Arm", draw=70)] + list(held)),
        pivot("Aim", (0.28, SHOULDER, 0), list(aim)),
    ])


def animator():
    """The parameters the people's controllers set and the pose reads; the states only name what plays."""
    params = [{"name": "WeaponType_int", "type": "int"}, {"name": "Shoot_b", "type": "bool"},
              {"name": "Death_b", "type": "bool"}, {"name": "Speed_f", "type": "float"},
              {"name": "speed", "type": "float"}, {"name": "punch", "type": "trigger"}]
    states = [{"name": "Walking", "length": 1, "loop": True},
              {"name": "run", "length": 1, "loop": True},
              {"name": "Fire_standing", "length": 0.5, "loop": False}]
    return {"class": "Animator", "defaultState": "Walking", "parameters": params, "states": states,
            "anyState": []}


def body_parts(speed):
    return [
        {"class": "PersonPose"},
        animator(),
        {"class": "NavAgent", "radius": 0.35, "height": 1.8, "speed": speed, "acceleration": 20, "angularSpeed": 360},
        {"class": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"class": "BoxCollider", "size": [0.55, 1.8, 0.4], "center": [0, 0.9, 0]},
        {"class": "Player", "isBot": True},
    ]


def shot(seed, seconds=0.14, volume=0.8):
    return {"generate": "noise", "seconds": seconds, "volume": volume, "seed": seed, "name": f"botshot{seed}"}


# (name, item, kind, damage, reach, delay, held mesh)
GUNS = {
    "Pistol": ("Pistol", "Gun", 5, 60, 0.8, "Pistol"),
    "Rifle": ("Rifle", "Gun", 7, 90, 1.2, "Rifle"),
    "Mp5": ("Mp5", "Gun", 4, 60, 0.5, "Mp5"),
    "Ak": ("Ak", "Gun", 5, 80, 0.6, "Ak"),
    "Knife": ("Knife", "Melee", 8, 1.6, 1.0, "Knife"),
}


def weapon(slot, seed):
    item, kind, damage, reach, delay, _ = GUNS[slot]
    return {"name": slot, "position": [0, -0.05, 0.62], "components": [
        {"class": "Weapon", "isBot": True, "hasSound": True, "itemType": item, "weaponType": kind,
         "damage": damage, "attackDistance": reach, "shootDelay": delay, "OFFSET": 0.05,
         "soundFire": shot(seed) if kind == "Gun" else {"generate": "click", "seconds": 0.12, "frequency": 300,
                                                          "volume": 0.6, "seed": seed, "name": f"botswing{seed}"}},
        {"class": "AudioSource", "volume": 0.7}]}


def held(slot):
    return mesh(f"Held{slot}", f"meshes/items/{GUNS[slot][5]}.json", pos=(0, -0.62, 0.04), rot=(90, 0, 0))


def rack(slots, melee=True):
    r = {"class": "WeaponController", "isBot": True, "arm": "@Model/Aim", "weapons": [f"@Model/Aim/{s}" for s in slots]}
    if melee:
        r["meleeTrigger"] = "@MeleeHit"
    return r


MELEE_HIT = {"name": "MeleeHit", "position": [0, 1.1, 0.55], "components": [
    {"class": "BoxCollider", "isTrigger": True, "enabled": False, "size": [0.7, 0.9, 1.0]},
    {"class": "WeaponTrigger", "IsBot": True}]}


def cry(seed):
    return {"name": "DeathCry", "components": [
        {"class": "AudioSource", "playOnCreate": True, "volume": 0.8,
         "clip": {"generate": "tone", "seconds": 0.7, "frequency": 260, "volume": 0.6, "seed": seed, "name": f"cry{seed}"}},
        {"class": "TimedRemoval", "destroyTimer": 2}]}


def pedestrian(name, kind, woman):
    return {"name": name, "tag": "bot", "components": [
        {"class": "Ai_Man"},
        {"class": "Death_man", "woman": woman, "BotRagDoll": f"templates/people/Body{kind}"},
    ] + body_parts(1.2), "children": [model(kind)]}


def soldier(name, kind, keep, seed):
    slots = ["Rifle", "Knife", "Pistol", "Ak"]
    return {"name": name, "tag": "bot", "components": [
        {"class": "BotController", "removeWhenFar": not keep, "weapons": f"@{name}", "animator": f"@{name}",
         "weaponsMesh": [f"@Model/ArmR/Held{s}" for s in slots],
         "BotRagDoll": f"templates/people/Body{kind}", "sndDeath": "templates/people/DeathCry"},
        rack(slots),
    ] + body_parts(3.0), "children": [model(kind, held=[held(s) for s in slots],
                                             aim=[weapon(s, seed + i) for i, s in enumerate(slots)]), MELEE_HIT]}


def gunman(keep, seed):
    slots = ["Pistol", "Rifle", "Mp5", "Ak"]
    return {"name": "Gunman", "tag": "bot", "components": [
        {"class": "ShootingBotController", "removeWhenFar": not keep, "weapons": "@Gunman", "animator": "@Gunman",
         "weaponsMesh": [f"@Model/ArmR/Held{s}" for s in slots], "meshObj": "@Model/Torso",
         "Shaders": [WHITE, {"shader": "lit", "_Color": [0.85, 0.8, 0.75, 1], "_Glossiness": 0.1},
                     {"shader": "lit", "_Color": [0.7, 0.75, 0.9, 1], "_Glossiness": 0.1}],
         "coin": "templates/items/PostolBullet",
         "BotRagDoll": "templates/people/BodyGunman", "sndDeath": "templates/people/DeathCry"},
        rack(slots, melee=False),
    ] + body_parts(3.0), "children": [model("Gunman", held=[held(s) for s in slots],
                                             aim=[weapon(s, seed + i) for i, s in enumerate(slots)])]}


def body(kind):
    """What a person leaves: the same body falling on its back, gone after half a minute."""
    return {"name": f"Body{kind}", "components": [
        {"class": "PersonPose", "dead": True},
        {"class": "TimedRemoval", "destroyTimer": 30}], "children": [model(kind)]}


def blood(name, scale):
    return {"name": name, "components": [{"class": "TimedRemoval", "destroyTimer": 30}], "children": [
        mesh("Mark", "meshes/people/Blood.json", pos=(0, -0.78, 0)) | {"scale": [scale, 1, scale]}]}


def place(name, path, collider):
    size, centre = collider
    return {"name": name, "layer": "Building", "components": [
        {"class": "BoxCollider", "size": size, "center": centre}], "children": [mesh("Model", path, draw=220)]}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "assets"
    out = os.path.join(root, "templates", "people")
    os.makedirs(out, exist_ok=True)
    templates = {
        "Pedestrian": pedestrian("Pedestrian", "Man", False),
        "PedestrianWoman": pedestrian("PedestrianWoman", "Woman", True),
        "Soldier": soldier("Soldier", "Soldier", True, 70),
        "Officer": soldier("Officer", "Officer", False, 80),
        "Gunman": gunman(True, 90),
        "BloodMan": blood("BloodMan", 1.0),
        "BloodWoman": blood("BloodWoman", 0.85),
        "Blood": blood("Blood", 1.2),
        "DeathCry": cry(60),
        "Hut": place("Hut", "meshes/people/Hut.json", ([4.0, 2.4, 3.4], [0, 1.2, 0])),
        "HutLong": place("HutLong", "meshes/people/HutLong.json", ([3.6, 2.4, 6.0], [0, 1.2, 0])),
        "Well": place("Well", "meshes/people/Well.json", ([1.6, 0.8, 1.6], [0, 0.4, 0])),
    }
    for kind in ("Man", "Woman", "Soldier", "Officer", "Gunman"):
        templates[f"Body{kind}"] = body(kind)
    for name, t in templates.items():
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(t, f, indent=1)
            f.write("\n")
    print(f"{len(templates)} templates written to {out}")


if __name__ == "__main__":
    main()
