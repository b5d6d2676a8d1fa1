#!/usr/bin/env bash
# Fails when the game's sources keep a stand-in or a placeholder (a name
# holding "StandIn" or "Placeholder", in a file's name or its text) that
# docs/testing.md does not name: each one left must be listed there with its
# reason, so none is forgotten.
# Usage: check-stand-ins.sh [ROOT]   (ROOT: a checkout, default this one)
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
page="$root/docs/testing.md"
if [ ! -d "$root/src" ] || [ ! -f "$page" ]; then
  echo "check-stand-ins: no src/ and docs/testing.md under $root" >&2
  exit 2
fi
# The Moss format texts' placeholders ("%(name)") are the language's own
# words, not stand-ins for missing work.
formatTexts='^src/script/runtime/library/Format\.(h|cpp)$|^src/script/compiler/CompileMessage\.(h|cpp)$'
pattern='[A-Za-z0-9_]*(StandIn|Placeholder)[A-Za-z0-9_]*'
missing=0
while IFS=$'\t' read -r file name; do
  [ -n "$name" ] || continue
  if [[ "$file" =~ $formatTexts ]]; then continue; fi
  if ! grep -qwF -- "$name" "$page"; then
    echo "$file: $name is a stand-in docs/testing.md does not name" >&2
    missing=1
  fi
done < <(
  cd "$root" || exit 2
  # Names in the files' text, then the files' own names.
  grep -rIoE "$pattern" src | awk -F: '{ print $1 "\t" $2 }'
  find src -type f | while read -r path; do
    base=$(basename "$path")
    base=${base%%.*}
    if [[ "$base" =~ StandIn|Placeholder ]]; then printf '%s\t%s\n' "$path" "$base"; fi
  done
)
exit $missing
