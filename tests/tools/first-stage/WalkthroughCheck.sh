#!/bin/bash
# A worked example of docs/level-authoring.md run end to end (the
# walkthrough, which packs and clears its stage; the stage past it): what it
# prints must be the block the page shows after its mark ("first-stage
# output" unless MARK names another), so neither can go stale.
# Usage: WalkthroughCheck.sh WALKTHROUGH PAGE BUILD WORK [MARK]
walkthrough="$1"
page="$2"
build="$3"
work="$4"
mark="<!-- ${5:-first-stage} output -->"
if [ ! -f "$walkthrough" ] || [ ! -f "$page" ] || [ -z "$work" ]; then
  echo "usage: WalkthroughCheck.sh WALKTHROUGH PAGE BUILD WORK [MARK]" >&2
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
  echo "$(basename "$walkthrough") (exit $status) printed otherwise than $(basename "$page") shows:"
  diff <(printf '%s\n' "$shown") <(printf '%s\n' "$actual") | sed 's/^/  /'
  exit 1
fi
echo "$(basename "$walkthrough") printed what the page shows"
