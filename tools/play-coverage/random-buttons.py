#!/usr/bin/env python3
"""Writes a buttons file of random play for ymb-sim: a player who runs,
jumps and shoots in bursts, now and then changes weapon, and taps OK,
START, CANCEL or PAUSE, so that from the logo the run wanders through the
menus into stages and on. The generator is the script's own (splitmix64),
so a seed gives the same file on every machine and Python.

usage: random-buttons.py SEED FRAMES OUT
"""

import sys

MASK = (1 << 64) - 1


class SplitMix64:
    def __init__(self, seed):
        self.state = seed & MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n

    def chance(self, per_thousand):
        return self.below(1000) < per_thousand


def button(index):
    return 3 << (2 * index)


LEFT, RIGHT, UP, DOWN, JUMP, SHOT, START, PAUSE, WEAPON_L, WEAPON_R, OK, CANCEL = (button(i) for i in range(12))

# Taps a frame, per thousand: menus need OK and START; CANCEL and PAUSE are
# rarer so that a stage, once entered, is mostly played.
TAPS = [(OK, 12), (START, 5), (CANCEL, 2), (PAUSE, 1), (WEAPON_L, 4), (WEAPON_R, 4)]


def frames(seed, count):
    random = SplitMix64(seed)
    out = []
    while len(out) < count:
        # A burst: a direction, held jump and shot, for a few frames to two seconds.
        length = 1 + random.below(120)
        horizontal = [0, LEFT, RIGHT, RIGHT][random.below(4)]
        vertical = [0, 0, 0, 0, UP, DOWN][random.below(6)]
        jump = JUMP if random.chance(350) else 0
        shooting = random.below(3)  # 0 never, 1 held, 2 tapped
        for frame in range(length):
            word = horizontal | vertical | jump
            if shooting == 1 or (shooting == 2 and frame % 8 < 2):
                word |= SHOT
            for tap, per_thousand in TAPS:
                if random.chance(per_thousand):
                    word |= tap
            out.append(word)
    return out[:count]


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    seed, count, path = int(argv[1]), int(argv[2]), argv[3]
    words = frames(seed, count)
    with open(path, "w", encoding="ascii") as stream:
        stream.write(f"# random play, seed {seed}, {count} frames (tools/play-coverage/random-buttons.py)\n")
        run_word, run_length = None, 0
        for word in words + [None]:
            if word == run_word:
                run_length += 1
                continue
            if run_word is not None:
                stream.write(f"{run_word} *{run_length}\n" if run_length > 1 else f"{run_word}\n")
            run_word, run_length = word, 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
