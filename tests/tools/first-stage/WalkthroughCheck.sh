#!/bin/bash
# The walkthrough of docs/level-authoring.md run end to end: its script packs
# and clears the stage, and what it prints must be the block the page shows
# after its "first-stage output" mark, so neither can go stale.
# Usage: WalkthroughCheck.sh WALKTHROUGH PAGE BUILD WORK
walkthrough="$1"
page="$2"
build="$3"
work="$4"
mark='<!-- first-stage output -->'
if [ ! -f "$walkthrough" ] || [ ! -f "$page" ] || [ -z "$work" ]; then
  echo "usage: WalkthroughCheck.sh WALKTHROUGH PAGE BUILD WORK" >&2
  exit 2
fi
# The fenced block right after the mark.
shown="$(awk -v mark="$mark" '
  $0 == mark { found = 1; next }
  found == 1 && /^```/ { found = 2; next }
  found == 2 && /^```/ { exit }
  found == 2 { print }' "$page")"
if [ -z "$shown" ]; then
  echo "$(basename "$page"): no output block after '$mark'"
  exit 1
fi
actual="$(bash "$walkthrough" "$build" "$work" 2>&1)"
status=$?
if [ $status -ne 0 ] || [ "$actual" != "$shown" ]; then
  echo "the walkthrough (exit $status) printed otherwise than $(basename "$page") shows:"
  diff <(printf '%s\n' "$shown") <(printf '%s\n' "$actual") | sed 's/^/  /'
  exit 1
fi
echo "the walkthrough printed what the page shows"
