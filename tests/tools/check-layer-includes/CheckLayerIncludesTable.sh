#!/bin/bash
# The layer-include check over one small tree a case (one file, its lines
# joined by \n): the shell reaching into any game folder fails, as does each
# other one-way layer reaching up (the data layer, the kit, the script
# runtime and compiler), the real kit's system headers outside it, and the
# objects the sample builder shares reaching past the standard library; the
# program's entry point, the game using what lies below it, a folder's own
# headers and commented-out lines pass; a file of a folder no row covers
# fails. Then the checkout itself must pass.
# Usage: CheckLayerIncludesTable.sh CHECK_LAYER_INCLUDES WORK_DIR
check="$1"
work="$2"
root=$(cd "$(dirname "$check")/.." && pwd)
failed=0
rm -rf "$work" && mkdir -p "$work" || exit 1
n=0
# expected status | file (under src/) | its text
while IFS='|' read -r want file text; do
  n=$((n + 1))
  tree="$work/case$n"
  mkdir -p "$tree/src/$(dirname "$file")"
  printf '%b\n' "$text" > "$tree/src/$file"
  python3 "$check" "$tree" >/dev/null 2>&1
  got=$?
  if [ "$got" != "$want" ]; then
    echo "FAILED: exit $got, wanted $want, for src/$file holding '$text'"
    failed=1
  fi
done <<'CASES'
1|app/state/PlayerRecord.h|#pragma once\n#include "world/Square.h"
1|app/App.cpp|#include "binding/ScriptCall.h"
1|app/App.cpp|#include "player/PlayerRoutines.h"
1|app/draw/Gauges.cpp|#include "enemy/BossState.h"
1|app/App.cpp|#include "effect/Particles.h"
1|app/scene/SceneStack.cpp|#include "scene/TitleScene.h"
1|app/App.cpp|#include "../world/Square.h"
1|app/App.cpp|#include <world/Square.h>
1|app/App.cpp|  #  include "world/Square.h"
1|app/App.cpp|#include "platform/sdl/SdlKit.h"
1|app/App.cpp|#include "script/runtime/values/Any.h"
1|app/App.cpp|#include <SDL.h>
0|app/App.cpp|#include "app/state/GameState.h"\n#include "platform/Kit.h"\n#include "archive/DataFile.h"\n#include "Log.h"\n#include <vector>
0|app/App.cpp|// #include "world/Square.h" was here\n/* #include "enemy/BossState.h" */
0|app/main.cpp|#include "scene/GameLibraryServices.h"\n#include "platform/sdl/SdlKit.h"
1|archive/Archive.cpp|#include "platform/Kit.h"
1|archive/Archive.cpp|#include "app/Log.h"
0|archive/Archive.cpp|#include "archive/ArchiveFile.h"
1|platform/Kit.cpp|#include "app/Log.h"
1|platform/Kit.cpp|#include "platform/sdl/SdlKit.h"
1|platform/Kit.cpp|#include <SDL.h>
0|platform/Kit.cpp|#include "platform/KitTypes.h"\n#include "archive/DataFile.h"
0|platform/sdl/SdlKit.cpp|#include <SDL.h>\n#include <epoxy/gl.h>\n#include <AL/al.h>\n#include "platform/sdl/SdlWindow.h"\n#include "platform/Kit.h"
1|platform/sdl/SdlKit.cpp|#include "app/Log.h"
0|platform/sdl/audio/AlAudio.cpp|#include "platform/sound/PcmSource.h"
0|platform/sound/WavPcmSource.cpp|#include <SDL.h>\n#include <vorbis/vorbisfile.h>\n#include "platform/sound/PcmSource.h"\n#include "archive/DataFile.h"
1|platform/sound/PcmSource.cpp|#include "platform/Kit.h"
1|platform/Kit.cpp|#include "platform/sound/PcmSource.h"
1|world/Stage.cpp|#include "platform/sound/SoundFile.h"
1|script/runtime/Any.cpp|#include "script/compiler/Parser.h"
1|script/runtime/Any.cpp|#include "app/Log.h"
1|script/runtime/Any.cpp|#include "platform/Kit.h"
0|script/runtime/Any.cpp|#include "script/runtime/values/Any.h"\n#include "script/runtime/BootSourceText.h"
1|script/compiler/Parser.cpp|#include "world/ITask.h"
1|script/compiler/Parser.cpp|#include "app/Log.h"
0|script/compiler/Parser.cpp|#include "script/runtime/values/Any.h"\n#include "script/compiler/Lexer.h"
0|world/Stage.cpp|#include "app/state/GameState.h"\n#include "enemy/BossState.h"\n#include "script/compiler/Parser.h"\n#include "platform/Kit.h"
1|world/Stage.cpp|#include "platform/sdl/SdlKit.h"
1|enemy/Boss.cpp|#include <SDL.h>
1|scene/Title.cpp|#include <epoxy/gl.h>
1|app/replay/ReplayHeader.cpp|#include "app/replay/ReplayHeader.h"\n#include "app/Log.h"
0|app/replay/ReplayHeader.cpp|#include "app/replay/ReplayHeader.h"\n#include <cstring>
1|app/replay/ReplayHeader.h|#include "world/ITask.h"
1|platform/ShiftJis.cpp|#include "platform/Kit.h"
1|util/Span.h|#pragma once
1|util/Span.h|#pragma once\n#include "world/Square.h"
1|script/Tool.cpp|#include "script/runtime/values/Any.h"
1|Main.cpp|int main() {}
CASES
# A folder without a row is refused even where nothing it includes is wrong,
# and the shell reaching into it is named.
tree="$work/unknown-folder"
mkdir -p "$tree/src/util" "$tree/src/app" "$tree/src/world"
printf '#pragma once\n#include "world/Square.h"\n' > "$tree/src/util/Span.h"
printf '#pragma once\n' > "$tree/src/world/Square.h"
printf '#include "util/Span.h"\n' > "$tree/src/app/App.cpp"
out=$(python3 "$check" "$tree" 2>&1)
got=$?
if [ "$got" != 1 ] || ! grep -q "src/util/Span.h: no layer" <<< "$out" ||
   ! grep -q "src/app/App.cpp:1: the shell includes util/Span.h" <<< "$out"; then
  echo "FAILED: exit $got, wanted 1 naming src/util/ and the shell's include of it, for a new folder; got:"
  echo "$out"
  failed=1
fi
# A tree without a src folder is refused, not passed.
mkdir -p "$work/empty"
python3 "$check" "$work/empty" >/dev/null 2>&1
got=$?
if [ "$got" != 2 ]; then
  echo "FAILED: exit $got, wanted 2, for a tree without src"
  failed=1
fi
# The checkout itself.
if ! python3 "$check" "$root"; then
  echo "FAILED: the checkout's layers include what they may not"
  failed=1
fi
exit $failed
