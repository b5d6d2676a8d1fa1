#!/bin/bash
# The walkthrough of docs/level-authoring.md ("Make your first stage"), step
# by step: a copy of the run folder, stage 18 written into it, two scripts
# packed into its script archive, stage 1's music borrowed, and the stage
# cleared headless by kind 0 with clear.txt. Prints what the page shows.
# Usage: walkthrough.sh BUILD WORK   (BUILD: build/release, or any build
# folder holding tools/ and run/; WORK: a folder it may replace)
set -e
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
work="$2"
if [ ! -d "$build/run/data" ] || [ -z "$work" ]; then
  echo "usage: walkthrough.sh BUILD WORK" >&2
  exit 2
fi
archive="$build/tools/ymb-archive/ymb-archive"
sim="$build/tools/ymb-sim/ymb-sim"
stage="$build/tools/ymb-stage/ymb-stage"
run="$work/run"
rm -rf "$work" && mkdir -p "$work"

# 1. A run folder of our own: the next build replaces build/release/run.
cp -r "$build/run" "$run"

# 2. The stage file and its start-point row.
python3 "$here/make_stage.py" "$run"

# 3. The scripts, packed into the archive the game reads them from.
"$archive" extract "$run/data/script.dat" "$work/script"
cp "$here/Enemy_s38100.moss" "$here/Enemy_s38900.moss" "$work/script/enemy/"
cp "$here/Shot_s38901.moss" "$work/script/shot/"
"$archive" pack "$work/script" "$run/data/script.dat" --compress

# 4. A first run: the stage loads, and the outcome names what it did not find.
echo '12 *300' > "$work/walk.txt"
echo "== a first run"
"$sim" --data "$run" --stage 18 --buttons "$work/walk.txt" 2>/dev/null | tail -n 1

# 5. The music it asked for: stage 1's piece under stage 18's name.
"$archive" extract "$run/data/bgm.dat" "$work/bgm"
cp "$work/bgm/stage001.ogg" "$work/bgm/stage018.ogg"
cp "$work/bgm/stage001.ini" "$work/bgm/stage018.ini"
"$archive" pack "$work/bgm" "$run/data/bgm.dat" --compress

# 6. The map where the walker stands: the cell and the tests of a box there.
echo "== the walker's cell"
"$stage" collide "$run/data/common/stage/stage018.dat" 384 384 32 32

# 7. Cleared: the walker shot, the pit jumped, the hopper shot, the boss beaten.
echo "== cleared"
"$sim" --data "$run" --stage 18 --buttons "$here/clear.txt" 2>/dev/null

# 8. Started at the boss room's point: the view stands where the walk in left it.
echo "== at the boss room's start point"
"$sim" --data "$run" --stage 18 --point pb --frames 300 2>/dev/null | grep 'boss:'
