#!/usr/bin/env bash
# Reads a build's output on stdin, passes it through, and fails when the
# compiler warned about the project's own code (its folders, not the system's
# headers). A build compiles what changed, so a new warning fails the build
# that brings it in.
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
tee "$log"
status=${PIPESTATUS[0]}
own='^(\.\./\.\./)?(src|tests|tools|fuzz|bench|sample|cmake)/[^:]+:[0-9]+:[0-9]+: warning:'
if grep -Eq "$own" "$log"; then
  echo "== warnings in the project's own code:" >&2
  grep -E "$own" "$log" | sort -u >&2
  exit 1
fi
exit "$status"
