#!/usr/bin/env python3
"""Fails when a function of the game's folders that nothing in the game
calls is not on the play list (docs/play-coverage.md).

A function nothing calls is never reached in play, so the play list must
hold it with its reason (to be removed, kept for a test, a guard ...), as
make play-coverage checks; this check needs no play, only the state-field
check's facts and call graph (tools/check-state-fields.py: what the game
calls, from main, the globals' initializers, constructors, destructors and
the overriders of what outside code calls), so CI runs it on every change.

Some functions nothing in the game calls are still reached in play: the
simulator calls them (its digest and outcome line), or the standard library
does (a deleter), where the graph does not look. They are listed in the
page's section "Called by the simulator or the standard library, not by the
game", which make play-coverage keeps true (play reaches each) and this
check keeps true the other way (the graph still finds no caller).

The instantiations of a template are one function, called when any of them
is; lambdas are parts of the functions that hold them. A function is matched
to a line of the page by its file and its qualified name, without the
parameters or template arguments.

usage: check-uncalled.py [ROOT] --facts DIR [--page FILE]
  ROOT     a checkout (default: this one)
  --facts  the state-field facts the build wrote (build/asan/tools/state-field-facts/facts)
  --page   the play list (default: ROOT/docs/play-coverage.md)
Exit: 0 clean, 1 an uncalled function unlisted or a stale entry, 2 no facts.
"""

import argparse
import collections
import importlib.util
import os
import re
import sys

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
UNSEEN_SECTION = "Called by the simulator or the standard library, not by the game"
LISTED = re.compile(r"^- (src/\S+) `([^`]+)`")


def state_field_check():
    spec = importlib.util.spec_from_file_location("check_state_fields", os.path.join(TOOLS, "check-state-fields.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def without_templates(name):
    out, depth = [], 0
    for c in name:
        if c == "<":
            depth += 1
        elif c == ">" and depth:
            depth -= 1
        elif depth == 0:
            out.append(c)
    return "".join(out)


def bare_name(name):
    """The qualified name without parameters, qualifiers or template
    arguments: "A<B>::f(int) const" -> "A::f"; "(anonymous namespace)" stays."""
    name = without_templates(name.replace("(anonymous namespace)", "@anon@"))
    cut = len(name)
    for i, c in enumerate(name):
        if c == "(" and not name[:i].endswith("operator"):
            cut = i
            break
    return name[:cut].replace("@anon@", "(anonymous namespace)").strip()


def read_page(page):
    """(the play list's (file, bare name)s, {(file, bare name): line} of the
    section of calls the graph does not see)."""
    listed, unseen = set(), {}
    section = None
    for number, line in enumerate(open(page, encoding="utf-8"), 1):
        if line.startswith("## "):
            section = line[3:].strip()
            continue
        m = LISTED.match(line)
        if not m or section is None:
            continue
        key = (m.group(1), bare_name(m.group(2)))
        if section == UNSEEN_SECTION:
            unseen[key] = number
        elif section.startswith("src/"):
            listed.add(key)
    return listed, unseen


def uncalled_functions(check, facts):
    """{(file, bare name): where} of the functions of the checked folders
    the call graph finds no caller for."""
    graph = check.CallGraph(facts)
    at = collections.defaultdict(list)
    for usr, (name, where, flags) in graph.functions.items():
        if check.checked_path(where) and "l" not in flags:
            at[where].append(usr)
    uncalled, called = {}, set()
    for where, usrs in at.items():
        key = (where.rsplit(":", 2)[0], bare_name(graph.functions[usrs[0]][0]))
        if any(graph.called(usr) for usr in usrs):
            called.add(key)
        else:
            uncalled.setdefault(key, where)
    # One name may stand for several bodies (overloads): the name is
    # uncalled only when none of them is called.
    return {key: where for key, where in uncalled.items() if key not in called}, called


def main(argv):
    parser = argparse.ArgumentParser(prog="check-uncalled.py")
    parser.add_argument("root", nargs="?", default=os.path.dirname(TOOLS))
    parser.add_argument("--facts", required=True)
    parser.add_argument("--page")
    options = parser.parse_args(argv)
    root = os.path.abspath(options.root)
    page = options.page or os.path.join(root, "docs", "play-coverage.md")
    check = state_field_check()
    try:
        facts = check.read_facts(check.facts_from_build(root, options.facts))
    except SystemExit as error:
        print(error, file=sys.stderr)
        return 2
    if not os.path.isfile(page):
        print(f"check-uncalled: no {page}", file=sys.stderr)
        return 2
    uncalled, called = uncalled_functions(check, facts)
    listed, unseen = read_page(page)
    shown = os.path.relpath(page, root)
    problems = []
    for key, where in sorted(uncalled.items()):
        if key not in listed and key not in unseen:
            problems.append(f"{where}: {key[1]}: nothing in the game calls it and {shown} does not list it: "
                            "remove it, call it where the game needs it, or list it with its reason")
    for key, number in sorted(unseen.items(), key=lambda e: e[1]):
        if key in called:
            problems.append(f"{shown}:{number}: {key[1]} is listed under \"{UNSEEN_SECTION}\", "
                            "but the call graph sees its caller now: take it off")
        elif key not in uncalled:
            problems.append(f"{shown}:{number}: {key[1]} is listed under \"{UNSEEN_SECTION}\", "
                            f"but {key[0]} defines no such function")
    for line in problems:
        print(line, file=sys.stderr)
    if not problems:
        print(f"check-uncalled: {len(uncalled)} functions nothing calls, each listed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
