#!/usr/bin/env bash
# Times each Moss program against the same algorithm in Lua 5.4, in one run:
# whole processes, CPU time (user + system, so that other load on the
# machine counts less than in wall time), best of several runs, each less
# the start-up time of an empty program in the same language. Every output
# is checked against the program's .expected file (the Lua run against
# NAME.lua.expected where one exists: Moss Floats are 32-bit and Lua's
# numbers doubles, so a float kernel's counts may differ). Each Moss run is
# followed by its Lua run. Prints one table: program, Moss, Lua, ratio.
# BENCH_RUNS sets the runs (5 by default); BENCH_CPU pins every run to that
# processor (taskset), so that both languages meet the same core and caches.
#   run_moss.sh BUILD   (the build folder, or its bench/ subfolder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
moss=$build/tools/moss/moss
[ -x "$moss" ] || moss=$build/../tools/moss/moss
lua=${LUA:-lua5.4}
runs=${BENCH_RUNS:-5}
pin=()
if [ -n "${BENCH_CPU:-}" ]; then pin=(taskset -c "$BENCH_CPU"); fi
programs=(fib fib_expression method_call method_call_expression binary_trees binary_trees_cycles string fiber property_access closure_counter enemy_frame string_build sieve mandelbrot)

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

# cpu_us COMMAND...: the CPU time (user + system) of one run in microseconds;
# the output is left in $output.
cpu_us() {
  { TIMEFORMAT='%3U %3S'; time "${pin[@]}" "$@" >"$output" 2>&1 || true; } 2>&1 | awk '{ printf "%d", ($1 + $2) * 1e6 }'
}

# best_pair MOSS_FILE LUA_FILE EXPECTED [LUA_EXPECTED]: the least CPU time of
# $runs runs of each, in microseconds, as "moss lua"; either is FAIL when a
# run's output differs from its expected output (EXPECTED, or LUA_EXPECTED
# for Lua when given; none for the empty programs). The two
# languages run in turn, so that a change of load on the machine falls on
# both alike.
best_pair() {
  local moss_best="" lua_best="" cpu run moss_ok=1 lua_ok=1 lua_expected=${4:-$3}
  for ((run = 0; run < runs; run++)); do
    cpu=$(cpu_us "$moss" "$1")
    if [ -z "$moss_best" ] || [ "$cpu" -lt "$moss_best" ]; then moss_best=$cpu; fi
    if [ -n "$3" ] && ! cmp -s "$output" "$3"; then moss_ok=0; cp "$output" "$output.moss"; fi
    cpu=$(cpu_us "$lua" "$2")
    if [ -z "$lua_best" ] || [ "$cpu" -lt "$lua_best" ]; then lua_best=$cpu; fi
    if [ -n "$lua_expected" ] && ! cmp -s "$output" "$lua_expected"; then lua_ok=0; fi
  done
  [ "$moss_ok" = 1 ] || moss_best=FAIL
  [ "$lua_ok" = 1 ] || lua_best=FAIL
  echo "$moss_best $lua_best"
}

# net START_US BEST_US: seconds less the start-up, or FAIL.
net() {
  if [ "$2" = FAIL ]; then echo FAIL; return; fi
  awk -v t="$2" -v s="$1" 'BEGIN { d = (t - s) / 1e6; if (d < 0.0001) d = 0.0001; printf "%.4f", d }'
}

read -r moss_startup lua_startup < <(best_pair "$here/empty.moss" "$here/empty.lua" "")
printf 'start-up: moss %s s, lua %s s (subtracted below); best of %d runs, the two in turn%s; load average %s\n' \
  "$(net 0 "$moss_startup")" "$(net 0 "$lua_startup")" "$runs" "${BENCH_CPU:+, on processor $BENCH_CPU}" \
  "$(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo unknown)"
printf '%-22s %10s %10s %8s\n' program "moss (s)" "lua (s)" ratio
failed=0
for name in "${programs[@]}"; do
  rm -f "$output.moss"
  lua_expected=$here/$name.expected
  [ -f "$here/$name.lua.expected" ] && lua_expected=$here/$name.lua.expected
  read -r moss_best lua_best < <(best_pair "$here/$name.moss" "$here/$name.lua" "$here/$name.expected" "$lua_expected")
  moss_time=$(net "$moss_startup" "$moss_best")
  lua_time=$(net "$lua_startup" "$lua_best")
  if [ "$moss_time" = FAIL ]; then
    echo "$name.moss printed:" >&2
    head -5 "$output.moss" >&2
  fi
  ratio=-
  if [ "$moss_time" != FAIL ] && [ "$lua_time" != FAIL ]; then
    ratio=$(awk -v m="$moss_time" -v l="$lua_time" 'BEGIN { printf "%.2f", m / l }')
  else
    failed=1
  fi
  printf '%-22s %10s %10s %8s\n' "$name" "$moss_time" "$lua_time" "$ratio"
done
rm -f "$output.moss"
exit $failed
