#!/usr/bin/env bash
# Runs every libFuzzer target for FUZZ_SECONDS each, whether or not an earlier
# one failed, then prints one summary line per target and exits non-zero when
# any failed. Inputs that make a target fail are saved into its corpus folder.
#
#   tools/fuzz/run-all.sh BUILD_DIR SECONDS [TARGET...]
set -u
# Absolute, since several targets change their working folder (to a fresh
# data folder) and libFuzzer writes new corpus entries by the path it was given.
build=$(cd "$1" && pwd) || exit 2
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -gt 0 ]; then targets=("$@"); else targets=($(ls "$root/fuzz")); fi

# The game-level targets allocate and free whole worlds for every input; by
# default the address sanitizer holds 256 MB of freed memory back, fills each
# new block and hands freed pages back to the system, so most blocks came
# from fresh, zeroed pages: with a 64 MB quarantine, no fill, pages kept and
# shorter allocation stacks, a world target ran 1.65 times the inputs for the
# same processor time. A world input frees about 120 KB, so an 8 MB quarantine
# still holds the last sixty inputs' blocks, and every use after a free within
# an input is caught; the heap it cycles through stays warm (enemy_kinds: half
# the page faults of 64 MB, 0.75 to 0.85 of the processor time). No stack
# is taken at allocations and frees (their unwinding was about 5 % of a world
# target's time): a crash still prints its own stack, and the saved input,
# replayed in the test build, prints where its block was made and freed.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=8:max_malloc_fill_size=0:allocator_release_to_os_interval_ms=-1:malloc_context_size=0}
summary=()
failed=0
for target in "${targets[@]}"; do
  binary=$build/fuzz/$target/$target
  [ -x "$binary" ] || continue
  echo "== fuzzing $target for $seconds s"
  work=$build/corpus/$target
  log=$build/fuzz-$target.log
  mkdir -p "$work"
  # The processor time the target took, beside libFuzzer's wall-clock rate:
  # on a shared machine the two differ by the machine's load.
  # libFuzzer looks at the total time only between inputs: an input that hangs
  # would hold the run for its default 20 minutes before it is reported.
  # Naming each newly covered function reads the binary's debug information
  # (seconds for a game-level target), and re-reading the output folder only
  # finds what other processes fuzzing the same target added: one process
  # runs a target here, so neither is done.
  cpu=$( { TIMEFORMAT='%3U %3S'; time "$binary" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
      -print_funcs=0 -reload=0 \
      -artifact_prefix="$root/fuzz/$target/corpus/" "$work" "$root/fuzz/$target/corpus" >"$log" 2>&1; \
      echo "status $?" >"$log.status"; } 2>&1 )
  status=$(sed -n 's/^status //p' "$log.status")
  rm -f "$log.status"
  [ $status -eq 0 ] || tail -n 60 "$log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  added=$(sed -n 's/^stat::new_units_added: *//p' "$log" | tail -n 1)
  per_cpu_second=$(echo "$cpu" | awk -v runs="${runs:-0}" '{ t = $1 + $2; if (t > 0) printf "%d", runs / t; else print "?" }')
  if [ $status -eq 0 ]; then result=ok; else result="FAILED (exit $status, log $log)"; failed=$((failed + 1)); fi
  summary+=("$(printf '%-20s runs %10s  exec/s %8s  exec per cpu s %8s  new corpus entries %6s  %s' \
    "$target" "${runs:-?}" "${speed:-?}" "${per_cpu_second:-?}" "${added:-?}" "$result")")
done

echo
echo "== fuzz summary ($seconds s per target, load average $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%s\n' "${summary[@]}"
if [ $failed -gt 0 ]; then
  echo "$failed target(s) failed"
  exit 1
fi
