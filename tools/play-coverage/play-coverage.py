#!/usr/bin/env python3
"""Play coverage: which functions of src/ the game reaches in play.

Plays, on a build made with clang's source coverage (make play-coverage
configures it in build/coverage):
- the three whole games from the logo (<build>/replays/game-kindK.txt);
- every sample buttons file that says how it is played ("# Play it with:
  ymb-sim ..."; "[--story]" plays it both ways);
- the simulator's tests (test_sim), which play every sample buttons file
  again, the routes they write themselves and the saved replays; the few
  tests that reach into the world by hand are left out (SKIPPED_TESTS);
- a long random play from the logo for each player kind (RANDOM_PLAYS),
  from a fixed seed;
- beside them, the game itself in a window under Xvfb (WINDOW_RUNS), for
  what only the real kit reaches; measured apart from the plays.

Then prints, per folder of src/, the share of functions reached and the
functions never reached in play (demangled, with file:line). A function is
a body in the source: the instantiations of a template count as one
function, reached when any of them is; inline functions count wherever
they are defined; a lambda counts as part of the function that holds it,
and the compiler's own functions (a global's initializer) do not count.

And checks docs/play-coverage.md: every function of the listed folders
(CHECKED) never reached in play is listed there with its reason, and no
listed function is reached in play (or gone). One listed as reached only
by the window must be reached by the window runs; one listed as called by
the simulator or the standard library (check-uncalled.py) must be reached.

usage: play-coverage.py BUILD [--jobs N] [--no-window] [--from-profiles]
                        [--list-dir DIR] [--update] [--no-check]
  BUILD            the coverage build folder (build/coverage)
  --jobs N         plays at once (default: the processor count)
  --no-window      leave the window runs out (their entries go unchecked)
  --from-profiles  measure the profiles the last plays left (BUILD/play-coverage/profiles)
  --list-dir DIR   also write summary.txt and never-reached-<folder>.txt into DIR
  --update         rewrite docs/play-coverage.md to match: drop entries now
                   reached or gone, add the unlisted ("window" when the window
                   runs reach them, else "todo")
  --no-check       print and write, but do not check the list
Exit: 0 clean, 1 the list is not true, 2 a play failed or the build is missing.
"""

import argparse
import collections
import concurrent.futures
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECKED = ["app", "world", "enemy", "player", "effect", "scene", "binding"]
PAGE = os.path.join("docs", "play-coverage.md")
LLVM = "/usr/lib/llvm-14/bin"

# Random play from the logo: (seed, player kind, frames). A kind only sets
# the first game's character; the run chooses the rest itself.
RANDOM_PLAYS = [(1031, 0, 40000), (2063, 1, 40000), (4129, 2, 40000)]

# Tests of the simulator's program that call into the world by hand rather
# than play: what they reach is not reached in play.
SKIPPED_TESTS = [
    "WorldDigestTest.*",  # adds a task and sets its fields to check the digest
    "SimWeaponsTest.*",  # creates a weapon shot directly
]
TEST_SHARDS = 8

# The game in a window: the arguments after the program, and the seconds to
# let it run before it is asked to close (SIGTERM, which the window layer
# turns into a quit). Starts from the command line, which only the game
# reads, and what only the real kit's loop and devices reach.
# A run may press keys (HOTKEYS) and name the files it must leave behind.
WindowRun = collections.namedtuple("WindowRun", "name arguments seconds keys leaves data",
                                   defaults=((), (), True))

# The system hot keys, pressed in the title: (seconds after the window shows,
# X key name). Each volume pair down and up, background run and resizable
# window off and on, the next window scale, mute and full volume, the draw
# frequency round to where it was, a screenshot while their messages show,
# then Esc back to the logo and a screenshot of it.
HOTKEYS = [(6.0, key) for key in ("Delete", "Insert", "End", "Home", "Next", "Prior")] + \
    [(7.5, "F3"), (7.8, "F3"), (8.1, "F4"), (8.4, "F4"), (8.7, "F5"), (9.0, "F10"), (9.3, "F9"),
     (9.6, "F11"), (9.9, "F11"), (10.2, "F11"), (10.5, "F12"), (11.5, "Escape"), (15.0, "F12")]

WINDOW_RUNS = [
    WindowRun("logo", [], 25),
    WindowRun("stage1", ["/t", "/story", "/s", "stage", "1", "p1", "/v", "/w", "40", "30"], 15),
    # Trial room 107 in the debug view: the icemaker's second hit box.
    WindowRun("room107", ["/s", "stage", "107", "p1", "/v"], 10),
    WindowRun("title", ["/g", "/z", "/s", "title"], 8),
    WindowRun("select", ["/f", "/s", "select"], 8),
    WindowRun("opening", ["/s", "opening"], 8),
    WindowRun("epilogue", ["/s", "epilogue"], 8),
    WindowRun("get", ["/s", "get", "2", "p1"], 8),
    # Started in a folder without the game's data: it says so in a box
    # before it opens its window, and leaves nothing in the folder.
    WindowRun("no-data", [], 4, data=False),
    # Last: the keys change the options the game saves in its folder. A
    # window position it cannot read is logged and passed over.
    WindowRun("hotkeys", ["/s", "title", "/w", "off"], 22, keys=HOTKEYS,
              leaves=("shot/ymb0000.bmp", "shot/ymb0001.bmp")),
]

REASONS = ("todo", "guard", "window", "open", "sample", "test", "remove")
ENTRY = re.compile(r"^- (src/\S+) `([^`]+)`: (\w+)(?::\s*(.*))?$")


def log(text):
    print(text, file=sys.stderr, flush=True)


# ---------------------------------------------------------------- the plays

def play_it_with(path):
    """The ymb-sim arguments a sample buttons file names, one list per way
    to play it ([] when it names none)."""
    with open(path, encoding="utf-8", errors="replace") as stream:
        for line in stream:
            m = re.match(r"#\s*Play it with:\s*ymb-sim\s+(.*)$", line)
            if m:
                words = shlex.split(m.group(1))
                optional = [w for w in words if w.startswith("[") and w.endswith("]")]
                plain = [w for w in words if w not in optional]
                ways = [plain]
                for word in optional:
                    ways += [w + [word[1:-1]] for w in ways]
                return ways
    return []


def plays(build):
    """(name, command, environment) of every headless play."""
    run_dir = os.path.join(build, "run")
    sim = os.path.join(build, "tools", "ymb-sim", "ymb-sim")
    replays = os.path.join(ROOT, "sample", "replays")
    found = []
    for kind in range(3):
        found.append((f"game-kind{kind}", [sim, "--data", run_dir, "--kind", str(kind), "--start", "logo",
                                           "--buttons", os.path.join(build, "replays", f"game-kind{kind}.txt")], {}))
    for name in sorted(os.listdir(replays)):
        if not name.endswith(".txt"):
            continue
        for index, way in enumerate(play_it_with(os.path.join(replays, name))):
            arguments = [os.path.join(replays, w) if w == name else w for w in way]
            found.append((f"{name[:-4]}-{index}", [sim, "--data", run_dir] + arguments, {}))
    scratch = os.path.join(build, "play-coverage", "random")
    os.makedirs(scratch, exist_ok=True)
    for seed, kind, frames in RANDOM_PLAYS:
        buttons = os.path.join(scratch, f"random-{seed}.txt")
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "play-coverage", "random-buttons.py"),
                        str(seed), str(frames), buttons], check=True)
        found.append((f"random-{seed}", [sim, "--data", run_dir, "--kind", str(kind), "--start", "logo",
                                         "--buttons", buttons], {}))
    tests = os.path.join(build, "tests", "test_sim")
    for shard in range(TEST_SHARDS):
        found.append((f"test_sim-{shard}", [tests, "--gtest_filter=-" + ":".join(SKIPPED_TESTS)],
                      {"GTEST_TOTAL_SHARDS": str(TEST_SHARDS), "GTEST_SHARD_INDEX": str(shard)}))
    return found


def start_xvfb():
    """An X server of its own on a free display: (process, display)."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as stream:
        display = stream.readline().strip()
    if not display:
        server.kill()
        server.wait()
        return None, None
    return server, ":" + display


def press_keys(keys, environment):
    """Presses the keys into the game's window, each at its time after the
    window shows; held a tenth of a second, so that a frame sees it. What
    went wrong, or "" when every key went in."""
    if not keys:
        return ""
    if not shutil.which("xdotool"):
        return "xdotool is missing (cmake/Dependencies.sh installs it)"

    def xdotool(*words, timeout=10):
        return subprocess.run(["xdotool"] + list(words), env=environment, capture_output=True, text=True,
                              timeout=timeout)

    try:
        shown = xdotool("search", "--sync", "--onlyvisible", "--name", ".", timeout=60)
    except subprocess.TimeoutExpired:
        return "its window did not show"
    window = shown.stdout.split()[:1]
    if not window:
        return "its window did not show"
    started = time.monotonic()
    xdotool("windowfocus", "--sync", window[0])
    for at, key in keys:
        time.sleep(max(0.0, started + at - time.monotonic()))
        xdotool("keydown", key)
        time.sleep(0.1)
        xdotool("keyup", key)
    return ""


def run_window(build, profiles):
    """The game in a window under Xvfb, one run after another, in a copy
    of the game folder (the game writes its options there at every
    start). Returns the runs that failed."""
    game = os.path.join(build, "src", "ymb")
    folder = os.path.join(build, "play-coverage", "window-run")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(os.path.join(build, "run"), folder)
    server, display = start_xvfb()
    if server is None:
        log("play-coverage: Xvfb did not start")
        return ["window"]
    empty = os.path.join(build, "play-coverage", "window-empty")
    shutil.rmtree(empty, ignore_errors=True)
    os.makedirs(empty)
    failed = []
    try:
        for run in WINDOW_RUNS:
            started = time.monotonic()
            command = ["timeout", "-s", "TERM", "-k", "30", str(run.seconds), game] + run.arguments
            environment = dict(os.environ, DISPLAY=display, ALSOFT_DRIVERS="null",
                               LLVM_PROFILE_FILE=os.path.join(profiles, f"window-{run.name}-%p.profraw"))
            where = folder if run.data else empty
            with open(os.path.join(profiles, f"window-{run.name}.log"), "w") as stream:
                game_run = subprocess.Popen(command, cwd=where, stdout=stream, stderr=subprocess.STDOUT,
                                            env=environment)
                pressed = press_keys(run.keys, environment)
                code = game_run.wait()
            # timeout's 124: the game ran until it was asked to close, as meant.
            problem = f"exit {code} before its time" if code != 124 else pressed
            missing = [f for f in run.leaves if not os.path.isfile(os.path.join(where, f))]
            if not problem and missing:
                problem = "it left no " + ", ".join(missing)
            if not problem and not run.data and os.listdir(empty):
                problem = "it wrote into a folder without the game's data"
            log(f"  window {run.name}: {time.monotonic() - started:.1f} s" +
                (f", {problem} (see window-{run.name}.log)" if problem else ""))
            if problem:
                failed.append("window-" + run.name)
    finally:
        server.terminate()
        server.wait()
    return failed


def run_plays(build, profiles, found, jobs, window):
    """Runs the plays, and the window runs beside them; the names of those
    that failed."""
    environment = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null")

    def play(entry):
        name, command, extra = entry
        started = time.monotonic()
        out = os.path.join(profiles, name + ".log")
        with open(out, "w") as stream:
            run = subprocess.run(command, cwd=build, stdout=stream, stderr=subprocess.STDOUT,
                                 env=dict(environment, LLVM_PROFILE_FILE=os.path.join(profiles, name + "-%p.profraw"),
                                          **extra))
        code = run.returncode
        if code == 0 and name.startswith("random-") and " end=quit " in open(out, errors="replace").read():
            code = "quit"  # a random play that chose EXIT at the title: give it another seed
        log(f"  {name}: {time.monotonic() - started:.1f} s" + ("" if code == 0 else f", exit {code} (see {out})"))
        return name if code != 0 else None

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        windowed = pool.submit(run_window, build, profiles) if window else None
        failed = [name for name in pool.map(play, found) if name]
        if windowed:
            failed += windowed.result()
    return failed


def merge(profiles, window, out):
    """Merges the headless plays' profiles, or the window runs'."""
    raws = sorted(os.path.join(profiles, f) for f in os.listdir(profiles)
                  if f.endswith(".profraw") and f.startswith("window-") == window)
    if not raws:
        return False
    subprocess.run([os.path.join(LLVM, "llvm-profdata"), "merge", "-sparse", "-o", out] + raws, check=True)
    return True


# ---------------------------------------------------------------- the functions

def demangle(names):
    run = subprocess.run([os.path.join(LLVM, "llvm-cxxfilt")], input="\n".join(names) + "\n",
                         capture_output=True, text=True, check=True)
    return run.stdout.split("\n")[:len(names)]


def strip_templates(name):
    """The name with each template argument list emptied: A<B<C>>::f -> A<>::f."""
    out, depth = [], 0
    for i, c in enumerate(name):
        if c == "<" and not name.startswith("operator", max(0, i - 8)):
            if depth == 0:
                out.append("<")
            depth += 1
        elif c == ">" and depth > 0:
            depth -= 1
            if depth == 0:
                out.append(">")
        elif depth == 0:
            out.append(c)
    return "".join(out)


def matching_close(text, start):
    """The index just past the '>' that closes the '<' at start."""
    depth = 0
    for i in range(start, len(text)):
        depth += {"<": 1, ">": -1}.get(text[i], 0)
        if depth == 0:
            return i + 1
    return len(text)


SPELLED = [("std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string"),
           ("std::basic_string_view<char, std::char_traits<char> >", "std::string_view"),
           ("std::__cxx11::", "std::"), ("[abi:cxx11]", "")]
DEFAULT_ARGUMENTS = re.compile(r", std::(allocator|default_delete|char_traits|less|hash|equal_to)<")


def readable(name):
    """The demangled name as the source spells it: the standard library's
    default template arguments and inner namespaces left out, and a
    function template's return type too."""
    for long, short in SPELLED:
        name = name.replace(long, short)
    while True:
        m = DEFAULT_ARGUMENTS.search(name)
        if not m:
            break
        end = matching_close(name, m.end() - 1)
        # "A<B, std::allocator<B> >" -> "A<B>"
        rest = name[end:]
        name = name[:m.start()] + (rest[1:] if rest.startswith(" >") else rest)
    # "R ns::f<T>(args)": a function template's name carries its return type.
    depth, cut = 0, None
    head = name.split("(", 1)[0]
    for i, c in enumerate(head):
        depth += {"<": 1, ">": -1}.get(c, 0)
        if c == " " and depth == 0 and not head[:i].endswith("operator"):
            cut = i
    if cut is not None and "operator" not in head[:cut]:
        name = name[cut + 1:]
    return name


def compiler_made(name):
    return (name.startswith("__cxx_global_var_init") or name.startswith("_GLOBAL__")
            or name.startswith("__llvm") or "{lambda(" in name or "::$_" in name
            or name.startswith("$_") or "'lambda" in name or "{unnamed type" in name and "operator()" in name)


def functions(build, profdata, objects):
    """{(file, line, column): [name, reached]} of every function under src/."""
    command = [os.path.join(LLVM, "llvm-cov"), "export", "-format=text", "-skip-expansions",
               "-instr-profile=" + profdata, objects[0]]
    for extra in objects[1:]:
        command += ["-object", extra]
    command += ["-ignore-filename-regex=(/usr/|/build/|/tests/|/tools/|/fuzz/|/bench/|/sample/)"]
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit(f"play-coverage: llvm-cov failed:\n{run.stderr[-2000:]}")
    data = json.loads(run.stdout)
    src = os.path.join(ROOT, "src") + os.sep
    raw = []
    for entry in data["data"][0]["functions"]:
        if not entry["regions"]:
            continue
        region = entry["regions"][0]
        path = entry["filenames"][region[5]]
        real = os.path.realpath(path)
        if not real.startswith(src):
            continue
        name = entry["name"]
        # A function of internal linkage is named "file:symbol".
        if ":" in name and not name.startswith("_Z"):
            name = name.split(":", 1)[1]
        raw.append((os.path.relpath(real, ROOT), region[0], region[1], name, entry["count"] > 0))
    names = [readable(n) for n in demangle([r[3] for r in raw])]
    grouped = {}
    for (path, line, column, _, reached), name in zip(raw, names):
        if compiler_made(name):
            continue
        group = grouped.setdefault((path, line, column), [set(), False])
        group[0].add(name)
        group[1] = group[1] or reached
    result = {}
    for key, (names_seen, reached) in grouped.items():
        result[key] = [display_name(names_seen), reached]
    return result


def display_name(names):
    if len(names) == 1:
        return next(iter(names))
    stripped = {strip_templates(n) for n in names}
    if len(stripped) == 1:
        return next(iter(stripped))
    bare = {re.sub(r"\(.*$", "", n) for n in stripped}
    return next(iter(bare)) + "(...)" if len(bare) == 1 else sorted(stripped)[0]


def folder_of(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "src" else None


# ---------------------------------------------------------------- the list

def read_list(page):
    """{(file, name): (reason, text, line number)} and the problems seen."""
    entries, problems = {}, []
    if not os.path.isfile(page):
        return entries, [f"{PAGE}: missing"]
    inside = False
    for number, line in enumerate(open(page, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        if line.startswith("## "):
            inside = line.startswith("## src/")
            continue
        if not inside or not line.startswith("- "):
            continue
        m = ENTRY.match(line)
        if not m or m.group(3) not in REASONS:
            problems.append(f"{PAGE}:{number}: an entry reads \"- src/FILE `NAME`: REASON[: why]\", "
                            f"REASON one of {', '.join(REASONS)}")
            continue
        path, name, reason, text = m.group(1), m.group(2), m.group(3), (m.group(4) or "").strip()
        if reason not in ("todo", "remove") and len(text) < 8:
            problems.append(f"{PAGE}:{number}: {name} is listed as {reason} without saying why")
        if (path, name) in entries:
            problems.append(f"{PAGE}:{number}: {name} is listed twice")
        entries[(path, name)] = (reason, text, number)
    return entries, problems


def uncalled_check():
    """tools/play-coverage/check-uncalled.py, for its reading of the page."""
    import importlib.util
    spec = importlib.util.spec_from_file_location("check_uncalled",
                                                  os.path.join(ROOT, "tools", "play-coverage", "check-uncalled.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def check_unseen(measured, page):
    """Each function of the section of those the simulator or the standard
    library calls is reached in play."""
    check = uncalled_check()
    _, unseen = check.read_page(page)
    reached = {(path, check.bare_name(name)) for (path, _, _), (name, r) in measured.items() if r}
    return [f"{PAGE}:{number}: {key[1]} is listed under \"{check.UNSEEN_SECTION}\", but play does not reach it: "
            "list it with the functions never reached" for key, number in sorted(unseen.items(), key=lambda e: e[1])
            if key not in reached]


def check_list(measured, window, entries):
    problems = []
    unreached = unreached_by_key(measured)
    by_window = window_reached(window)
    for key, never in sorted(unreached.items()):
        if never and key not in entries:
            problems.append(f"{key[0]}: {key[1]} is never reached in play and not listed")
    for key, (reason, _, number) in sorted(entries.items(), key=lambda e: e[1][2]):
        if key not in unreached:
            problems.append(f"{PAGE}:{number}: {key[1]} is listed, but {key[0]} has no such function (gone or renamed)")
        elif not unreached[key]:
            problems.append(f"{PAGE}:{number}: {key[1]} is listed, but play reaches it: remove the entry")
        elif reason == "window" and window is not None and key not in by_window:
            problems.append(f"{PAGE}:{number}: {key[1]} is listed as reached only by the window, "
                            "but the window runs did not reach it")
    return problems


def unreached_by_key(measured):
    """{(file, name): never reached} for the listed folders: one name may
    stand for several bodies (a function's overloads spelled alike)."""
    result = {}
    for (path, _, _), (name, reached) in measured.items():
        if folder_of(path) in CHECKED:
            result[(path, name)] = result.get((path, name), True) and not reached
    return result


def window_reached(window):
    return {(path, name) for (path, _, _), (name, reached) in (window or {}).items() if reached}


def update_list(page, measured, window, entries):
    """Rewrites the page's per-folder sections: each holds exactly the
    folder's functions never reached in play, sorted by file and name, the
    reasons already written kept."""
    never = [key for key, unreached in unreached_by_key(measured).items() if unreached]
    by_window = window_reached(window)
    text = open(page, encoding="utf-8").read() if os.path.isfile(page) else "# Functions never reached in play\n"
    head = re.split(r"^## src/", text, maxsplit=1, flags=re.M)[0].rstrip("\n")
    out = [head, ""]
    added = 0
    for folder in CHECKED:
        out += [f"## src/{folder}", ""]
        keys = sorted(k for k in never if folder_of(k[0]) == folder)
        for path, name in keys:
            if (path, name) in entries:
                reason, why, _ = entries[(path, name)]
            else:
                added += 1
                reason, why = ("window", "the window runs reach it") if (path, name) in by_window else ("todo", "")
            out.append(f"- {path} `{name}`: {reason}" + (f": {why}" if why else ""))
        out += (["None."] if not keys else []) + [""]
    with open(page, "w", encoding="utf-8") as stream:
        stream.write("\n".join(out))
    return added


# ---------------------------------------------------------------- main

def main(argv):
    parser = argparse.ArgumentParser(prog="play-coverage.py")
    parser.add_argument("build")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--list-dir")
    for flag in ("--no-window", "--from-profiles", "--update", "--no-check"):
        parser.add_argument(flag, action="store_true")
    options = parser.parse_args(argv)
    build = os.path.abspath(options.build)
    work = os.path.join(build, "play-coverage")
    profiles = os.path.join(work, "profiles")
    headless, windowed = os.path.join(work, "play.profdata"), os.path.join(work, "window.profdata")
    objects = [os.path.join(build, "tools", "ymb-sim", "ymb-sim"), os.path.join(build, "tests", "test_sim")]
    for program in objects:
        if not os.access(program, os.X_OK):
            log(f"play-coverage: no {program}: build it with make play-coverage")
            return 2
    if not options.from_profiles:
        shutil.rmtree(profiles, ignore_errors=True)
        os.makedirs(profiles)
        found = plays(build)
        jobs = options.jobs
        window = not options.no_window
        if window and not (shutil.which("Xvfb") and os.access(os.path.join(build, "src", "ymb"), os.X_OK)):
            log("play-coverage: the window runs need Xvfb (cmake/Dependencies.sh installs it) and "
                f"{build}/src/ymb; --no-window leaves them out")
            return 2
        log(f"play-coverage: {len(found)} plays, {jobs} at once" + (", the window runs beside them" if window else ""))
        started = time.monotonic()
        failed = run_plays(build, profiles, found, jobs, window)
        log(f"play-coverage: played in {time.monotonic() - started:.0f} s")
        if failed:
            log(f"play-coverage: {len(failed)} plays failed: {', '.join(failed)}")
            return 2
    for path in (headless, windowed):
        if os.path.exists(path):
            os.remove(path)
    if not merge(profiles, False, headless):
        log(f"play-coverage: no profiles in {profiles}: play first (without --from-profiles)")
        return 2
    measured = functions(build, headless, objects)
    window = None
    if merge(profiles, True, windowed):
        window = functions(build, windowed, [os.path.join(build, "src", "ymb")])
        # What only the game's own program holds (its entry, the real kit).
        for key, (name, _) in window.items():
            measured.setdefault(key, [name, False])

    per_folder = collections.defaultdict(lambda: [0, 0, 0])
    never = collections.defaultdict(list)
    for key, (name, reached) in sorted(measured.items()):
        folder = folder_of(key[0])
        by_window = window is not None and key in window and window[key][1]
        per_folder[folder][0] += 1
        per_folder[folder][1] += reached
        per_folder[folder][2] += reached or by_window
        if not reached:
            never[folder].append(f"{key[0]}:{key[1]}  {name}" + ("  [the window reaches it]" if by_window else ""))
    summary = ["folder       functions  reached in play" + ("   with the window" if window is not None else "")]
    for folder in sorted(per_folder):
        total, reached, with_window = per_folder[folder]
        summary.append(f"src/{folder:<9} {total:>8} {reached:>8} {100.0 * reached / total:>5.1f} %" +
                       (f" {with_window:>8} {100.0 * with_window / total:>5.1f} %" if window is not None else "") +
                       ("  (listed)" if folder in CHECKED else ""))
    for folder in sorted(never):
        print(f"\nnever reached in play in src/{folder} ({len(never[folder])}):")
        print("\n".join("  " + line for line in never[folder]))
    print("\n" + "\n".join(summary))
    if options.list_dir:
        os.makedirs(options.list_dir, exist_ok=True)
        with open(os.path.join(options.list_dir, "summary.txt"), "w") as stream:
            stream.write("\n".join(summary) + "\n")
        for folder in sorted(per_folder):
            with open(os.path.join(options.list_dir, f"never-reached-{folder}.txt"), "w") as stream:
                stream.write("".join(line + "\n" for line in never.get(folder, [])))

    page = os.path.join(ROOT, PAGE)
    entries, problems = read_list(page)
    if options.update:
        added = update_list(page, measured, window, entries)
        print(f"play-coverage: {PAGE} updated, {added} entries added")
        return 0
    if options.no_check:
        return 0
    problems += check_list(measured, window, entries) + check_unseen(measured, page)
    if problems:
        print(f"\nplay-coverage: {PAGE} is not true ({len(problems)}):", file=sys.stderr)
        print("\n".join("  " + p for p in problems[:200]), file=sys.stderr)
        if len(problems) > 200:
            print(f"  ... and {len(problems) - 200} more", file=sys.stderr)
        print("(--update rewrites the list: it drops what is reached or gone and adds the rest as todo)",
              file=sys.stderr)
        return 1
    print(f"play-coverage: {PAGE} is true")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
