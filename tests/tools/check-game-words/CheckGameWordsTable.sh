#!/bin/bash
# The check that comments, tests and file names speak of the game, over one
# small tree a case (a file's lines joined by \n; its name may hold blanks):
# a numbered section, the design's name or its file names, or its section
# word used as a title in a comment fail; code words and the game's own
# parts pass; then the checkout itself must pass.
# Usage: CheckGameWordsTable.sh CHECK_GAME_WORDS WORK_DIR
check="$1"
work="$2"
root=$(cd "$(dirname "$check")/.." && pwd)
failed=0
rm -rf "$work" && mkdir -p "$work" || exit 1
n=0
# expected status | file (under the tree) | its text; {PART}, {SPEC}, {SPEC_T},
# {PIECE} and {OVERVIEW} stand for the design's own words
while IFS='|' read -r want file text; do
  n=$((n + 1))
  # The design's words are spelled through placeholders, so that this table
  # does not itself cite the design it tests for.
  for field in file text; do
    value="${!field}"
    value="${value//\{PART\}/Pa""rt}"
    value="${value//\{SPEC\}/sp""ec}"
    value="${value//\{SPEC_T\}/Sp""ec}"
    value="${value//\{PIECE\}/pie""ce-}"
    value="${value//\{OVERVIEW\}/over""view}"
    printf -v "$field" '%s' "$value"
  done
  tree="$work/case$n"
  mkdir -p "$tree/$(dirname "$file")"
  printf '%b\n' "$text" > "$tree/$file"
  bash "$check" "$tree" >/dev/null 2>"$tree.out"
  got=$?
  if [ "$got" != "$want" ]; then
    echo "FAILED: exit $got, wanted $want, for $file holding '$text'"
    failed=1
  fi
done <<'CASES'
0|src/world/Stage.cpp|// The stage's rooms, in map order.\nint stage = 1;
1|src/world/events/MapEvents.cpp|// The roles the {PART} leaves to us; the preload loads these.
1|tests/enemy/KindTablesTest.cpp|  // The one kind the {PART}s name and give no behaviour.
1|tests/enemy/KindTablesTest.cpp|// By the six routines and the kinds their {PART}s set up.
1|src/app/App.cpp|// As {PART} 1.104 says, a frame is drawn when the flag is clear.
1|src/app/App.cpp|const char* kWhy = "see {PART}s 3.101 and 3.122";
1|tests/app/AppTest.cpp|TEST(App, {PART}1_104DrawsOnlyClearFrames) {}
1|src/app/App.cpp|/* Written from {PIECE}01, the shell. */
1|tools/sim/run.sh|# the lead reads {OVERVIEW}.md first
1|src/app/App.cpp|// Kept as the {SPEC} wants.
1|src/app/App.cpp|int x; // the {SPEC}ification leaves this open
1|src/app/App.cpp|/* A comment that runs on:\n   the {SPEC_T}s ask for three frames. */
1|src/app/Start Up.cpp|// Kept as the {SPEC} wants.
1|tools/sample builder/Notes on rooms.txt|# the {PART}s say the rooms come first
0|src/app/Start Up.cpp|// The folder the game starts in.
1|bench/moss/loop.lua|-- the {SPEC} counts in doubles
1|tools/sim/CMakeLists.txt|# {PART}s say the tool prints one line
1|fuzz/world/{PART}3_101Input.cpp|int x;
1|tests/{SPEC}/World.cpp|int x;
1|src/world/World{SPEC_T}.h|int x;
0|tests/scene/MapSceneTest.cpp|  // {PART}s of width x height drawn in one frame (tiles 16, markers 64).
0|src/enemy/Boss.cpp|// The boss's parts: the head, the neck and the claw.
0|src/enemy/Boss.cpp|// {PART}s of the body fall one by one.
0|tools/ymb-sim/Sim.h|struct Session::{PART}s {\n  {PART}s(const Options& given);\n};\nstd::unique_ptr<{PART}s> parts_;
0|tools/ymb-sim/Sim.cpp|// Session::{PART}s holds what a run owns.\n{PART}sList list;
0|src/platform/Audio.cpp|SDL_Audio{SPEC_T} {SPEC}{};\nif ({SPEC}.channels < 1) return; // one channel at least
0|tests/script/Fixture.h|Unit{SPEC_T} {SPEC} = {};  // the unit a test writes
0|src/script/Format.cpp|constexpr int kMax{SPEC_T}ification = 20;
0|src/app/Net.cpp|const char* kHome = "http://example.org/{SPEC}";
0|src/enemy/{SPEC_T}ial.cpp|// The {SPEC}ial attack of the boss.
0|src/world/{PART}s.cpp|// The parts a stage is cut into.
0|fuzz/world/corpus/{PART}3_101|the {SPEC}
CASES
# The reasons the check gives speak of the design without its own words:
# each, as a comment, passes.
mkdir -p "$work/reasons/src"
cat "$work"/case*.out | sed -n 's/^[^:]*:[0-9]*: \([^:]*\): .*$/\1/p; s/^[^:]*: \(the file.*\)$/\1/p' | sort -u |
  sed 's|^|// |' > "$work/reasons/src/Reasons.cpp"
if [ "$(wc -l < "$work/reasons/src/Reasons.cpp")" -lt 4 ]; then
  echo "FAILED: the cases gave fewer reasons than the check has"
  failed=1
elif ! bash "$check" "$work/reasons"; then
  echo "FAILED: the check's own reasons speak of the design in its words"
  failed=1
fi
# A tree without source folders is refused, not passed.
mkdir -p "$work/empty"
bash "$check" "$work/empty" >/dev/null 2>&1
got=$?
if [ "$got" != 2 ]; then
  echo "FAILED: exit $got, wanted 2, for a tree without source folders"
  failed=1
fi
# The checkout itself.
if ! bash "$check" "$root"; then
  echo "FAILED: the checkout's comments, tests or file names speak of the design"
  failed=1
fi
exit $failed
