#!/bin/bash
# Every script header a page shows opens as the game reads it: "/*! @script",
# a blank, and (on a page) something after the blank, since a blank at a
# line's end cannot be seen and is lost on copying; every example script
# the pages copy opens with "/*! @script" and the blank. A header without
# its blank is no header: the game drops its pictures and sounds.
# Usage: HeaderOpenings.sh ROOT (the pages: ROOT/README.md, ROOT/docs/*.md;
# the examples: ROOT/docs/examples/**/*.moss)
root="$1"
if [ ! -d "$root/docs" ]; then
  echo "usage: HeaderOpenings.sh ROOT" >&2
  exit 2
fi
bad=0
pages=0
for page in "$root/README.md" "$root"/docs/*.md; do
  [ -f "$page" ] || continue
  # A line that opens a header, or means to ("/*!@script", "/*! @script").
  out="$(awk '/^[ \t]*\/\*! ?@script/ && !/^[ \t]*\/\*! @script [^ \t]/ {
    printf "%s:%d: wants \"/*! @script \" and a name after the blank: %s\n", FILENAME, FNR, $0 }' "$page")"
  [ -n "$out" ] && { printf '%s\n' "$out"; bad=1; }
  pages=$((pages + 1))
done
examples=0
while IFS= read -r -d '' example; do
  first="$(head -n 1 "$example")"
  case "$first" in
    "/*! @script "*) ;;
    *) echo "$example:1: wants \"/*! @script \" (the blank) as its opening: $first"; bad=1 ;;
  esac
  examples=$((examples + 1))
done < <(find "$root/docs/examples" -name '*.moss' -print0 2>/dev/null)
[ $bad -eq 0 ] && echo "$pages pages and $examples example scripts open their headers with the blank"
exit $bad
