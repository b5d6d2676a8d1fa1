#!/usr/bin/env python3
"""Fails when a field of the game's state records has no writer or no reader
in the game and docs/architecture.md does not list it, with its reason, under
"State fields with one side". A listed field that has both sides again (or
is gone) fails too, and so does one listed with the wrong side.

The fields and their uses are the compiler's: tools/state-field-facts, a
small program on clang's own libraries, parses each source of the game with
the flags the build gives it and prints, per file, every data member of a
record declared under the checked folders, every use of one resolved to its
record, what the use does to it, and which function holds it; this script
joins the files' facts. Clang's AST was chosen over its Python bindings
because a use's kind hangs on what the bindings do not show: the implicit
casts (an lvalue loaded is a read), the parameter a value is bound to and
its constness, the operator, the initializer's field. Fields are known by
record: two records' fields of one name are two fields.

What counts:
- A write: assignment, compound assignment, ++/--, a container's changing
  member call (push_back, clear, fill, ...), memset/std::fill and the like,
  an aggregate's initializer (positional or designated) and a constructor's
  member initializer (not `{}`/`()`, which keep the declared default), a
  pointer or non-const reference handed to a function whose body it does
  not see (the standard library: those known only to read count as reads).
- Both: a pointer or non-const reference kept where the check cannot follow
  it (a global, a member, a table, a std::span over it): what is done
  through it later is not seen.
- A read: the value loaded, bound to a const reference or pointer, passed
  by value, copied, compared, called (a callable member). Not a read: the
  value a plain assignment leaves, which is the value it was given (`a = b =
  0` and `Use(b = v)` read nothing of b), and a field's own update, its
  value going only back into itself through arithmetic, comparisons, a
  choice and the standard library's computing functions (`x = std::max(x -
  step, 0)`), as `x++` and `x -= step` are none either; through a function
  of the game's (`x = Step(x)`) it is a read.
- Handed on: bound to a local non-const reference or pointer, a structured
  binding, a lambda's `[&a = t.f]`, a non-const reference or pointer
  parameter of the game's own function (an out-parameter), the object of
  its non-const member function, or returned by non-const reference: the
  field gets whatever is done through that name (`Set(int& v) { v = 1; }`
  writes, and does not read, what it is given). The member functions' own
  uses (implicit this->) are uses of their record's fields.
- A whole-record copy (a copy or move constructor or assignment, the
  compiler's own or defaulted) moves each field's value into the same field
  of another object: by record it neither supplies nor consumes a value, so
  it counts as a read of the copied field itself (the one holding the
  record) and as nothing for the fields inside. Counting it as a read and
  write of every inner field would let one copy of a record hide every
  one-sided field in it.
- A field that owns what it holds (a smart pointer, a record of the game
  with a destructor of its own, such as a picture or a kit handle, or a
  container of those) is read by its destructor: an owner set once and
  never looked at again still keeps its object alive (a pimpl, the
  pictures a scene loads for its lifetime, the script host). Its writer is
  still needed.
- `sizeof`, `decltype` and other unevaluated uses count for nothing; a
  pointer to the member (&Record::field) counts both ways.

Only a use in a function the game calls counts. The call graph starts at
main and the initializers of globals; a function is called where the game's
code names it (a call, its address taken, a lambda written); a virtual
function is called when a function it overrides is, or when it overrides
one declared outside the parsed folders (the script runtime, the kit, the
standard library call those); constructors and destructors count as called
(objects are often made inside the standard library: make_unique, a
container's emplace). Function pointers and the script runtime's natives
are reached through where the game takes their address. Uses from tests/,
tools/ and bench/ are not parsed: they do not count.

Parsed and checked: the records and sources of the folders of src/ that
tools/state-field-facts/checked-folders.txt names (the shell and its state,
the game's folders and the binding's own state), the one list this script,
the extractor and the build's fact steps read; it says what is left out and
why.

The facts come from the build (CMake runs the extractor on each source, in
parallel with the compiles and again only for what changed: --facts), or
this script runs the extractor itself (--extractor, for a tree without a
build, as the table test does), the same way: the headers of the checked
folders first, all in one, with a precompiled header of them that each
source's parse then loads.

Usage: check-state-fields.py [ROOT] (--facts DIR | --extractor PROGRAM
       --compile-commands FILE) [--list | --update] [--report FILE]
  ROOT      a checkout (default: this one)
  --facts   the folder of per-file facts the build wrote
  --list    print every one-sided field with its side and stop
  --update  rewrite the list in docs/architecture.md to match: drop the
            fields that have both sides again or are gone, and add an
            entry with a stub reason for each unlisted one (one per record
            and side); the check fails until each stub is written
  --report  write every one-sided field with the uses it saw to FILE
Exit: 0 clean, 1 one-sided fields unlisted (or stale entries), 2 no
sources, no facts or no extractor.
"""

import collections
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

CHECKED_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "state-field-facts", "checked-folders.txt")


def read_checked(path):
    folders = []
    with open(path, encoding="utf-8") as stream:
        for line in stream:
            line = line.strip()
            if line and not line.startswith("#"):
                folders.append(line)
    return folders


CHECKED = read_checked(CHECKED_LIST)
SECTION = "State fields with one side"
CALLED_ALWAYS = "cd"  # constructors and destructors


def checked_path(path):
    """Whether a path relative to the checkout lies in a checked folder."""
    parts = path.split("/")
    return len(parts) > 2 and parts[0] == "src" and parts[1] in CHECKED


# ---------------------------------------------------------------- facts

def read_facts(paths):
    facts = collections.defaultdict(set)
    for path in paths:
        with open(path, encoding="utf-8", errors="replace") as stream:
            for line in stream:
                fields = line.rstrip("\n").split("\t")
                facts[fields[0]].add(tuple(fields[1:]))
    return facts


def checked_files(root, suffix):
    found = []
    for folder in CHECKED:
        for directory, _, files in os.walk(os.path.join(root, "src", folder)):
            found += [os.path.join(directory, f) for f in files if f.endswith(suffix)]
    return sorted(found)


def checked_sources(root):
    return checked_files(root, ".cpp")


def facts_from_build(root, facts_dir):
    """The build's facts: the files its manifest names, which must cover
    every source of the checked folders."""
    manifest = os.path.join(facts_dir, "manifest.txt")
    if not os.path.isfile(manifest):
        raise SystemExit(f"check-state-fields: no {manifest}: configure and build the target "
                         "state_field_facts first")
    paths = [os.path.join(facts_dir, name.strip()) for name in open(manifest, encoding="utf-8") if name.strip()]
    missing = [p for p in paths if not os.path.isfile(p)]
    if missing:
        raise SystemExit(f"check-state-fields: {len(missing)} facts files missing (first {missing[0]}): "
                         "build the target state_field_facts first")
    return paths


def check_coverage(root, facts):
    """Every source of the checked folders was parsed."""
    parsed = {path for (path,) in facts["S"]}
    unparsed = [os.path.relpath(s, root) for s in checked_sources(root)
                if os.path.relpath(s, root) not in parsed]
    if unparsed:
        raise SystemExit(f"check-state-fields: {len(unparsed)} sources have no facts (first {unparsed[0]}): "
                         "build the target state_field_facts (a new file needs cmake to run again)")


def facts_from_extractor(root, extractor, compile_commands, jobs):
    """Runs the extractor over every checked source of the compile database."""
    if not os.access(extractor, os.X_OK):
        raise SystemExit(f"check-state-fields: no extractor at {extractor}")
    try:
        entries = json.load(open(compile_commands, encoding="utf-8"))
    except (OSError, ValueError) as error:
        raise SystemExit(f"check-state-fields: cannot read {compile_commands}: {error}")
    real_root = os.path.realpath(root)
    sources = sorted({os.path.realpath(os.path.join(e.get("directory", ""), e["file"])) for e in entries})
    sources = [s for s in sources if checked_path(os.path.relpath(s, real_root))]
    if not sources:
        raise SystemExit(f"check-state-fields: {compile_commands} names no source of {', '.join(CHECKED)}")
    with tempfile.TemporaryDirectory(prefix="state-field-facts.") as out:
        return extract_groups(root, extractor, compile_commands, jobs, sources, out)


def extract_groups(root, extractor, compile_commands, jobs, sources, out):
    base = [extractor, "--root", root, "--checked", ",".join(CHECKED), "--compile-commands", compile_commands]

    def run_extractor(arguments):
        run = subprocess.run(base + arguments, capture_output=True, text=True)
        if run.returncode != 0:
            raise SystemExit(f"check-state-fields: the extractor failed:\n{run.stderr}")

    # The headers' facts come from one parse of them all, as the build's do:
    # a record no source includes (one a tool of its own uses) is still
    # seen, and the precompiled header it leaves spares each source's parse.
    paths = []
    headers = checked_files(root, ".h")
    pch = []
    if headers:
        all_headers = os.path.join(out, "AllHeaders.hxx")
        with open(all_headers, "w", encoding="utf-8") as stream:
            stream.write("".join(f'#include "{os.path.realpath(h)}"\n' for h in headers))
        like = next((s for s in sources if "/src/world/" in s), sources[0])
        paths.append(os.path.join(out, "headers.facts"))
        run_extractor(["--out", paths[0], "--make-pch", os.path.join(out, "headers.pch"), "--like", like,
                       all_headers])
        pch = ["--pch", os.path.join(out, "headers.pch")]

    def extract(index_group):
        index, group = index_group
        target = os.path.join(out, f"{index}.facts")
        run_extractor(pch + ["--out", target] + group)
        return target

    # A few sources a process: clang's libraries load once for them.
    groups = [sources[i:i + 8] for i in range(0, len(sources), 8)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        paths += list(pool.map(extract, enumerate(groups)))
    return read_facts(paths)


# ---------------------------------------------------------------- the game's calls

class CallGraph:
    def __init__(self, facts):
        self.functions = {usr: (name, where, flags) for usr, name, where, flags in facts["D"]}
        self.callees = collections.defaultdict(set)
        for caller, callee in facts["C"]:
            self.callees[caller].add(callee)
        self.overriders = collections.defaultdict(set)
        self.overrides = collections.defaultdict(set)
        roots = {"<init>"}
        for usr, base, base_where in facts["O"]:
            self.overriders[base].add(usr)
            self.overrides[usr].add(base)
            if base_where == "-" or not checked_path(base_where):
                roots.add(usr)  # called by code the check does not parse
        for usr, (_, where, flags) in self.functions.items():
            if "m" in flags or any(f in flags for f in CALLED_ALWAYS):
                roots.add(usr)
        self.reached = set()
        work = list(roots)
        while work:
            usr = work.pop()
            if usr in self.reached:
                continue
            self.reached.add(usr)
            work += self.callees.get(usr, ())
            work += self.overriders.get(usr, ())

    def called(self, usr):
        return usr in self.reached

    def name(self, usr):
        if usr == "<init>":
            return "a global's initializer"
        return self.functions.get(usr, (usr,))[0]


# ---------------------------------------------------------------- places

PLACE_OF_FUNCTION = re.compile(r"^a:(.*)#(\d+|this|ret)$")


class Places:
    """What is done to each place (a field, or a name it is handed to), by
    the called functions: its direct reads and writes, and whatever is done
    through the places it is handed to."""

    def __init__(self, facts, graph):
        self.direct = collections.defaultdict(set)
        self.handed = collections.defaultdict(set)
        self.uses = collections.defaultdict(list)
        for place, kind, context, where in facts["U"]:
            called = graph.called(context)
            self.uses[place].append((kind, context, where, called))
            if not called:
                continue
            if kind.startswith(">"):
                self.handed[place].add(kind[1:])
            else:
                self.direct[place].add(kind)
        # Through a virtual function: a call to the base reaches each
        # overrider's body, and each overrider's result is the base's.
        targets = {t for ts in self.handed.values() for t in ts}
        for target in list(targets):
            m = PLACE_OF_FUNCTION.match(target)
            if m and m.group(2) != "ret":
                for overrider in self._all_overriders(graph, m.group(1)):
                    self.handed[target].add(f"a:{overrider}#{m.group(2)}")
        for usr, bases in graph.overrides.items():
            for base in bases:
                self.handed[f"a:{usr}#ret"].add(f"a:{base}#ret")
        # Through a pointer: any function of that type whose address the
        # game takes may be the one called ("a:sig:<type>#...").
        taken = collections.defaultdict(set)
        for usr, signature in facts["A"]:
            taken[signature].add(usr)
            self.handed[f"a:{usr}#ret"].add(f"a:sig:{signature}#ret")
        for target in list(targets):
            m = PLACE_OF_FUNCTION.match(target)
            if m and m.group(1).startswith("sig:") and m.group(2) != "ret":
                for usr in taken.get(m.group(1)[4:], ()):
                    self.handed[target].add(f"a:{usr}#{m.group(2)}")
        # A function whose body no parsed file holds: it may change what
        # it is given.
        for target in set(targets):
            m = PLACE_OF_FUNCTION.match(target)
            if not m or m.group(2) == "ret":
                continue
            if m.group(1).startswith("sig:"):
                candidates = list(taken.get(m.group(1)[4:], ()))
            else:
                candidates = [m.group(1)] + list(self._all_overriders(graph, m.group(1)))
            if not any(u in graph.functions for u in candidates):
                self.direct[target].add("W")
        self.kinds = {}
        self._resolve()

    @staticmethod
    def _all_overriders(graph, usr):
        seen, work = set(), [usr]
        while work:
            for o in graph.overriders.get(work.pop(), ()):
                if o not in seen:
                    seen.add(o)
                    work.append(o)
        return seen

    def _resolve(self):
        kinds = {p: set(k) for p, k in self.direct.items()}
        changed = True
        while changed:
            changed = False
            for place, targets in self.handed.items():
                mine = kinds.setdefault(place, set())
                before = len(mine)
                for target in targets:
                    mine |= kinds.get(target, set())
                if len(mine) != before:
                    changed = True
        self.kinds = kinds

    def of(self, place):
        return self.kinds.get(place, set())


# ---------------------------------------------------------------- the list

ENTRY = re.compile(r"\s*[-*]\s+((?:`[\w:@./-]+`\s*,?\s*)+)\((no writer|no reader|neither)\)\s*:\s*(.*)$")


def listed_fields(architecture):
    """The section's entries, one or more fields of one side and one reason:
    "- `Record::field`, `Record::other` (no writer|no reader|neither): reason"."""
    entries = {}
    problems = []
    if not os.path.isfile(architecture):
        return entries, [f"{architecture}: missing"]
    inside = False
    for number, line in enumerate(open(architecture, encoding="utf-8"), 1):
        if line.startswith("#"):
            inside = line.lstrip("#").strip() == SECTION
            continue
        if not inside:
            continue
        m = ENTRY.match(line)
        if m:
            keys = re.findall(r"`([\w:@./-]+)`", m.group(1))
            side, reason = m.group(2), m.group(3).strip()
            for key in keys:
                if reason.startswith(STUB):
                    problems.append(f"docs/architecture.md:{number}: {key} still has the stub --update wrote: "
                                    "write why it is one-sided")
                elif len(reason) < 8:
                    problems.append(f"docs/architecture.md:{number}: {key} is listed without its reason")
                entries[key] = (side, number)
        elif re.match(r"\s*[-*]\s+`", line):
            problems.append(f"docs/architecture.md:{number}: an entry must read "
                            "\"- `Record::field` (no writer|no reader|neither): reason\"")
    return entries, problems


STUB = "TODO"


def update_list(architecture, one_sided, fields):
    """Rewrites the section so that it holds exactly the one-sided fields:
    drops the fields that have both sides again or are gone, moves a field
    whose side changed to a new entry, and adds an entry for each unlisted
    field, one per record and side, with a stub reason the check refuses
    until someone writes it."""
    sides = dict(one_sided)
    lines = open(architecture, encoding="utf-8").read().split("\n")
    out, inside, listed, end = [], False, set(), None
    for line in lines:
        if line.startswith("#"):
            if inside and end is None:
                end = len(out)
            inside = line.lstrip("#").strip() == SECTION
            out.append(line)
            continue
        m = ENTRY.match(line) if inside else None
        if not m:
            out.append(line)
            continue
        keys = re.findall(r"`([\w:@./-]+)`", m.group(1))
        kept = [k for k in keys if sides.get(k) == m.group(2)]
        listed.update(kept)
        if kept == keys:
            out.append(line)
        elif kept:
            out.append("- " + ", ".join(f"`{k}`" for k in kept) + f" ({m.group(2)}): {m.group(3).strip()}")
    if end is None:
        end = len(out)
    while end > 0 and not out[end - 1].strip():
        end -= 1
    groups = collections.OrderedDict()
    for key, side in one_sided:
        if key not in listed:
            groups.setdefault((key.split("@")[0].rsplit("::", 1)[0], side), []).append(key)
    stubs = []
    for (record, side), keys in groups.items():
        where = ", ".join(sorted({fields[k][0].rsplit(":", 2)[0] for k in keys}))
        stubs.append("- " + ", ".join(f"`{k}`" for k in keys) +
                     f" ({side}): {STUB} why, in the rules' words (declared in {where}; --report shows the uses)")
    out[end:end] = stubs
    with open(architecture, "w", encoding="utf-8") as stream:
        stream.write("\n".join(out))
    return len(stubs)


def side_of(kinds):
    if not kinds:
        return "neither"
    if "W" not in kinds:
        return "no writer"
    if "R" not in kinds:
        return "no reader"
    return None


def describe_uses(key, places, graph):
    """The uses of one field, as the report shows them."""
    lines = []
    for kind, context, where, called in sorted(places.uses.get("f:" + key, []), key=lambda u: (u[2], u[0])):
        if kind.startswith(">"):
            target = kind[1:]
            got = "".join(sorted(places.of(target))) or "nothing"
            what = f"handed to {short_place(target, graph)} (which {verb(got)})"
        else:
            what = {"R": "read", "W": "written"}[kind]
        note = "" if called else "  [in a function the game does not call]"
        lines.append(f"    {where}: {what} in {graph.name(context)}{note}")
    return lines


def verb(kinds):
    return {"R": "reads it", "W": "writes it", "RW": "reads and writes it"}.get(kinds, "does nothing with it")


def short_place(place, graph):
    m = PLACE_OF_FUNCTION.match(place)
    if m:
        function = graph.name(m.group(1))
        if m.group(1).startswith("sig:"):
            function = "a call through a pointer to " + m.group(1)[4:]
        what = {"this": "the object of", "ret": "the result of"}.get(m.group(2), f"parameter {m.group(2)} of")
        return f"{what} {function}"
    return "the name declared at " + place[2:]


def main(argv):
    args, options = [], {}
    flags = {"--list", "--update"}
    valued = {"--facts", "--extractor", "--compile-commands", "--report", "--jobs"}
    i = 0
    while i < len(argv):
        if argv[i] in flags:
            options[argv[i]] = True
        elif argv[i] in valued and i + 1 < len(argv):
            options[argv[i]] = argv[i + 1]
            i += 1
        elif argv[i].startswith("--"):
            print(f"check-state-fields: unknown option {argv[i]}", file=sys.stderr)
            return 2
        else:
            args.append(argv[i])
        i += 1
    root = os.path.abspath(args[0]) if args else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if not os.path.isdir(os.path.join(root, "src")):
        print(f"check-state-fields: no src/ under {root}", file=sys.stderr)
        return 2
    try:
        if "--facts" in options:
            facts = read_facts(facts_from_build(root, options["--facts"]))
            check_coverage(root, facts)
        elif "--extractor" in options and "--compile-commands" in options:
            facts = facts_from_extractor(root, options["--extractor"], options["--compile-commands"],
                                         int(options.get("--jobs", os.cpu_count() or 2)))
        else:
            print("check-state-fields: give --facts DIR (from the build) or --extractor PROGRAM "
                  "--compile-commands FILE", file=sys.stderr)
            return 2
    except SystemExit as error:
        print(error, file=sys.stderr)
        return 2

    fields = {}
    owners = set()
    for key, where, type_name, owns in facts["F"]:
        if checked_path(where):
            fields[key] = (where, type_name)
            if owns == "owns":
                owners.add(key)
    if not fields:
        print("check-state-fields: no state records found", file=sys.stderr)
        return 2
    graph = CallGraph(facts)
    places = Places(facts, graph)

    one_sided = []
    for key in sorted(fields):
        kinds = places.of("f:" + key)
        if key in owners and "W" in kinds:
            kinds = kinds | {"R"}  # what it holds is let go by its destructor
        side = side_of(kinds)
        if side:
            one_sided.append((key, side))

    entries, problems = listed_fields(os.path.join(root, "docs", "architecture.md"))
    if "--report" in options:
        with open(options["--report"], "w", encoding="utf-8") as report:
            for key, side in one_sided:
                where, type_name = fields[key]
                listed = entries.get(key)
                status = ("not listed" if not listed else
                          "listed" if listed[0] == side else f"listed as \"{listed[0]}\"")
                report.write(f"{key} ({side}; {status})\n  {type_name}, declared at {where}\n")
                uses = describe_uses(key, places, graph)
                report.write("\n".join(uses) + "\n" if uses else "    no use\n")
                report.write("\n")
    if "--update" in options:
        added = update_list(os.path.join(root, "docs", "architecture.md"), one_sided, fields)
        print(f"check-state-fields: docs/architecture.md updated; {added} new entries to write "
              f"(their reasons read \"{STUB}\")")
        return 0
    if "--list" in options:
        for key, side in one_sided:
            kinds = places.of("f:" + key)
            print(f"{fields[key][0]}\t{key}\t{side}\t{''.join(sorted(kinds)) or '-'}")
        return 0

    failed = list(problems)
    seen = set()
    for key, side in one_sided:
        seen.add(key)
        listed = entries.get(key)
        if not listed:
            failed.append(f"{fields[key][0]}: {key} has {side} in the game and is not listed "
                          f"under \"{SECTION}\" in docs/architecture.md")
        elif listed[0] != side:
            failed.append(f"docs/architecture.md:{listed[1]}: {key} is listed as \"{listed[0]}\" but has {side}")
    for key, (side, number) in sorted(entries.items()):
        if key not in fields:
            failed.append(f"docs/architecture.md:{number}: {key} is listed but no state record has it")
        elif key not in seen:
            failed.append(f"docs/architecture.md:{number}: {key} is listed as \"{side}\" "
                          "but is written and read now: take it off the list")
    for line in failed:
        print(line, file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
