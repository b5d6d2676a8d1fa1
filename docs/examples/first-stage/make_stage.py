# Writes stage 18 of the walkthrough in docs/level-authoring.md into a run
# folder (the folder player kind 0 reads, plain) and its start-point row.
# Usage: python3 make_stage.py RUN
import struct
import sys

run = sys.argv[1]
W, H = 82, 16             # two rooms side by side and the rock past them
FLOOR = 13                # rows 13 to 15 are floor: its top is y = 416
SPACE, WALL, PIT, STOP = 0, 1, 5, 101
layers = [[0] * (W * H) for _ in range(8)]

def cell(layer, col, row, value):
    layers[layer][row * W + col] = value

def solid(col, row, cols, rows, code, chip):
    for c in range(col, col + cols):
        for r in range(row, row + rows):
            cell(0, c, r, code)
            cell(1, c, r, chip)

# Rock everywhere, then the two rooms carved out of it: the field (columns 1
# to 59, three screens) and the boss room (columns 60 to 79). The field is
# long enough that its enemies' cells lie more than twenty columns behind
# the boss room's view, so none is placed anew there.
solid(0, 0, W, H, WALL, 1)
solid(1, 1, 59, FLOOR - 1, SPACE, 0)
solid(60, 1, 20, FLOOR - 1, SPACE, 0)
# Scroll stops in row 0. The view meets a stop with the 32 pixels just
# beyond its edge, so a view walking right stops with its last column two
# short of the stop: the stop in column 61 holds the field's view on columns
# 40 to 59, the transition moves it one screen on, onto the boss room
# (columns 60 to 79), and the stop in column 81 holds it there. No stop
# stands in columns 59 and 60: it would stop the field's view short.
for col in (61, 81):
    cell(0, col, 0, STOP)
# A pit three cells wide: a fall into it costs a life.
solid(17, FLOOR, 3, H - FLOOR, PIT, 0)
# Objects are placed by their top-left corner: the 32-pixel walker stands on
# the floor from row 12, the 64-pixel hopper from row 11, the 128-pixel boss
# from row 9.
cell(3, 12, 12, 310)      # a built-in walker, facing left
cell(3, 27, 11, 38100)    # the scripted hopper (Enemy_s38100.moss), facing left
cell(3, 74, 9, -38900)    # the scripted boss, made when its room is entered
# The start: the view at the map's top left. The game takes a cell off the
# start y as it reads it, so a view at row 0 is stored as 32.
header = struct.pack('<10i', W, H, 0, 32, 0, 1, 0, 0, 0, 0)  # chip set 1
with open(run + '/data/common/stage/stage018.dat', 'wb') as f:
    f.write(header + b''.join(struct.pack('<%di' % (W * H), *l) for l in layers))
with open(run + '/data/common/stage/stage_point.csv', 'a') as f:
    f.write('18,first,-1,-1,-1,-1,-1,-1,59,-1\n')
