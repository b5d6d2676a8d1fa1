#!/usr/bin/env python3
"""The uncalled-function check over one small tree a case: a function of
the game's folders that nothing calls fails unless the play list names it
(in a folder's section, or among those the simulator or the standard
library calls); an entry of the latter whose function the game calls now,
or that is gone, fails; the instantiations of a template are one function,
overloads of one name too; lambdas and the folders outside the game do not
count. Then the checkout itself must pass, on the facts the build wrote.

usage: CheckUncalledTable.py CHECK_UNCALLED FACTS_DIR WORK_DIR
"""

import contextlib
import importlib.util
import io
import os
import shutil
import sys

UNSEEN = "## Called by the simulator or the standard library, not by the game"

# Facts: main calls F; G is defined in src/world and called by nothing.
BASE = [
    "D\tc:main\tmain\tsrc/app/main.cpp:3:5\tm",
    "D\tc:F\tYMB::F\tsrc/world/F.cpp:2:6\t-",
    "C\tc:main\tc:F",
    "D\tc:G\tYMB::G\tsrc/world/G.cpp:4:6\t-",
]

CASES = [
    # (expected status, description, extra facts, the page's lines[, what the error says])
    (1, "an uncalled function not listed fails", [], []),
    (0, "listed in its folder's section, with its parameters", [], ["## src/world", "- src/world/G.cpp `YMB::G(int)`: todo"]),
    (1, "listed under another file fails", [], ["## src/world", "- src/world/H.cpp `YMB::G(int)`: todo"]),
    (1, "a line outside the folder sections does not count", [], ["## Next", "- src/world/G.cpp `YMB::G(int)`: todo"]),
    (0, "listed as called by the simulator", [], [UNSEEN, "- src/world/G.cpp `YMB::G`: the digest reads it"]),
    (1, "an entry of those the simulator calls that the game calls now fails", ["C\tc:main\tc:G"],
     [UNSEEN, "- src/world/G.cpp `YMB::G`: the digest reads it"], "sees its caller now"),
    (1, "an entry of those the simulator calls that is gone fails", ["C\tc:main\tc:G"],
     ["## src/world", "- src/world/G.cpp `YMB::G(int)`: todo", UNSEEN, "- src/world/K.cpp `YMB::K`: gone"]),
    (0, "a template one of whose instantiations is called is called",
     [f"D\tc:G@{t}\tYMB::G<{t}>\tsrc/world/G.cpp:4:6\t-" for t in ("int", "char", "long", "short", "float")] +
     ["C\tc:main\tc:G@int"], []),
    (0, "overloads of one name: one called is enough",
     ["D\tc:G#d\tYMB::G\tsrc/world/G.cpp:9:6\t-", "C\tc:main\tc:G#d"], []),
    (0, "a virtual function that overrides one outside the game is called",
     ["O\tc:G\tc:Base\t-"], []),
    (0, "reached through an overridden function the game calls",
     ["D\tc:B\tYMB::B::f\tsrc/world/B.h:3:8\tv", "C\tc:main\tc:B", "O\tc:G\tc:B\tsrc/world/B.h:3:8"], []),
    (1, "an uncalled member of a class template counts once, by its place",
     ["D\tc:T@a\tYMB::T<A>::m\tsrc/world/T.h:5:8\t-", "D\tc:T@b\tYMB::T<B>::m\tsrc/world/T.h:5:8\t-"],
     ["## src/world", "- src/world/G.cpp `YMB::G(int)`: todo"]),
    (0, "... and is listed without its template arguments",
     ["D\tc:T@a\tYMB::T<A>::m\tsrc/world/T.h:5:8\t-", "D\tc:T@b\tYMB::T<B>::m\tsrc/world/T.h:5:8\t-"],
     ["## src/world", "- src/world/G.cpp `YMB::G(int)`: todo", "- src/world/T.h `YMB::T<>::m() const`: todo"]),
    (0, "a lambda is part of the function that holds it",
     ["D\tc:L\tYMB::H()::(lambda)::operator()\tsrc/world/L.cpp:3:9\tl"],
     ["## src/world", "- src/world/G.cpp `YMB::G(int)`: todo"]),
    (0, "a function in an anonymous namespace, by its whole name",
     ["D\tc:A\tYMB::(anonymous namespace)::A\tsrc/world/G.cpp:20:6\t-"],
     ["## src/world", "- src/world/G.cpp `YMB::G(int)`: todo",
      "- src/world/G.cpp `YMB::(anonymous namespace)::A(YMB::Point const&)`: todo"]),
    (1, "... and another of that namespace in that file is not listed by it",
     ["D\tc:A\tYMB::(anonymous namespace)::A\tsrc/world/G.cpp:20:6\t-",
      "D\tc:B\tYMB::(anonymous namespace)::B\tsrc/world/G.cpp:30:6\t-"],
     ["## src/world", "- src/world/G.cpp `YMB::G(int)`: todo",
      "- src/world/G.cpp `YMB::(anonymous namespace)::A(YMB::Point const&)`: todo"]),
    (0, "folders outside the game do not count", ["D\tc:S\tmoss::S\tsrc/script/S.cpp:1:6\t-"],
     ["## src/world", "- src/world/G.cpp `YMB::G(int)`: todo"]),
]


def load(path):
    spec = importlib.util.spec_from_file_location("check_uncalled", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def make_tree(tree, facts, page_lines):
    os.makedirs(os.path.join(tree, "src", "world"))
    os.makedirs(os.path.join(tree, "docs"))
    os.makedirs(os.path.join(tree, "facts"))
    with open(os.path.join(tree, "facts", "one.facts"), "w") as stream:
        stream.write("\n".join(facts) + "\n")
    with open(os.path.join(tree, "facts", "manifest.txt"), "w") as stream:
        stream.write("one.facts\n")
    with open(os.path.join(tree, "docs", "play-coverage.md"), "w") as stream:
        stream.write("# Functions never reached in play\n\n" + "\n".join(page_lines) + "\n")


def run(check, arguments):
    err = io.StringIO()
    with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
        status = check.main(arguments)
    return status, err.getvalue()


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    check_path, build_facts, work = argv[1], argv[2], argv[3]
    check = load(check_path)
    shutil.rmtree(work, ignore_errors=True)
    failed = 0
    for number, (want, what, extra, page, *said) in enumerate(CASES):
        tree = os.path.join(work, f"case{number}")
        make_tree(tree, BASE + extra, page)
        status, err = run(check, [tree, "--facts", os.path.join(tree, "facts")])
        if status != want or (said and said[0] not in err):
            failed += 1
            print(f"FAIL: {what}: status {status}, wanted {want}\n{err}")
    status, err = run(check, [os.path.join(work, "case0"), "--facts", os.path.join(work, "none")])
    if status != 2:
        failed += 1
        print(f"FAIL: without facts the check refuses: status {status}\n{err}")
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(check_path))))
    status, err = run(check, [root, "--facts", build_facts])
    if status != 0:
        failed += 1
        print(f"FAIL: the checkout: status {status}\n{err}")
    total = len(CASES) + 2
    print(f"{total - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
