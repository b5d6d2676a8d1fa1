#!/bin/bash
# The page-script check itself: on copies of the pages it passes on them as
# they stand, and fails when a whole script stops compiling or when the
# pages show none.
# Usage: PageScriptsTable.sh CHECK ROOT MOSS WORK
check="$1"
root="$2"
moss="$3"
work="$4"
rm -rf "$work" && mkdir -p "$work" || exit 2
failed=0
row() {  # name want-exit file sed-expression
  rm -rf "$work/root" && mkdir -p "$work/root" && cp "$root/README.md" "$work/root/" && cp -r "$root/docs" "$work/root/"
  [ -n "$4" ] && sed -i "$4" "$work/root/$3"
  bash "$check" "$work/root" "$moss" "$work/scripts" > "$work/out.txt" 2>&1
  local got=$?
  if [ $got -ne "$2" ]; then
    echo "$1: exit $got, wanted $2"; sed 's/^/  /' "$work/out.txt"; failed=1
  fi
}
row "the pages as they stand" 0 docs/scripting.md ""
row "a method's body elided" 1 docs/scripting.md '0,/^      method hop() {$/s//      method hop() {\n        .../'
row "a statement cut short" 1 docs/scripting.md '0,/^        me.c_life = 3$/s//        me.c_life =/'
row "no whole script on the pages" 1 docs/scripting.md 's/^    return |me| Hopper(me)$/    Hopper/'
[ $failed -eq 0 ] && echo "every row as wanted"
exit $failed
