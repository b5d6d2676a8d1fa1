#!/bin/bash
# The stand-in check over one small tree a case: a stand-in or placeholder
# in a file's name or text fails unless docs/testing.md names it; the Moss format
# texts' placeholders pass; then the checkout itself must pass.
# Usage: CheckStandInsTable.sh CHECK_STAND_INS WORK_DIR
check="$1"
work="$2"
root=$(cd "$(dirname "$check")/.." && pwd)
failed=0
rm -rf "$work" && mkdir -p "$work" || exit 1
n=0
# expected status | file under src | its text | the text of docs/testing.md
while IFS='|' read -r want file text page; do
  n=$((n + 1))
  tree="$work/case$n"
  mkdir -p "$tree/src/$(dirname "$file")"
  printf '%s\n' "$text" > "$tree/src/$file"
  mkdir -p "$tree/docs"
  printf '%s\n' "$page" > "$tree/docs/testing.md"
  bash "$check" "$tree" >/dev/null 2>&1
  got=$?
  if [ "$got" != "$want" ]; then
    echo "FAILED: exit $got, wanted $want, for src/$file holding '$text' with docs/testing.md '$page'"
    failed=1
  fi
done <<'CASES'
0|world/Stage.cpp|int stage = 1;|The game.
1|world/EnemyStandIn.cpp||The game.
0|world/EnemyStandIn.cpp||Not built: EnemyStandIn, because the enemies are not there yet.
1|scene/TitleScene.cpp|#include "scene/PlaceholderScene.h"|The game.
0|scene/TitleScene.cpp|#include "scene/PlaceholderScene.h"|PlaceholderScene: the scenes not built yet.
1|world/World.cpp|CreatedTaskStandIns tasks;|Not built: CreatedTaskStandIn.
1|enemy/BossServices.cpp|// a StandIn until the bosses land|The game.
0|script/runtime/library/Format.h|// Placeholders: "%%" is one "%"|The game.
0|script/compiler/CompileMessage.cpp|std::string fillPlaceholder();|The game.
1|script/runtime/Interpreter.cpp|// Placeholder until calls land|The game.
CASES
# A tree without sources is refused, not passed.
mkdir -p "$work/empty/docs" && printf 'The game.\n' > "$work/empty/docs/testing.md"
bash "$check" "$work/empty" >/dev/null 2>&1
got=$?
if [ "$got" != 2 ]; then
  echo "FAILED: exit $got, wanted 2, for a tree without src/"
  failed=1
fi
# The checkout itself.
if ! bash "$check" "$root"; then
  echo "FAILED: the checkout's sources hold a stand-in docs/testing.md does not name"
  failed=1
fi
exit $failed
