#!/bin/bash
# "Past the walkthrough" of docs/level-authoring.md: stage 19 written into a
# copy of the run folder, its guide script packed, and the stage run
# headless by kind 0 down the shaft; stage 20 and its ladder, down and up
# again; then a script with an error and one that does not compile, to show
# how errors over several lines read.
# Prints what the page shows.
# Usage: more.sh BUILD WORK   (BUILD: build/release, or any build folder
# holding tools/ and run/; WORK: a folder it may replace)
set -e
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
work="$2"
if [ ! -d "$build/run/data" ] || [ -z "$work" ]; then
  echo "usage: more.sh BUILD WORK" >&2
  exit 2
fi
archive="$build/tools/ymb-archive/ymb-archive"
sim="$build/tools/ymb-sim/ymb-sim"
run="$work/run"
rm -rf "$work" && mkdir -p "$work"
cp -r "$build/run" "$run"
python3 "$here/make_stage.py" "$run"
"$archive" extract "$run/data/script.dat" "$work/script"
cp "$here/Enemy_s38200.moss" "$work/script/enemy/"
"$archive" pack "$work/script" "$run/data/script.dat" --compress

# Into the stage, right to the shaft, down it into the lower room.
printf '0 *120\n12 *80\n0 *100\n' > "$work/down.txt"
echo "== down the shaft"
"$sim" --data "$run" --stage 19 --buttons "$work/down.txt" 2>/dev/null | grep -v '^[0-9]'

# Where the player enters: the frame and the top of its frame, from the
# digest lines, as it starts to fall during READY.
echo "== the player's entry (frame, top y)"
"$sim" --data "$run" --stage 19 --frames 82 --digest 2>/dev/null | awk 'NR >= 80 && NR <= 82 { print $1, $4 }'

# Stage 20: two rooms, one above the other, and a ladder between them.
# Right onto the ladder's top (the player drops in, down into the lower
# room), then UP at the ladder's foot (caught, climbed, up into the upper
# room and out at the top, and back in while UP alone is held), then UP
# with RIGHT (out at the top and off onto the floor). The lines: the
# frames where the game mode changes, and where the player climbs out.
python3 "$here/ladder_stage.py" "$run"
printf '0 *150\n12 *70\n0 *120\n48 *225\n60 *60\n' > "$work/ladder.txt"
echo "== a ladder into the room above (frame, x, y, game mode)"
"$sim" --data "$run" --stage 20 --buttons "$work/ladder.txt" --digest 2>/dev/null |
  awk '$1 ~ /^[0-9]+$/ {
         if (NR > 1 && ($6 != mode || prevY - $4 >= 16)) print $1, $3, $4, $6
         mode = $6; prevY = $4; last = $1 " " $3 " " $4 " " $6
       }
       END { print last }'

# The guide with a division by zero on its first frame: the error's first
# line carries the frame, the back trace's lines follow it.
sed 's/me.c_scroll_y = true/me.c_scroll_y = 1 \/ 0/' "$here/Enemy_s38200.moss" > "$work/script/enemy/Enemy_s38200.moss"
"$archive" pack "$work/script" "$run/data/script.dat" --compress
echo "== an error over several lines"
"$sim" --data "$run" --stage 19 --frames 111 2>&1 >/dev/null | grep -m1 -A1 'RuntimeError' |
  sed 's/ERROR [0-9-]* [0-9:.]*/ERROR (date and time)/'

# The guide with a slip inside a method: the compile error, at the stage's
# load, tells each problem on a line of its own (the tab that ends each of
# them but the last is left out here).
sed 's/me.c_count = me.c_count + 1/me.c_count: = me.c_count + 1/' "$here/Enemy_s38200.moss" > "$work/script/enemy/Enemy_s38200.moss"
"$archive" pack "$work/script" "$run/data/script.dat" --compress
echo "== a compile error"
"$sim" --data "$run" --stage 19 --frames 2 2>&1 >/dev/null | grep -A2 'CompileError' |
  sed 's/ERROR [0-9-]* [0-9:.]*/ERROR (date and time)/; s/\t$//'
