#!/bin/bash
# The fuzz runner over stand-in targets: one that changes its working folder
# before it writes into its corpus folder (as the targets that load data files
# do) and wants a time limit per input, one that fails. Every target runs, the
# summary has a line per target, and the runner exits non-zero.
# Usage: RunAllTable.sh RUN_ALL WORK
runner="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work/build/fuzz/archive" "$work/build/fuzz/config_file" || exit 1
# Given a relative build folder, the corpus folder must still be found from elsewhere.
cat >"$work/build/fuzz/archive/archive" <<'TARGET'
#!/bin/bash
# A hanging input must be reported well within a run, not after libFuzzer's 20 minutes.
case " $* " in *" -timeout="*) ;; *) echo "no -timeout given"; exit 1 ;; esac
# libFuzzer writes new entries into the first corpus folder it is given.
for argument in "$@"; do
  case "$argument" in -*) ;; *) corpus="$argument"; break ;; esac
done
cd / || exit 1
touch "$corpus/new-entry" || { echo "No such file or directory: $corpus; exiting"; exit 1; }
echo "stat::number_of_executed_units: 5"
echo "stat::average_exec_per_sec:     5"
echo "stat::new_units_added:          1"
TARGET
cat >"$work/build/fuzz/config_file/config_file" <<'TARGET'
#!/bin/bash
echo "==1==ERROR: AddressSanitizer: heap-buffer-overflow"
exit 77
TARGET
chmod +x "$work/build/fuzz/archive/archive" "$work/build/fuzz/config_file/config_file"

output=$(cd "$work" && bash "$runner" build 1 archive config_file 2>&1)
status=$?
failed=0
expect() {
  if ! grep -qE "$1" <<<"$output"; then
    echo "FAILED: no line matching: $1"
    failed=1
  fi
}
expect '^archive +runs +5 .* new corpus entries +1 +ok$'
expect '^config_file .*FAILED \(exit 77'
expect '^1 target\(s\) failed$'
[ -f "$work/build/corpus/archive/new-entry" ] || { echo "FAILED: the corpus entry was not written"; failed=1; }
[ $status -ne 0 ] || { echo "FAILED: the runner exited 0 with a failed target"; failed=1; }
[ $failed -eq 0 ] || printf '%s\n' "$output"
exit $failed
