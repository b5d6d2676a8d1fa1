#!/usr/bin/env bash
# Times each Moss program against the same algorithm in Lua 5.4, in one run:
# whole processes, CPU time (user + system, so that other load on the
# machine counts less than in wall time), best of several runs, each less
# the start-up time of an empty program in the same language. Every output
# is checked against the program's .expected file. Prints one table: program, Moss, Lua, ratio.
#   run_moss.sh BUILD   (the build folder, or its bench/ subfolder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
moss=$build/tools/moss/moss
[ -x "$moss" ] || moss=$build/../tools/moss/moss
lua=${LUA:-lua5.4}
runs=${BENCH_RUNS:-5}
programs=(fib method_call binary_trees binary_trees_cycles string fiber property_access closure_counter enemy_frame string_build)

if [ ! -x "$moss" ]; then
  echo "moss benchmarks skipped: no moss command below $build" >&2
  exit 0
fi
if ! command -v "$lua" >/dev/null; then
  echo "moss benchmarks skipped: $lua is not installed" >&2
  exit 0
fi

output=$(mktemp)
trap 'rm -f "$output"' EXIT

# best_seconds COMMAND...: the least CPU time (user + system) of $runs runs,
# in seconds.
best_seconds() {
  local best="" cpu run
  for ((run = 0; run < runs; run++)); do
    cpu=$( { TIMEFORMAT='%3U %3S'; time "$@" >"$output" 2>&1 || true; } 2>&1 | awk '{ printf "%d", ($1 + $2) * 1e6 }')
    if [ -z "$best" ] || [ "$cpu" -lt "$best" ]; then best=$cpu; fi
  done
  awk -v us="$best" 'BEGIN { printf "%.4f", us / 1e6 }'
}

# net_seconds START COMMAND...: best time less the start-up time, or FAIL
# when the last run's output differs from the expected one.
net_seconds() {
  local startup=$1 expected=$2 seconds
  shift 2
  seconds=$(best_seconds "$@")
  if ! cmp -s "$output" "$expected"; then
    echo FAIL
    return
  fi
  awk -v t="$seconds" -v s="$startup" 'BEGIN { d = t - s; if (d < 0.0001) d = 0.0001; printf "%.4f", d }'
}

moss_startup=$(best_seconds "$moss" "$here/empty.moss")
lua_startup=$(best_seconds "$lua" "$here/empty.lua")
printf 'start-up: moss %s s, lua %s s (subtracted below); best of %d runs\n' \
  "$moss_startup" "$lua_startup" "$runs"
printf '%-22s %10s %10s %8s\n' program "moss (s)" "lua (s)" ratio
failed=0
for name in "${programs[@]}"; do
  expected=$here/$name.expected
  moss_time=$(net_seconds "$moss_startup" "$expected" "$moss" "$here/$name.moss")
  if [ "$moss_time" = FAIL ]; then
    echo "$name.moss printed:" >&2
    head -5 "$output" >&2
  fi
  lua_time=$(net_seconds "$lua_startup" "$expected" "$lua" "$here/$name.lua")
  ratio=-
  if [ "$moss_time" != FAIL ] && [ "$lua_time" != FAIL ]; then
    ratio=$(awk -v m="$moss_time" -v l="$lua_time" 'BEGIN { printf "%.2f", m / l }')
  else
    failed=1
  fi
  printf '%-22s %10s %10s %8s\n' "$name" "$moss_time" "$lua_time" "$ratio"
done
exit $failed
