#!/bin/bash
# The state-field check over one small tree a case: a record field with no
# writer or no reader in the game fails unless docs/architecture.md lists it
# with its reason and the side it lacks; fields are known by record, each
# kind of write and read counts where the compiler sees it, a use in a
# function the game does not call does not; a listed field that has both
# sides, or the wrong side, fails; without sources, extractor or compile
# commands the check refuses. Then the checkout itself must pass, on the
# facts the build wrote.
# Usage: CheckStateFieldsTable.sh CHECK_STATE_FIELDS EXTRACTOR FACTS_DIR WORK_DIR
check="$1"
extractor="$2"
facts="$3"
work="$4"
root=$(cd "$(dirname "$check")/.." && pwd)
failed=0
rm -rf "$work" && mkdir -p "$work" || exit 1
work=$(cd "$work" && pwd -P)
record='struct Rec {\n  int a = 0;\n  int b = 0;\n};'

# One tree: the record header at src/$1, the game's code (with a main that
# calls F) at src/world/Use.cpp, the list, and a compile database.
make_tree() {
  local tree="$1" header_path="$2" header="$3" use="$4" listed="$5"
  mkdir -p "$tree/src/$(dirname "$header_path")" "$tree/src/world" "$tree/docs"
  printf '%b\n' "#pragma once\n$header" > "$tree/src/$header_path"
  printf '%b\n' "#include \"$header_path\"\nint Use(int v);\nvoid Set(int& v);\nvoid Show(const int& v);\nvoid Store(int* v);\n$use\nint main() { (void)&F; }" > "$tree/src/world/Use.cpp"
  printf '%b\n' "# Architecture\n\n## State fields with one side\n\n$listed\n\n## Next\n\n- \`Rec::a\` (neither): not part of the list" > "$tree/docs/architecture.md"
  printf '[{"directory": "%s", "file": "%s/src/world/Use.cpp", "command": "c++ -I%s/src -std=c++20 -o Use.o -c %s/src/world/Use.cpp"}]\n' \
    "$tree" "$tree" "$tree" "$tree" > "$tree/compile_commands.json"
}

# Python starts once for all the trees (its start-up is most of a case's
# time): each line of $work/runs is "expected status<TAB>description<TAB>the
# check's arguments, tab-separated".
runs="$work/runs"
: > "$runs"
expect() {
  local want="$1" what="$2"
  shift 2
  local IFS=$'\t'
  printf '%s\t%s\t%s\n' "$want" "$what" "$*" >> "$runs"
}
tree_args() {
  printf '%s\t--extractor\t%s\t--compile-commands\t%s\t--jobs\t1' "$1" "$extractor" "$1/compile_commands.json"
}

n=0
# expected status | the record header (empty: Rec with a and b in app/state/Rec.h) | src/world/Use.cpp | the list's entries
while IFS='|' read -r want header use listed; do
  n=$((n + 1))
  tree="$work/case$n"
  header_path=app/state/Rec.h
  if [[ "$header" == @* ]]; then  # "@path:text": the record in another header
    header_path="${header%%:*}"
    header_path="${header_path#@}"
    header="${header#*:}"
  fi
  make_tree "$tree" "$header_path" "${header:-$record}" "$use" "$listed"
  printf '%s\t%s\t%s\n' "$want" "case $n: record '${header:-Rec}', use '$use', list '$listed'" "$(tree_args "$tree")" >> "$runs"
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
0||void F(Rec& r) { r.a = 1; Use(r.a); Use(r.b); Store(&r.b); }|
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
1|namespace Player {\nstruct KeptState {\n  int x = 0;\n  int angle = 0;\n};\n}\nstruct Rec {\n  int a = 0;\n  int angle = 0;\n};|void F(Rec& r, Player::KeptState& k) { r.a = r.angle = 1; Use(r.a + r.angle); k.x = 1; Use(k.x); Player::KeptState kept = k; k = kept; }|
0|namespace Player {\nstruct KeptState {\n  int x = 0;\n  int angle = 0;\n};\n}\nstruct Rec {\n  int a = 0;\n  int angle = 0;\n};|void F(Rec& r, Player::KeptState& k) { r.a = r.angle = 1; Use(r.a + r.angle); k.x = 1; Use(k.x); }|- `Player::KeptState::angle` (neither): the test's own
1|@app/stagedraw/SpriteFields.h:struct SpriteFields {\n  int num = 0;\n  int added = 0;\n};\nstruct Rec {\n  int a = 0;\n  int b = 0;\n};|void F(Rec& r, SpriteFields& s) { r.a = s.num = 1; r.b = Use(r.a + s.num); Use(r.b); }|
0|@app/stagedraw/SpriteFields.h:struct SpriteFields {\n  int num = 0;\n  int added = 0;\n};\nstruct Rec {\n  int a = 0;\n  int b = 0;\n};|void F(Rec& r, SpriteFields& s) { r.a = s.num = 1; r.b = Use(r.a + s.num); Use(r.b); }|- `SpriteFields::added` (neither): the test's own
1||#include <cstring>\nvoid F(Rec& r) { r.a = 1; Use(r.a); std::memset(&r.b, 0, sizeof r.b); }|
0||#include <cstring>\nvoid F(Rec& r) { r.a = 1; Use(r.a); std::memset(&r.b, 0, sizeof r.b); }|- `Rec::b` (no reader): the test's own
1||#include <algorithm>\n#include <iterator>\nstruct Table { int cells[4] = {}; };\nvoid F(Rec& r, Table& t) { r.a = r.b = 1; Use(r.a + r.b); std::fill(std::begin(t.cells), std::end(t.cells), 7); }|
1||void F(Rec& r) { r.a = 1; Use(r.a); Set(r.b); }|
1||void Put(int& v) { v = 2; }\nvoid F(Rec& r) { r.a = 1; Use(r.a); Put(r.b); }|
0||void Put(int& v) { v = Use(v) + 2; }\nvoid F(Rec& r) { r.a = 1; Use(r.a); Put(r.b); }|
1||void F(Rec& r) { r.a = 1; Use(r.a); Store(&r.b); }|
1||void F(Rec& r) { r.a = 1; Use(r.a); [&b = r.b] { b = 3; }(); }|
0||void F(Rec& r) { auto& [a, b] = r; a = 1; b = 2; Use(r.a + r.b); }|
0||void F(Rec& r) { r.a = 1; r.b = 2; auto [a, b] = r; Use(a + b); }|
0||void F(Rec& r) { r = Rec{1, 2}; Use(r.a + r.b); }|
1||void F(Rec& r) { r = Rec{1}; Use(r.a + r.b); }|
1||void F(Rec& r) { r.a = 1; Use(r.a); Rec copy = r; r = copy; Use(copy.a); }|
0|struct Rec {\n  int a = 0;\n  int b = 0;\n  void SetB(int v) { b = v; }\n};|void F(Rec& r) { r.a = 1; r.SetB(2); Use(r.a + r.b); }|
0|struct Rec {\n  int a = 0;\n  int b = 0;\n  void SetB(int v);\n};|void Rec::SetB(int v) { b = v; }\nvoid F(Rec& r) { r.a = 1; r.SetB(2); Use(r.a + r.b); }|
1|struct Rec {\n  int a = 0;\n  int b = 0;\n  int B() const;\n};|int Rec::B() const { return b; }\nvoid F(Rec& r) { r.a = 1; r.b = 2; Use(r.a); }|
0||Rec Made() { Rec m; m.b = 2; return m; }\nvoid F(Rec& r) { Rec copy; copy.a = 1; r = copy; r = Made(); Use(r.a + r.b); }|
0|#include <memory>\nstruct Rec {\n  int a = 0;\n  std::unique_ptr<int> b;\n};|void F(Rec& r) { r.a = 1; Use(r.a); r.b = std::make_unique<int>(2); }|
1|#include <vector>\nstruct Rec {\n  int a = 0;\n  std::vector<int> b;\n};|void F(Rec& r) { r.a = 1; Use(r.a); r.b.push_back(2); }|
1|#include <memory>\nstruct Rec {\n  int a = 0;\n  std::unique_ptr<int> b;\n};|void F(Rec& r) { r.a = 1; Use(r.a); Use(*r.b); }|
0||struct Base { virtual ~Base() = default; virtual int See() = 0; };\ntemplate <class R> struct Seer : Base { explicit Seer(R& r) : r_(r) {} int See() override { return r_.b; } R& r_; };\nvoid F(Rec& r) { r.a = 1; r.b = 2; Use(r.a); Seer<Rec> s(r); Base& b = s; Use(b.See()); }|
0||struct Holder { int* kept = nullptr; };\nHolder holder;\nvoid F(Rec& r) { r.a = 1; Use(r.a); holder.kept = &r.b; *holder.kept = 2; Use(*holder.kept); }|
0|#include <set>\nstruct Rec {\n  int a = 0;\n  std::set<int> b;\n};|void F(Rec& r) { r.a = 1; Use(r.a); if (r.b.insert(2).second) Use(0); }|
1|#include <set>\nstruct Rec {\n  int a = 0;\n  std::set<int> b;\n};|void F(Rec& r) { r.a = 1; Use(r.a); r.b.insert(2); }|
1||void Dead(Rec& r) { Use(r.b); }\nvoid F(Rec& r) { r.a = 1; r.b = 2; Use(r.a); }|
0||void Dead(Rec& r) { Use(r.b); }\nvoid F(Rec& r) { r.a = 1; r.b = 2; Use(r.a); }|- `Rec::b` (no reader): the test's own
0||void Reader(Rec& r) { Use(r.b); }\nvoid F(Rec& r) { r.a = 1; r.b = 2; Use(r.a); void (*read)(Rec&) = Reader; read(r); }|
0||struct Base { virtual ~Base() = default; virtual void See(Rec& r) = 0; };\nstruct Seer : Base { void See(Rec& r) override { Use(r.b); } };\nvoid F(Rec& r, Base& b) { r.a = 1; r.b = 2; Use(r.a); b.See(r); }|
0||int& PickB(Rec& r) { return r.b; }\nvoid F(Rec& r) { r.a = 1; Use(r.a); int& (*field)(Rec&) = PickB; field(r) = 2; Use(field(r)); }|
1||int& PickB(Rec& r) { return r.b; }\nvoid F(Rec& r) { r.a = 1; Use(r.a); int& (*field)(Rec&) = PickB; field(r) = 2; }|
0||int cells[4];\nvoid F(Rec& r) { r.a = 1; Use(r.a); cells[r.b++] = 1; }|
1||void F(Rec& r) { r.a = 1; Use(r.a); r.b++; }|
1||struct Base { virtual ~Base() = default; virtual void See(Rec& r) = 0; };\nstruct Seer : Base { void See(Rec& r) override { Use(r.b); } };\nstruct Other { virtual ~Other() = default; virtual void Look(Rec& r) = 0; };\nvoid F(Rec& r, Other& o) { r.a = 1; r.b = 2; Use(r.a); o.Look(r); }|
1||void F(Rec& r) { r.a = r.b = 0; Use(r.a); }|
0||void F(Rec& r) { r.a = r.b = 0; Use(r.a); }|- `Rec::b` (no reader): the test's own
1||void F(Rec& r) { r.a = 1; Use(r.b = r.a); }|
0||void F(Rec& r) { r.a = r.b = 0; Use(r.a + r.b); }|
1||#include <algorithm>\nvoid F(Rec& r, int step) { r.a = 1; Use(r.a); r.b = std::max(r.b - step, 0); }|
1||#include <algorithm>\nvoid F(Rec& r, float step) { r.a = 1; Use(r.a); r.b = std::max(0.0f, r.b - step); }|
1||#include <algorithm>\nvoid F(Rec& r, bool on) { r.a = 1; Use(r.a); if (on) r.b = std::min(r.b + 1, 4); else r.b = std::max(r.b, 2) - 1; }|
1||void F(Rec* r) { r->a = 1; Use(r->a); r->b = r->b > 3 ? 0 : r->b * 2; }|
1|struct Rec {\n  int a = 0;\n  int b = 0;\n  void Step();\n};|#include <algorithm>\nvoid Rec::Step() { b = std::max(b - 1, 0); }\nvoid F(Rec& r) { r.a = 1; Use(r.a); r.Step(); }|
0||#include <algorithm>\nvoid F(Rec& r, Rec& o) { r.a = 1; Use(r.a); r.b = std::max(o.b - 1, 0); o.b = 3; }|
0||#include <algorithm>\nvoid F(Rec& r) { r.a = 1; Use(r.a); r.b = std::max(r.b - 1, 0); Use(r.b); }|
0||void F(Rec& r) { r.a = 1; Use(r.a); r.b = Use(r.b - 1); }|
CASES

# The check refuses a tree it cannot read, rather than passing it.
mkdir -p "$work/empty/docs" && printf '# Architecture\n' > "$work/empty/docs/architecture.md"
printf '2\ta tree without src/\t%s\n' "$(tree_args "$work/empty")" >> "$runs"
make_tree "$work/plain" app/state/Rec.h "$record" 'void F(Rec& r) { r.a = 1; r.b = 2; Use(r.a + r.b); }' ''
expect 2 "a missing extractor" "$work/plain" --extractor "$work/none" --compile-commands "$work/plain/compile_commands.json"
expect 2 "a missing compile database" "$work/plain" --extractor "$extractor" --compile-commands "$work/none.json"
expect 2 "neither facts nor an extractor" "$work/plain"
expect 2 "a missing facts folder" "$work/plain" --facts "$work/none"
make_tree "$work/broken" app/state/Rec.h "$record" 'void F(Rec& r) { r.a = 1; r.c = 2; }' ''
printf '2\ta source that does not compile\t%s\n' "$(tree_args "$work/broken")" >> "$runs"
# A record in a header no source includes (one a tool of its own uses) is
# seen as the build sees it, in by-hand mode too.
lone='#pragma once\nstruct Lone {\n  int kind = 0;\n};'
make_tree "$work/lone" app/state/Rec.h "$record" 'void F(Rec& r) { r.a = 1; r.b = 2; Use(r.a + r.b); }' ''
printf '%b\n' "$lone" > "$work/lone/src/world/Lone.h"
expect 1 "a record no source includes, unlisted" $(tree_args "$work/lone")
make_tree "$work/lonelisted" app/state/Rec.h "$record" 'void F(Rec& r) { r.a = 1; r.b = 2; Use(r.a + r.b); }' \
  '- `Lone::kind` (neither): only a tool of its own uses it'
printf '%b\n' "$lone" > "$work/lonelisted/src/world/Lone.h"
expect 0 "a record no source includes, listed" $(tree_args "$work/lonelisted")
# --update takes stale entries off the list and adds a stub for each
# unlisted field, which the check refuses until its reason is written.
make_tree "$work/stale" app/state/Rec.h "$record" 'void F(Rec& r) { r.a = 1; r.b = 2; Use(r.a + r.b); }' \
  '- `Rec::a`, `Rec::b` (no reader): both read once'
expect 0 "--update on a stale list" "$work/stale" --update $(tree_args "$work/stale" | cut -f2-)
expect 0 "the list --update left without stale entries" $(tree_args "$work/stale")
make_tree "$work/unlisted" app/state/Rec.h "$record" 'void F(Rec& r) { r.a = 1; Use(r.a); r.b = 2; }' ''
expect 0 "--update on an unlisted field" "$work/unlisted" --update $(tree_args "$work/unlisted" | cut -f2-)
expect 1 "the stub --update wrote" $(tree_args "$work/unlisted")
# The checkout itself, on the build's facts.
expect 0 "the checkout: its state records have one-sided fields docs/architecture.md does not list" \
  "$root" --facts "$facts"

python3 - "$check" "$runs" <<'RUN' || failed=1
import contextlib, importlib.util, io, sys
spec = importlib.util.spec_from_file_location("check_state_fields", sys.argv[1])
check = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check)
failed = False
for line in open(sys.argv[2], encoding="utf-8"):
    want, what, *args = line.rstrip("\n").split("\t")
    out = io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
        got = check.main(args)
    if str(got) != want:
        print(f"FAILED: exit {got}, wanted {want}, for {what}")
        print("".join("  " + l + "\n" for l in out.getvalue().splitlines()))
        failed = True
sys.exit(1 if failed else 0)
RUN
exit $failed
