#!/bin/bash
# The page's list of script-object members against the binding: the lines
# between the page's two marks must be what ymb-script-api prints now, so a
# native or property added, renamed or removed fails here until the page is
# written again (`ScriptApiPage.sh TOOL PAGE --update` writes it).
# Usage: ScriptApiPage.sh TOOL PAGE [--update]
tool="$1"
page="$2"
mode="$3"
begin='<!-- begin: written by ymb-script-api -->'
end='<!-- end: written by ymb-script-api -->'
if [ ! -x "$tool" ] || [ ! -f "$page" ]; then
  echo "usage: ScriptApiPage.sh TOOL PAGE [--update]" >&2
  exit 2
fi
if [ "$(grep -cxF "$begin" "$page")" != 1 ] || [ "$(grep -cxF "$end" "$page")" != 1 ]; then
  echo "$(basename "$page"): wants one line '$begin' and one '$end'"
  exit 1
fi
generated="$("$tool")" || { echo "ymb-script-api failed"; exit 1; }
shown="$(sed -n "\\|^$begin\$|,\\|^$end\$|p" "$page" | sed '1d;$d')"
if [ "$mode" == "--update" ]; then
  {
    sed -n "1,\\|^$begin\$|p" "$page"
    printf '%s\n' "$generated"
    sed -n "\\|^$end\$|,\$p" "$page"
  } > "$page.new" && mv "$page.new" "$page"
  echo "$(basename "$page"): written"
  exit 0
fi
if [ "$shown" != "$generated" ]; then
  echo "$(basename "$page"): the script classes' members differ from the binding (run with --update):"
  diff <(printf '%s\n' "$shown") <(printf '%s\n' "$generated") | head -40 | sed 's/^/  /'
  exit 1
fi
echo "$(basename "$page"): the members match the binding"
