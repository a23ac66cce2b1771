#!/usr/bin/env python3
"""Starts the game on copies of a real save, each with one random bit flipped, and
counts how each start went: on the last good save, on the damaged file's own
readable state, or on a fresh game.

    tools/flip_save_bits.py --game build/driftwood --save SAVE [--copies 60] [--seed 1] [--no-copy]

--no-copy starts each without its last good save: a damaged file then keeps what
can still be read of it.

SAVE is a save file with its last good copy beside it (SAVE.last-good), as a
run leaves them, e.g. after
    build/driftwood --headless --frames 1200 --input tests/playthrough/newcomer.txt --prefs SAVE
"""
import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

FRAMES = 15  # past the loads of the player's game and the buildings


def start(game, folder, prefs):
    report = os.path.join(folder, "report.json")
    run = subprocess.run([game, "--headless", "--frames", str(FRAMES), "--prefs", prefs, "--report", report],
                         capture_output=True, text=True, timeout=120)
    with open(report) as f:
        return json.load(f), run.stderr


def state(report):
    """What of the player's game a start shows."""
    p = report["player"]
    return (json.dumps(p["inventory"], sort_keys=True), tuple(round(v) for v in p["position"]),
            json.dumps(report.get("buildings"), sort_keys=True), json.dumps(report.get("trees"), sort_keys=True))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True)
    ap.add_argument("--save", required=True)
    ap.add_argument("--copies", type=int, default=60)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--no-copy", action="store_true", help="start without the last good save")
    args = ap.parse_args()
    if not os.path.exists(args.save + ".last-good"):
        sys.exit(f"{args.save}.last-good is missing: make the save with a run that saves")
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="flip-save-")
    try:
        def copy(name, flip=None):
            folder = os.path.join(work, name)
            os.makedirs(folder)
            prefs = os.path.join(folder, "prefs.sqlite")
            shutil.copyfile(args.save, prefs)
            if flip is None or not args.no_copy:
                shutil.copyfile(args.save + ".last-good", prefs + ".last-good")
            if flip is not None:
                with open(prefs, "r+b") as f:
                    f.seek(flip // 8)
                    byte = f.read(1)[0] ^ (1 << (flip % 8))
                    f.seek(flip // 8)
                    f.write(bytes([byte]))
            return folder, prefs

        saved = state(start(args.game, *copy("saved"))[0])
        fresh_folder = os.path.join(work, "fresh")
        os.makedirs(fresh_folder)
        fresh = state(start(args.game, fresh_folder, os.path.join(fresh_folder, "prefs.sqlite"))[0])
        bits = os.path.getsize(args.save) * 8
        counts = {"last good save": 0, "own readable state": 0, "fresh game": 0}
        unchanged = salvaged = 0
        for i in range(args.copies):
            bit = rng.randrange(bits)
            report, log = start(args.game, *copy(f"flip{i}", bit))
            got = state(report)
            if "the last good save" in log:
                kind = "last good save"
            elif got == fresh and got != saved:
                kind = "fresh game"
            else:
                kind = "own readable state"
                unchanged += got == saved
                salvaged += "keys still readable" in log
            counts[kind] += 1
            print(f"bit {bit:8d} (byte {bit // 8:7d}): {kind}{' (as saved)' if got == saved else ''}")
        print(", ".join(f"{n} {k}" for k, n in counts.items()) +
              f" of {args.copies}; of the own-state starts {unchanged} showed the game as saved and {salvaged} "
              "were kept from a damaged file")
        return 1 if counts["fresh game"] else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
