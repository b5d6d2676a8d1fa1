#!/usr/bin/env python3
"""Fails when a field of the game's state records has no writer or no reader
in src/ and docs/architecture.md does not list it, with its reason, under
"State fields with one side". A listed field that has both sides again (or
is gone) fails too, so the list stays true.

A field is written where it is assigned (=, +=, ...), incremented or
decremented, taken by address, bound to a non-const reference, handed to a
non-const reference parameter, or changed by a container's mutating method;
every other use reads it (a callee given a non-const reference is taken to
read it too: it may well). A use through a longer path (record.group.x = 1)
counts for each field on the path. Comments and string literals are taken
out first. Fields are matched by name, so two records' fields of one name
share their uses: the check can miss a one-sided field, never invent one.

Usage: check-state-fields.py [ROOT] [--list]
  ROOT    a checkout (default: this one)
  --list  print every one-sided field with its side and stop
Exit: 0 clean, 1 one-sided fields unlisted (or stale entries), 2 no sources.
"""

import os
import re
import sys

RECORD_HEADERS = [
    "src/app/state",  # every header of the folder
    "src/world/StageData.h",
    "src/world/StageGimmicks.h",
    "src/world/ParticleStageValues.h",
    "src/world/events",
    "src/app/stagedraw/StageDrawFields.h",
    "src/app/stagedraw/StageDrawValues.h",
    "src/enemy/EnemyScriptFields.h",
]
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")
SECTION = "State fields with one side"

# Methods of the standard containers and wrappers that change their object.
MUTATING_METHODS = {
    "push_back", "emplace_back", "pop_back", "push_front", "emplace_front",
    "pop_front", "push", "pop", "emplace", "insert", "erase", "clear",
    "resize", "assign", "fill", "reset", "swap", "append", "replace",
    "store", "exchange", "splice", "merge", "sort", "unique", "remove",
    "remove_if", "reserve", "shrink_to_fit", "emplace_hint", "try_emplace",
    "insert_or_assign", "extract", "set", "flip",
}
# Standard functions that change an argument taken by reference.
MUTATING_FUNCTIONS = {"swap", "exchange", "getline", "iter_swap", "memset", "memcpy"}
KEYWORDS = {
    "if", "while", "for", "switch", "return", "sizeof", "alignof", "decltype",
    "static_cast", "const_cast", "reinterpret_cast", "dynamic_cast", "catch",
    "noexcept", "static_assert", "case", "co_return", "throw", "new", "delete",
}
ASSIGN_RE = re.compile(r"(?:<<=|>>=|[-+*/%&|^]=|=(?!=)|\+\+|--)")

IDENT = r"[A-Za-z_]\w*"


# ---------------------------------------------------------------- text

LITERALS = re.compile(
    r"//[^\n]*"
    r"|/\*.*?\*/"
    r'|\bR"([^()\\ ]{0,16})\(.*?\)\1"'
    r'|"(?:\\.|[^"\\\n])*"'
    r"|(?<![0-9A-Za-z_])'(?:\\.|[^'\\\n])*'",
    re.S)


def strip_code(text):
    """Blanks out comments and the insides of string and character literals,
    keeping every newline so positions keep their lines."""
    def blank(m):
        kept = re.sub(r"[^\n]", " ", m.group(0))
        if m.group(0)[0] in "\"'R":
            return '""' + kept[2:]
        return kept
    return LITERALS.sub(blank, text)


def matching(text, pos, opening, closing, step):
    """The index of the bracket matching the one at pos, walking by step."""
    depth = 0
    i = pos
    while 0 <= i < len(text):
        if text[i] == opening:
            depth += 1
        elif text[i] == closing:
            depth -= 1
            if depth == 0:
                return i
        i += step
    return -1


def split_top(text, separator):
    parts, depth, start = [], 0, 0
    for i, c in enumerate(text):
        if c in "<({[":
            depth += 1
        elif c in ">)}]":
            depth -= 1
        elif c == separator and depth == 0:
            parts.append(text[start:i])
            start = i + 1
    parts.append(text[start:])
    return parts


# ---------------------------------------------------------------- records

class Field:
    def __init__(self, record, name, header, line):
        self.record, self.name, self.header, self.line = record, name, header, line
        self.writes = 0
        self.reads = 0

    @property
    def key(self):
        return f"{self.record}::{self.name}"


def parse_members(statement):
    """The data members a member statement declares, or none."""
    statement = re.sub(r"\b(public|private|protected)\s*:", " ", statement).strip()
    if not statement or re.match(r"(static|using|friend|typedef|template|enum|namespace|#)\b", statement):
        return []
    if re.match(r"(constexpr|inline)\b", statement):
        return []
    names = []
    for part in split_top(statement, ","):
        head = re.split(r"=|\{", part, maxsplit=1)[0]
        head = re.sub(r"<[^<>]*>", "", re.sub(r"<[^<>]*>", "", head))
        if "(" in head or "operator" in head or "~" in head:
            return []  # a function, a constructor or an operator
        head = re.sub(r"\[[^\]]*\]", "", head)
        head = re.sub(r":\s*\d+\s*$", "", head)  # a bit-field's width
        m = re.search(r"(" + IDENT + r")\s*$", head)
        if m and m.group(1) not in ("const", "struct", "class"):
            names.append(m.group(1))
    return names


def parse_struct_body(text, start, end, record, header, fields, bodies):
    """Reads the members of the struct whose body runs from start to end
    (the braces excluded); nested structs become records of their own."""
    i = start
    statement_start = start
    while i < end:
        c = text[i]
        if c == "{":
            so_far = text[statement_start:i]
            close = matching(text, i, "{", "}", 1)
            nested = re.match(r"\s*(?:(?:public|private|protected)\s*:\s*)*(struct|class|union)\s+(" + IDENT + r")?", so_far)
            if nested and nested.group(1) == "struct" and nested.group(2):
                parse_struct_body(text, i + 1, close, f"{record}::{nested.group(2)}", header, fields, bodies)
                statement_start = close + 1  # the declarator follows: "} name;"
                i = close + 1
                continue
            if re.search(r"\)\s*(const|noexcept|override|final|\s)*$", so_far) or nested:
                if not nested:
                    bodies.append((record, text[i:close + 1]))
                i = close + 1
                statement_start = i
                continue
            i = close + 1  # a brace initializer: the statement goes on
            continue
        if c == ";":
            statement = text[statement_start:i]
            first = statement_start + len(statement) - len(statement.lstrip())
            line = text.count("\n", 0, first) + 1
            for name in parse_members(statement):
                fields.append(Field(record, name, header, line))
            statement_start = i + 1
        i += 1


def parse_records(path, relative):
    text = strip_code(open(path, encoding="utf-8", errors="replace").read())
    fields, bodies = [], []
    namespaces = []
    pos = 0
    token = re.compile(r"namespace\s+([\w:]+)\s*\{|\bstruct\s+(" + IDENT + r")\s*(?:final\s*)?(?::[^;{]*)?\{|\{|\}")
    stack = []  # what each open brace is: a namespace name or None
    while True:
        m = token.search(text, pos)
        if not m:
            break
        if m.group(1):
            stack.append(m.group(1).split("::"))
            pos = m.end()
        elif m.group(2):
            close = matching(text, m.end() - 1, "{", "}", 1)
            spaces = [part for names in stack if names for part in names if part != "YMB"]
            name = "::".join(spaces + [m.group(2)])
            parse_struct_body(text, m.end(), close, name, relative, fields, bodies)
            pos = close + 1
        elif m.group(0) == "{":
            stack.append(None)
            pos = m.end()
        else:
            if stack:
                stack.pop()
            pos = m.end()
    return fields, bodies


# ---------------------------------------------------------------- uses

# A declared parameter: a type (qualifiers, templates, & or *) and a name.
PARAMETER = re.compile(r"(?:const\s+|volatile\s+)*[A-Za-z_][\w:]*(?:\s*<.*>)?(?:\s*const)?"
                       r"(?:\s*[&*]+\s*|\s+)[A-Za-z_]\w*\s*(?:\[[^\]]*\])?\s*(?:=.*)?$", re.S)


def call_parameters(sources):
    """Per function or lambda name: the parameter lists of its declarations."""
    params = {}
    decl = re.compile(r"\b(" + IDENT + r")\s*(?:=\s*\[[^\]]*\]\s*)?\(([^()]*)\)"
                      r"\s*(?:const\b|noexcept\b|override\b|final\b|mutable\b|->|\{|;)")
    for text in sources.values():
        for m in decl.finditer(text):
            name = m.group(1)
            if name in KEYWORDS:
                continue
            parts = [p.strip() for p in split_top(m.group(2), ",")]
            # A call's arguments hold no declared names; a parameter list does.
            if not all(not p or PARAMETER.match(p) for p in parts):
                continue
            params.setdefault(name, []).append(parts)
    return params


def is_mutable_reference(parameter):
    """A parameter through which the callee can change its argument."""
    parameter = re.sub(r"=.*$", "", parameter, flags=re.S)
    if re.search(r"\bconst\b", parameter):
        return False
    return bool(re.search(r"(?<!&)&(?!&)|\*", parameter))


def expression_start(text, pos):
    """Walks back from pos (a "." or "->") over the object expression before
    it: names, calls, subscripts and the accesses joining them."""
    i = pos
    want_object = True
    while True:
        j = i
        while j > 0 and text[j - 1].isspace():
            j -= 1
        if want_object:
            if j > 0 and text[j - 1] in ")]":
                k = matching(text, j - 1, text[j - 1], "[" if text[j - 1] == "]" else "(", -1)
                if k < 0:
                    return i
                i = k
                continue
            m = re.search(IDENT + r"$", text[max(0, j - 80):j])
            if not m or m.group(0) in KEYWORDS:
                return i
            i = j - len(m.group(0))
            want_object = False
            continue
        if text[max(0, j - 2):j] in ("->", "::"):
            i = j - 2
        elif j > 0 and text[j - 1] == "." and not (j > 1 and text[j - 2].isdigit()):
            i = j - 1
        else:
            return i
        want_object = True


def previous_token(text, pos):
    j = pos
    while j > 0 and text[j - 1].isspace():
        j -= 1
    return j, text[max(0, j - 8):j]


class Scanner:
    def __init__(self, sources, by_name):
        self.sources = sources
        self.by_name = by_name
        self.params = call_parameters(sources)

    def chain_end(self, text, pos):
        """Walks the member accesses, calls and subscripts that follow pos.
        Returns the end, whether a mutating method was called and whether
        its result is looked at."""
        mutated = False
        used = False
        i = pos
        while True:
            m = re.match(r"\s*(?:\.|->)\s*(" + IDENT + r")\s*", text[i:i + 120])
            if m and not re.match(r"\s*\.\s*\d", text[i:i + 4]):
                name = m.group(1)
                i += m.end()
                if mutated:
                    used = True  # the change's result is looked at (insert(...).second)
                if i < len(text) and text[i] == "(":
                    if name in MUTATING_METHODS:
                        mutated = True
                    i = matching(text, i, "(", ")", 1) + 1
                    if i == 0:
                        return len(text), mutated, used
                continue
            m = re.match(r"\s*\[", text[i:i + 80])
            if m:
                close = matching(text, i + m.end() - 1, "[", "]", 1)
                if close < 0:
                    return len(text), mutated, used
                i = close + 1
                continue
            return i, mutated, used

    @staticmethod
    def returns_reference(text, pos):
        """Whether the function whose body holds pos returns a non-const
        reference (looked for in the innermost brace's heading only)."""
        depth = 0
        k = pos
        while k > 0:
            k -= 1
            if text[k] == "}":
                depth += 1
            elif text[k] == "{":
                if depth == 0:
                    break
                depth -= 1
        heading = re.split(r"[;{}]", text[max(0, k - 300):k])[-1]
        m = re.search(r"([\w:<>, ]+?)\s*&\s*[\w:]+\s*\([^()]*\)\s*$", heading)
        return bool(m) and not re.search(r"\bconst\b", m.group(1))

    def argument_of(self, text, start, end):
        """When the expression text[start:end] is a whole call argument:
        the callee's name and the argument's index."""
        j, _ = previous_token(text, start)
        after = re.match(r"\s*([,)])", text[end:end + 40])
        if not after or j == 0 or text[j - 1] not in "(,":
            return None
        index = 0
        k = j - 1
        depth = 0
        while k >= 0:
            c = text[k]
            if c in ")]}":
                depth += 1
            elif c in "([{":
                if depth == 0:
                    break
                depth -= 1
            elif c == "," and depth == 0:
                index += 1
            k -= 1
        if k < 0 or text[k] != "(":
            return None
        m = re.search(r"(" + IDENT + r")\s*(?:<[^<>()]*>)?\s*$", text[max(0, k - 120):k])
        if not m or m.group(1) in KEYWORDS:
            return None
        return m.group(1), index

    def classify(self, text, name_start, name_end, field_start):
        """(write, read) for one use of a field whose access begins at
        field_start (its "." or "->") and whose name spans name_start..name_end."""
        if re.match(r"\s*\(", text[name_end:name_end + 40]):
            return None  # a method of the same name, not the field
        end, mutated, used = self.chain_end(text, name_end)
        start = field_start if field_start == name_start else expression_start(text, field_start)
        following = text[end:end + 4].lstrip()
        j, before = previous_token(text, start)
        write = mutated
        read = False
        if ASSIGN_RE.match(following) and not following.startswith("=="):
            if following.startswith("++") or following.startswith("--"):
                write = True
            else:
                write = True
        elif before.endswith("++") or before.endswith("--"):
            write = True
        elif before.endswith("&") and not before.endswith("&&"):
            prior = text[max(0, j - 40):j - 1].rstrip()
            if not prior or re.search(r"[(,=\[{;!?:]$|\breturn$|&&$|\|\|$", prior):
                write = read = True  # its address, to change through
            else:
                read = True
        elif re.search(r"\breturn$", before) and self.returns_reference(text, j):
            write = read = True  # handed out by non-const reference
        elif re.search(r"(?<![=!<>])=$", before) or before.endswith("{") or before.endswith(":"):
            declaration = text[max(0, j - 160):j - 1]
            declaration = re.split(r"[;{}()]", declaration)[-1]
            if re.search(r"(?<!&)&\s*" + IDENT + r"\s*$", declaration) and not re.search(r"\bconst\b", declaration):
                write = read = True  # a non-const reference to it
            else:
                read = True
        else:
            argument = self.argument_of(text, start, end)
            if argument:
                callee, index = argument
                if callee in MUTATING_FUNCTIONS:
                    write = True
                for parameters in self.params.get(callee, []):
                    if index < len(parameters) and is_mutable_reference(parameters[index]):
                        write = True
                # The callee may read what it may change: both sides.
                read = True
            elif not mutated:
                read = True
        if mutated and not write:
            write = True
        return write, read or used

    def scan(self, text):
        """Counts every field use in one file's text."""
        access = re.compile(r"(\.|->|::)\s*(" + IDENT + r")\b")
        for m in access.finditer(text):
            name = m.group(2)
            fields = self.by_name.get(name)
            if not fields:
                continue
            op = m.group(1)
            if op == "." and m.start() > 0 and text[m.start() - 1].isdigit():
                continue
            if op == "::":
                # A pointer to the member (&Record::field, or through an
                # alias of the record) feeds a table that reads and writes it.
                owner = re.search(IDENT + r"\s*$", text[max(0, m.start() - 80):m.start()])
                if owner:
                    prior = text[max(0, m.start() - 80):m.start() - len(owner.group(0))].rstrip()
                    if prior.endswith("&") and not prior.endswith("&&"):
                        self.count(fields, (True, True))
                continue
            result = self.classify(text, m.start(2), m.end(2), m.start())
            if result is None:
                continue
            self.count(fields, result)

    def scan_body(self, record, body, fields):
        """Uses by bare name inside the record's own member functions."""
        names = {f.name: f for f in fields if f.record == record}
        for m in re.finditer(r"(?<![\w.>:])(" + IDENT + r")\b", body):
            field = names.get(m.group(1))
            if not field:
                continue
            result = self.classify(body, m.start(1), m.end(1), m.start(1))
            if result is not None:
                self.count([field], result)

    @staticmethod
    def count(fields, result):
        write, read = result
        for f in fields:
            f.writes += 1 if write else 0
            f.reads += 1 if read else 0


# ---------------------------------------------------------------- the list

ENTRY = re.compile(r"\s*[-*]\s+((?:`[\w:]+`\s*,?\s*)+)\((no writer|no reader|neither)\)\s*:\s*(.*)$")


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
            keys = re.findall(r"`([\w:]+)`", m.group(1))
            side, reason = m.group(2), m.group(3).strip()
            for key in keys:
                if len(reason) < 8:
                    problems.append(f"docs/architecture.md:{number}: {key} is listed without its reason")
                entries[key] = (side, number)
        elif re.match(r"\s*[-*]\s+`", line):
            problems.append(f"docs/architecture.md:{number}: an entry must read "
                            "\"- `Record::field` (no writer|no reader|neither): reason\"")
    return entries, problems


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    listing = "--list" in argv
    root = os.path.abspath(args[0]) if args else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    src = os.path.join(root, "src")
    if not os.path.isdir(src):
        print(f"check-state-fields: no src/ under {root}", file=sys.stderr)
        return 2

    headers = []
    for entry in RECORD_HEADERS:
        path = os.path.join(root, entry)
        if os.path.isdir(path):
            headers += sorted(os.path.join(path, f) for f in os.listdir(path) if f.endswith(".h"))
        elif os.path.isfile(path):
            headers.append(path)
    fields, bodies = [], []
    for path in headers:
        found, found_bodies = parse_records(path, os.path.relpath(path, root))
        fields += found
        bodies += found_bodies
    if not fields:
        print("check-state-fields: no state records found", file=sys.stderr)
        return 2

    by_name = {}
    for f in fields:
        by_name.setdefault(f.name, []).append(f)

    sources = {}
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(folder, name)
                sources[path] = strip_code(open(path, encoding="utf-8", errors="replace").read())
    scanner = Scanner(sources, by_name)
    for path in sorted(sources):
        scanner.scan(sources[path])
    for record, body in bodies:
        scanner.scan_body(record, body, fields)

    def side(f):
        if f.writes == 0 and f.reads == 0:
            return "neither"
        if f.writes == 0:
            return "no writer"
        if f.reads == 0:
            return "no reader"
        return None

    one_sided = [(f, side(f)) for f in fields if side(f)]
    if listing:
        for f, s in one_sided:
            print(f"{f.header}:{f.line}\t{f.key}\t{s}\twrites {f.writes}\treads {f.reads}")
        return 0

    entries, problems = listed_fields(os.path.join(root, "docs", "architecture.md"))
    failed = list(problems)
    seen = set()
    for f, s in one_sided:
        seen.add(f.key)
        listed = entries.get(f.key)
        if not listed:
            failed.append(f"{f.header}:{f.line}: {f.key} has {s} in src/ and is not listed "
                          f"under \"{SECTION}\" in docs/architecture.md")
        elif listed[0] != s:
            failed.append(f"docs/architecture.md:{listed[1]}: {f.key} is listed as \"{listed[0]}\" "
                          f"but has {s}")
    known = {f.key for f in fields}
    for key, (s, number) in sorted(entries.items()):
        if key not in known:
            failed.append(f"docs/architecture.md:{number}: {key} is listed but no state record has it")
        elif key not in seen:
            failed.append(f"docs/architecture.md:{number}: {key} is listed as \"{s}\" "
                          "but is written and read now: take it off the list")
    for line in failed:
        print(line, file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
