#!/bin/bash
# The state-field check over one small tree a case: a record field with no
# writer or no reader in src/ fails unless docs/architecture.md lists it with
# its reason and the side it lacks; each kind of write counts, comments and
# strings do not; a listed field that has both sides fails; then the checkout
# itself must pass.
# Usage: CheckStateFieldsTable.sh CHECK_STATE_FIELDS WORK_DIR
check="$1"
work="$2"
root=$(cd "$(dirname "$check")/.." && pwd)
failed=0
rm -rf "$work" && mkdir -p "$work" || exit 1
record='struct Rec {\n  int a = 0;\n  int b = 0;\n};'
both='void F(Rec& r) { r.a = 1; Use(r.a); '
n=0
# expected status | the record (empty: Rec with a and b) | src/game/Use.cpp | the docs list's entries
while IFS='|' read -r want header use listed; do
  n=$((n + 1))
  tree="$work/case$n"
  mkdir -p "$tree/src/app/state" "$tree/src/game" "$tree/docs"
  printf '%b\n' "${header:-$record}" > "$tree/src/app/state/Rec.h"
  printf '%b\n' "int Use(int v);\nvoid Set(int& v);\nvoid Show(const int& v);\nvoid Store(int* v);\n$use" > "$tree/src/game/Use.cpp"
  printf '%b\n' "# Architecture\n\n## State fields with one side\n\n$listed\n\n## Next\n\n- \`Rec::a\` (neither): not part of the list" > "$tree/docs/architecture.md"
  python3 "$check" "$tree" >/dev/null 2>&1
  got=$?
  if [ "$got" != "$want" ]; then
    echo "FAILED: exit $got, wanted $want, for case $n: record '${header:-Rec}', use '$use', list '$listed'"
    failed=1
  fi
done <<'CASES'
0||void F(Rec& r) { r.a = 1; r.b = 2; Use(r.a + r.b); }|
1||void F(Rec& r) { r.a = 1; r.b = 2; Use(r.b); }|
0||void F(Rec& r) { r.a = 1; r.b = 2; Use(r.b); }|- `Rec::a` (no reader): kept for the save file
1||void F(Rec& r) { r.a = 1; r.b = 2; Use(r.b); }|- `Rec::a` (no reader):
1||void F(Rec& r) { r.a = 1; r.b = 2; Use(r.b); }|- `Rec::a` (no writer): kept for the save file
1||void F(Rec& r) { r.a = 1; r.b = 2; Use(r.b); }|- Rec::a, no reader
0||void F(Rec& r) { r.a = 1; Use(r.a); }|- `Rec::b` (neither): the next stage reads it
0||void F(Rec& r) { Use(r.a); Use(r.b); }|- `Rec::a`, `Rec::b` (no writer): the next stage sets them
1||void F(Rec& r) { r.a = 1; Use(r.a); }|- `Rec::x`, `Rec::b` (neither): the next stage reads it
1||void F(Rec& r) { r.a = 1; r.b = 2; Use(r.a + r.b); }|- `Rec::a` (no reader): kept for the save file
1||void F(Rec& r) { r.a = 1; Use(r.a); Use(r.b); // r.b = 1;\n}|
1||void F(Rec& r) { r.a = 1; Use(r.a); Use(r.b); /* r.b += 1; */ }|
1||const char* F(Rec& r) { r.a = 1; Use(r.a); Use(r.b); return "r.b = 1"; }|
0||void F(Rec& r) { r.a = 1; Use(r.a); Use(r.b); r.b += 2; }|
0||void F(Rec& r) { r.a = 1; Use(r.a); Use(r.b); ++r.b; }|
0||void F(Rec& r) { r.a = 1; Use(r.a); Use(r.b); r.b--; }|
1||void F(Rec& r) { r.a = 1; Use(r.a); Use(r.b); if (r.b == 2) Use(0); }|
0||void F(Rec& r) { r.a = 1; Use(r.a); Use(r.b); Set(r.b); }|
1||void F(Rec& r) { r.a = 1; Use(r.a); Use(r.b); Show(r.b); }|
0||void F(Rec& r) { r.a = 1; Use(r.a); Store(&r.b); }|
0||void F(Rec* r) { r->a = 1; Use(r->a); int& v = r->b; v = Use(v); }|
1||void F(Rec* r) { r->a = 1; Use(r->a); const int& v = r->b; Use(v); }|
0||void F(Rec& r) { r.a = 1; Use(r.a); Use(r.b); auto set = [](int& v) { v = 2; }; set(r.b); }|
0||void F(Rec& r) { r.a = 1; Use(r.a); int Rec::* slot = &Rec::b; r.*slot = Use(r.*slot); }|
0||Rec F() { Rec r{.a = 1, .b = 2}; Use(r.a + r.b); return r; }|
0|struct Inner {\n  int c = 0;\n};\nstruct Rec {\n  Inner a;\n  int b = 0;\n};|void F(Rec& r) { r.a.c = 1; Use(r.a.c); r.b = Use(r.b); }|
1|struct Inner {\n  int c = 0;\n};\nstruct Rec {\n  Inner a;\n  int b = 0;\n};|void F(Rec& r) { r.a.c = 1; r.b = Use(r.b); }|- `Rec::a` (no reader): the test's own
0|struct Rec {\n  int a = 0;\n  int b = 0;\n  int twice() const { return b * 2; }\n};|void F(Rec& r) { r.a = 1; r.b = Use(r.a + r.twice()); }|
1|struct Rec {\n  int a = 0;\n  int b = 0;\n  int c = 0;\n};|void F(Rec& r) { r.a = 1; r.b = Use(r.a + r.b); }|
0|struct Rec {\n  int a = 0;\n  int b = 0;\n  static constexpr int kMost = 3;\n  int most() const;\n};|void F(Rec& r) { r.a = 1; r.b = Use(r.a + r.b); }|
CASES
# A tree without sources is refused, not passed.
mkdir -p "$work/empty/docs" && printf '# Architecture\n' > "$work/empty/docs/architecture.md"
python3 "$check" "$work/empty" >/dev/null 2>&1
got=$?
if [ "$got" != 2 ]; then
  echo "FAILED: exit $got, wanted 2, for a tree without src/"
  failed=1
fi
# The checkout itself.
if ! python3 "$check" "$root"; then
  echo "FAILED: the checkout's state records have one-sided fields docs/architecture.md does not list"
  failed=1
fi
exit $failed
