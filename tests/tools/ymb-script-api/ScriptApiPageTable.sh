#!/bin/bash
# The page check itself: on copies of the page, it passes on the page as it
# stands, fails when a member is dropped, added or changed or a mark is
# missing, and --update writes a page it then passes.
# Usage: ScriptApiPageTable.sh CHECK TOOL PAGE WORK
check="$1"
tool="$2"
page="$3"
work="$4"
rm -rf "$work" && mkdir -p "$work" || exit 2
failed=0
row() {  # name want-exit sed-expression
  cp "$page" "$work/page.md"
  [ -n "$3" ] && sed -i "$3" "$work/page.md"
  bash "$check" "$tool" "$work/page.md" > "$work/out.txt" 2>&1
  local got=$?
  if [ $got -ne "$2" ]; then
    echo "$1: exit $got, wanted $2"; sed 's/^/  /' "$work/out.txt"; failed=1
  fi
}
row "the page as it stands" 0 ""
row "a native dropped" 1 '/^| `c_terminate` /d'
row "a property's type changed" 1 's/^| `c_life` | Int |/| `c_life` | Float |/'
row "a native added" 1 '/^| `c_terminate` /p'
row "the end mark missing" 1 '/^<!-- end: written by ymb-script-api -->$/d'
cp "$page" "$work/stale.md" && sed -i '/^| `c_terminate` /d' "$work/stale.md"
bash "$check" "$tool" "$work/stale.md" --update > /dev/null && bash "$check" "$tool" "$work/stale.md" > /dev/null ||
  { echo "--update: the written page does not pass"; failed=1; }
cmp -s "$work/stale.md" "$page" || { echo "--update: the written page is not the page"; failed=1; }
[ $failed -eq 0 ] && echo "every row as wanted"
exit $failed
