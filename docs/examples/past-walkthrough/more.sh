#!/bin/bash
# "Past the walkthrough" of docs/level-authoring.md: stage 19 written into a
# copy of the run folder, its guide script packed, and the stage run
# headless by kind 0 down the shaft; then a script with an error, to show
# how a multi-line error reads. Prints what the page shows.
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

# The guide with a division by zero on its first frame: the error's first
# line carries the frame, the back trace's lines follow it.
sed 's/me.c_scroll_y = true/me.c_scroll_y = 1 \/ 0/' "$here/Enemy_s38200.moss" > "$work/script/enemy/Enemy_s38200.moss"
"$archive" pack "$work/script" "$run/data/script.dat" --compress
echo "== an error over several lines"
"$sim" --data "$run" --stage 19 --frames 111 2>&1 >/dev/null | grep -m1 -A1 'RuntimeError' |
  sed 's/ERROR [0-9-]* [0-9:.]*/ERROR (date and time)/'
