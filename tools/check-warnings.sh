#!/usr/bin/env bash
# Reads a build's output on stdin, passes it through, and fails when the
# compiler warned about the project's own code (its folders, not the system's
# headers). A build compiles what changed, so a new warning fails the build
# that brings it in.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
tee "$log"
status=${PIPESTATUS[0]}
# The compiler names a file by the path it was given, which a Ninja build
# makes absolute: the checkout's own prefix comes off before the match.
own='^(\.\./\.\./)?(src|tests|tools|fuzz|bench|sample|cmake)/[^:]+:[0-9]+:[0-9]+: warning:'
found=$(awk -v prefix="$root/" 'index($0, prefix) == 1 { $0 = substr($0, length(prefix) + 1) } { print }' "$log" |
  grep -E "$own" | sort -u)
if [ -n "$found" ]; then
  echo "== warnings in the project's own code:" >&2
  printf '%s\n' "$found" >&2
  exit 1
fi
exit "$status"
