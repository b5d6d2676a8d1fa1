#!/bin/bash
# Every whole script a page shows compiles as it stands, so a reader who
# copies one gets a script the game runs. A whole script is an indented
# block that opens a header ("/*! @script") and ends in the function the
# game calls ("return |me| ..."); headers alone and fragments are not.
# Usage: PageScripts.sh ROOT MOSS WORK (the pages: ROOT/README.md,
# ROOT/docs/*.md; MOSS the moss command; WORK a folder it may replace)
root="$1"
moss="$2"
work="$3"
if [ ! -d "$root/docs" ] || [ ! -x "$moss" ] || [ -z "$work" ]; then
  echo "usage: PageScripts.sh ROOT MOSS WORK" >&2
  exit 2
fi
rm -rf "$work" && mkdir -p "$work" || exit 2
bad=0
scripts=0
for page in "$root/README.md" "$root"/docs/*.md; do
  [ -f "$page" ] || continue
  name="$(basename "$page" .md)"
  # Each indented block that opens a header, saved as NAME-LINE.moss (its
  # first line's number on the page), without its indent.
  awk -v out="$work/$name" '
    function flush() {
      if (lines > 0 && whole) {
        file = out "-" first ".moss"
        printf "%s", text > file
        close(file)
      }
      lines = 0; text = ""; whole = 0
    }
    /^    / {
      if (lines == 0) {
        if ($0 !~ /^    \/\*! @script/) next
        first = FNR
      }
      line = substr($0, 5)
      text = text line "\n"
      lines++
      if (line ~ /^return \|/) whole = 1
      next
    }
    /^$/ { if (lines > 0) { text = text "\n"; next } }
    { flush() }
    END { flush() }
  ' "$page"
done
for script in "$work"/*.moss; do
  [ -f "$script" ] || continue
  scripts=$((scripts + 1))
  base="$(basename "$script" .moss)"
  if ! "$moss" -c "$script" -o "$work/$base.mossc" > "$work/$base.txt" 2>&1; then
    page="${base%-*}"
    line="${base##*-}"
    echo "$page.md:$line: the script the page shows there does not compile:"
    iconv -c -f SHIFT_JIS -t UTF-8 "$work/$base.txt" | sed 's/^/  /'
    bad=1
  fi
done
if [ $scripts -eq 0 ]; then
  echo "no whole script found on the pages"
  exit 1
fi
[ $bad -eq 0 ] && echo "$scripts whole scripts on the pages compile"
exit $bad
