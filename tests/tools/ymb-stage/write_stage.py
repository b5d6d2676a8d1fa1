#!/usr/bin/env python3
"""Writes a 3 x 2 stage file with struct.pack alone, as an independent check
of the stage reader: usage write_stage.py OUTPUT."""
import struct
import sys

WIDTH, HEIGHT = 3, 2
header = struct.pack("<10i", WIDTH, HEIGHT, 47, 95, 9, 2, 0, 0, 0, 0)
layers = [
    [1, 0, 24, 0, 102, 5],         # attributes: wall, sand, O_ needle, pit
    [10001, 0, 0, 0, 0, -20000],   # back chips, one animated
    [0] * 6,
    [0, 3, 0, -7, 30001, 250],     # an item, a room item, a scripted and a built-in enemy
    [0] * 6,
    [-1, 0, 0, 0, 0, 0],           # a background command
    [0] * 6,
    [0, 0, 4000, 0, 0, 0],         # an event cell
]
body = b"".join(struct.pack("<%di" % (WIDTH * HEIGHT), *layer) for layer in layers)
with open(sys.argv[1], "wb") as out:
    out.write(header + body)
