#!/usr/bin/env python3
"""Writes first-hour.txt: an hour of play at the camp, as an input file.

The legs of the way in are measured on the game itself (build/driftwood): each
one aims from where the body really stands and is stretched until it lands, so
the file still fits after the camp's things move. The rounds then go there and
back along the same lines, which keeps the body from wandering off.

    tests/playthrough/make_first_hour.py [BUILD_DIR]
"""
import json, math, os, subprocess, sys, tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', '..', 'build')
GAME = os.path.join(BUILD, 'driftwood')
SEED = '4'
RUN = 6.0                 # metres a second, running
TILE1 = (244, 576)        # the backpack's first tile, y from the bottom
PERIOD = 6000             # frames between rounds: fruit grows back in 90 to 100 s
ROUNDS = 36
SLEEPS = (14, 31)         # rounds that end in the bed
# Spots on the ground (x, z): the start, the cargo chest and crate, a turn, the
# bed with the camp crate (K), the palm (T) and the rain barrel (P).
S, C2, C1, W2 = (816.0, 376.0), (829.6, 379.6), (831.0, 383.4), (824.5, 381.5)
K, T, P = (826.0, 383.8), (817.6, 383.2), (818.4, 385.9)
WORK = tempfile.mkdtemp(prefix='driftwood-hour-')


def where(lines, frames):
    """Where the body stands after `frames` of `lines`."""
    script, prefs, report = (os.path.join(WORK, n) for n in ('in.txt', 'p.sqlite', 'r.json'))
    with open(script, 'w') as f:
        f.write('\n'.join(lines) + '\n')
    if os.path.exists(prefs):
        os.remove(prefs)
    env = dict(os.environ, SDL_VIDEODRIVER='offscreen', SDL_AUDIODRIVER='dummy')
    subprocess.run([GAME, '--headless', '--seed', SEED, '--frames', str(frames), '--input', script,
                    '--prefs', prefs, '--report', report], env=env, stderr=subprocess.DEVNULL, check=True)
    with open(report) as f:
        p = json.load(f)['player']['position']
    return p[0], p[2]


def stick(dx, dz):
    """The stick for a ground direction, the body facing north-east."""
    d = math.hypot(dx, dz)
    return (dx - dz) / math.sqrt(2) / d, (dx + dz) / math.sqrt(2) / d


class Script:
    def __init__(self):
        self.f, self.lines = 0, []

    def at(self, text, comment=None):
        if comment:
            self.lines.append('# ' + comment)
        self.lines.append('%d %s' % (self.f, text))

    def press(self, name, after=6):
        self.at('press ' + name)
        self.f += after

    def loot(self, times=1):
        for _ in range(times):
            self.at('button Loot')
            self.f += 12

    def walk(self, to, comment=None, tolerance=0.08):
        """A measured leg; returns its stick and length in frames."""
        here = where(self.lines, self.f)
        dx, dz = to[0] - here[0], to[1] - here[1]
        dist = math.hypot(dx, dz)
        if dist < tolerance:
            return None
        x, y = stick(dx, dz)
        n = max(1, round(dist / RUN * 60))
        for _ in range(6):
            trial = self.lines + (['# ' + comment] if comment else []) + \
                ['%d joystick %.4f %.4f' % (self.f, x, y), '%d joystick 0 0' % (self.f + n)]
            got = where(trial, self.f + n + 6)
            along = ((got[0] - here[0]) * dx + (got[1] - here[1]) * dz) / dist
            if math.hypot(got[0] - to[0], got[1] - to[1]) < tolerance or along <= 0:
                break
            n = max(1, round(n * dist / along))
        self.lines, self.f = trial, self.f + n + 6
        if math.hypot(got[0] - to[0], got[1] - to[1]) > 0.15:
            self.walk(to)
        return n, x, y


def main():
    s = Script()
    s.lines += ['# Sixty minutes on the island from a fresh save: 60 frames a second, run with --seed 4',
                '# (the seed fixes what the cargo by the wreck holds). The body faces north-east all',
                '# along; each leg sets the stick for its direction and lets go at the spot.',
                '# Stations: the camp bed with the camp crate (K), the palm with two coconuts (T),',
                '# the rain barrel with berries and a banana (P), and the cargo by the wreck.',
                '# Written by make_first_hour.py.']
    s.f = 30
    s.press('BtnSkipIntro', 5)
    s.press('BtnCloseTutor', 25)
    for spot, comment in ((C2, 'To the cargo chest by the planks: open it, take all, close.'),
                          (C1, 'To the cargo crate by the mast: the same.')):
        s.walk(spot, comment)
        s.f += 10
        s.loot()
        s.press('BtnTakeAll')
        s.press('BtnCloseBox')
    s.walk(C2, 'Round the bed to its head, by the camp crate: open it, take all.')
    s.walk(W2)
    s.walk(K)
    s.f += 10
    s.loot()
    s.press('BtnTakeAll')
    s.press('BtnCloseBox')
    # The two legs of a round, measured once from the bed.
    start, lines = s.f, list(s.lines)
    to_palm = s.walk(T)
    to_barrel = s.walk(P)
    s.f, s.lines = start, lines
    s.lines += ['# Then every hundred seconds a round: coconuts at the palm, water and fruit at the',
                '# barrel, back the same way to the bed, and four things eaten from the backpack (the',
                '# first tile each time; its centre is %d, %d with y counted from the bottom).' % TILE1,
                '# Fruit grows back about 90 s after it is taken, rain water about 160 s.',
                '# Rounds %d and %d end with a sleep in the bed.' % (SLEEPS[0] + 1, SLEEPS[1] + 1)]
    for i in range(ROUNDS):
        legs = [(to_palm, 3), (to_barrel, 4), ((to_barrel[0], -to_barrel[1], -to_barrel[2]), 0),
                ((to_palm[0], -to_palm[1], -to_palm[2]), 0)]
        for j, ((n, x, y), loots) in enumerate(legs):
            s.at('joystick %.4f %.4f' % (x, y), 'Round %d.' % (i + 1) if j == 0 else None)
            s.f += n
            s.at('joystick 0 0')
            s.f += 6
            s.loot(loots)
        s.at('button Inventory')
        s.f += 6
        for _ in range(4):
            s.at('touch down 0 %d %d' % TILE1)
            s.f += 1
            s.at('touch up 0 %d %d' % TILE1)
            s.f += 3
        s.at('button Inventory')
        s.f += 6
        if i in SLEEPS:
            s.press('BtnSleep', 420)
        s.f = max(s.f + 30, start + (i + 1) * PERIOD)
    end = s.f + 1800
    s.lines.append('# Resting at the camp until an hour of game time has gone by (run it for %d frames).' % end)
    s.at('joystick 0 0')
    with open(os.path.join(HERE, 'first-hour.txt'), 'w') as f:
        f.write('\n'.join(s.lines) + '\n')
    print(end)


if __name__ == '__main__':
    main()
