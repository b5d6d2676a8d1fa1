#!/usr/bin/env bash
# Counts the machine instructions each Moss program and its Lua 5.4 twin
# execute, with valgrind's callgrind: unlike times, the counts stay the same
# on a loaded machine. Start-up (the empty program) is subtracted. Slow: each
# program runs about fifty times slower under valgrind.
#   count_instructions.sh BUILD [PROGRAM...]   (default: every program)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
shift
moss=$build/tools/moss/moss
[ -x "$moss" ] || moss=$build/../tools/moss/moss
lua=${LUA:-lua5.4}
if [ $# -gt 0 ]; then programs=("$@"); else
  programs=(fib fib_expression method_call method_call_expression binary_trees binary_trees_cycles string fiber property_access closure_counter enemy_frame string_build sieve mandelbrot)
fi
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# count COMMAND...: instructions the command executes.
count() {
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$@" >/dev/null 2>"$work/log" || true
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/log"
}

moss_empty=$(count "$moss" "$here/empty.moss")
lua_empty=$(count "$lua" "$here/empty.lua")
printf '%-22s %14s %14s %8s\n' program "moss (M)" "lua (M)" ratio
for name in "${programs[@]}"; do
  m=$(count "$moss" "$here/$name.moss")
  l=$(count "$lua" "$here/$name.lua")
  awk -v n="$name" -v m="$m" -v l="$l" -v me="$moss_empty" -v le="$lua_empty" \
    'BEGIN { m -= me; l -= le; printf "%-22s %14.1f %14.1f %8.2f\n", n, m / 1e6, l / 1e6, m / l }'
done
