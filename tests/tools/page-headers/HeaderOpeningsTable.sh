#!/bin/bash
# The header check itself: on copies of the pages and examples, it passes on
# them as they stand and fails on each way an opening loses its blank.
# Usage: HeaderOpeningsTable.sh CHECK ROOT WORK
check="$1"
root="$2"
work="$3"
rm -rf "$work" && mkdir -p "$work" || exit 2
failed=0
row() {  # name want-exit file sed-expression
  rm -rf "$work/root" && mkdir -p "$work/root" && cp "$root/README.md" "$work/root/" && cp -r "$root/docs" "$work/root/"
  [ -n "$4" ] && sed -i "$4" "$work/root/$3"
  bash "$check" "$work/root" > "$work/out.txt" 2>&1
  local got=$?
  if [ $got -ne "$2" ]; then
    echo "$1: exit $got, wanted $2"; sed 's/^/  /' "$work/out.txt"; failed=1
  fi
}
row "the pages as they stand" 0 docs/scripting.md ""
row "a page's opening at the line's end" 1 docs/scripting.md '0,/^    \/\*! @script .*$/s//    \/*! @script/'
row "a page's opening with only a trailing blank" 1 docs/scripting.md '0,/^    \/\*! @script .*$/s//    \/*! @script /'
row "a page's opening without the blank before @script" 1 docs/scripting.md '0,/^    \/\*! @script /s//    \/*!@script /'
row "an example's opening at the line's end" 1 docs/examples/first-stage/Enemy_s38100.moss '1s/.*/\/*! @script/'
row "an example that opens otherwise" 1 docs/examples/first-stage/Enemy_s38100.moss '1s/.*/\/* @script /'
[ $failed -eq 0 ] && echo "every row as wanted"
exit $failed
