# Writes stage 20 of docs/level-authoring.md's "Past the walkthrough" into a
# run folder (the folder player kind 0 reads, plain) and its start-point row:
# one screen wide, two rooms one above the other, joined by a ladder whose
# top cell stands in the upper room's floor. No vertical section: the view
# moves a whole room at a time.
# Usage: python3 ladder_stage.py RUN
import struct
import sys

run = sys.argv[1]
W, H = 20, 32             # one screen wide; two rooms of 16 rows
SPACE, WALL, LADDER, LADDER_TOP = 0, 1, 3, 4
ROCK_CHIP, LADDER_CHIP = 1, 10002   # the chip set's rock and ladder pictures
layers = [[0] * (W * H) for _ in range(8)]

def solid(col, row, cols, rows, code, chip):
    for c in range(col, col + cols):
        for r in range(row, row + rows):
            layers[0][r * W + c] = code
            layers[1][r * W + c] = chip

# Rock, the upper room (rows 1 to 12, its floor rows 13 to 15) and the lower
# room (rows 17 to 28, its floor from row 29).
solid(0, 0, W, H, WALL, ROCK_CHIP)
solid(1, 1, W - 2, 12, SPACE, 0)
solid(1, 17, W - 2, 12, SPACE, 0)
# The ladder in column 14: its top cell in the upper floor's first row, its
# body down through that floor and the lower room to the lower floor.
LADDER_COLUMN = 14
solid(LADDER_COLUMN, 13, 1, 1, LADDER_TOP, LADDER_CHIP)
solid(LADDER_COLUMN, 14, 1, 29 - 14, LADDER, LADDER_CHIP)

header = struct.pack('<10i', W, H, 0, 32, 0, 1, 0, 0, 0, 0)  # the upper room; chip set 1
with open(run + '/data/common/stage/stage020.dat', 'wb') as f:
    f.write(header + b''.join(struct.pack('<%di' % (W * H), *l) for l in layers))
with open(run + '/data/common/stage/stage_point.csv', 'a') as f:
    f.write('20,ladder,-1,-1,-1,-1,-1,-1,-1,-1\n')
