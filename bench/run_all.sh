#!/usr/bin/env bash
# Runs every benchmark program below the given build folder, then any
# side-by-side runner (run_*.sh) of the benchmark folders.
set -euo pipefail
build=${1:?build folder}
here=$(cd "$(dirname "$0")" && pwd)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
find "$build" -type f -name 'bench_*' -perm -u+x | sort | while read -r program; do
  echo "== $(basename "$program")"
  "$program"
done
find "$here" -mindepth 2 -name 'run_*.sh' | sort | while read -r runner; do
  echo "== $runner"
  bash "$runner" "$build"
done
