# Writes stage 19 of docs/level-authoring.md's "Past the walkthrough" into a
# run folder (the folder player kind 0 reads, plain) and its start-point row:
# one screen wide, two rooms stacked in a vertical section, a shaft between
# them, a background command over the upper room and moving platforms in
# the lower one.
# Usage: python3 make_stage.py RUN
import struct
import sys

run = sys.argv[1]
W, H = 20, 32             # one screen wide; two rooms of 16 rows
SPACE, WALL = 0, 1
FALL_MARK = 10000         # the digit of ten-thousands: a fall chip bounds the view
layers = [[0] * (W * H) for _ in range(8)]

def cell(layer, col, row, value):
    layers[layer][row * W + col] = value

def solid(col, row, cols, rows, code, chip):
    for c in range(col, col + cols):
        for r in range(row, row + rows):
            cell(0, c, r, code)
            cell(1, c, r, chip)

# Rock, the upper room (rows 1 to 12, floor from row 13) and the lower room
# (rows 16 to 28, floor from row 29), joined by a shaft three cells wide.
solid(0, 0, W, H, WALL, 1)
solid(1, 1, W - 2, 12, SPACE, 0)
solid(1, 16, W - 2, 13, SPACE, 0)
solid(11, 13, 3, 3, SPACE, 0)
# The section's bounds: fall chips in its top and bottom rows.
for col in range(W):
    cell(0, col, 0, WALL + FALL_MARK)
    cell(0, col, H - 1, WALL + FALL_MARK)

# The upper room's background: picture 3 on the long layer at divisor 4.5
# (R = 45), effect code 201 (snow), in every cell of the room.
command = -(45 * 10_000_000 + 201 * 1_000 + 3)
for col in range(W):
    for row in range(16):
        cell(5, col, row, command)
# The lower room's: picture 3 again, effect code 0 (the room reset: the snow stops).
for col in range(W):
    for row in range(16, H):
        cell(5, col, row, -(45 * 10_000_000 + 3))

# The guide (Enemy_s38200.moss): a 32-pixel scripted enemy on the upper floor.
cell(3, 4, 12, 38200)
# In the lower room, over its floor: a shuttle (F 2) facing right that waits
# 20 frames and runs 40 at 2 pixels a frame (d1 1, d2 2, d3 4), and a
# circling platform (F 5) one cell round at one degree a frame (d2 0, d3 2,
# d4 1), facing 1: forward.
cell(3, 3, 24, 204211)
cell(3, 15, 23, 512021)

header = struct.pack('<10i', W, H, 0, 32, 0, 1, 0, 0, 0, 0)  # chip set 1
with open(run + '/data/common/stage/stage019.dat', 'wb') as f:
    f.write(header + b''.join(struct.pack('<%di' % (W * H), *l) for l in layers))
with open(run + '/data/common/stage/stage_point.csv', 'a') as f:
    f.write('19,past,-1,-1,-1,-1,-1,-1,-1,-1\n')
