#!/usr/bin/env python3
"""Fails when a file in src/ includes a header of a layer it may not use.

The layers that depend one way are one library each, and the linker keeps
their calls apart; but every library reads headers from the one src/ folder,
so a header-only use (a type, an inline function) of a layer above would pass
the linker unseen. This check reads every #include of src/ and holds it to
the table below, which follows the libraries' links in src/CMakeLists.txt.
A source file no row covers (a new folder of src/) fails: its row says what
it may include before anything may include it.

Usage: check-layer-includes.py [ROOT]   (ROOT: a checkout, default this one)
"""

import os
import re
import sys

GAME_FOLDERS = ("world", "binding", "player", "enemy", "effect", "scene")
GAME = tuple(folder + "/" for folder in GAME_FOLDERS)

# (path under src/ a row covers, the part's name, what it may include: path
# prefixes under src/ and "<kit>" for the real kit's system libraries; None
# for anything). The first row whose path starts the file's own applies.
LAYERS = (
    # The program's entry point, linked into the game's executable only.
    ("app/main.cpp", "the program", None),
    # Objects the sample builder links as well: the standard library only.
    ("app/replay/ReplayHeader.", "the replay header", ("app/replay/ReplayHeader.h",)),
    ("platform/ShiftJis.", "the Shift-JIS conversion", ("platform/ShiftJis.h",)),
    ("archive/", "the data layer", ("archive/",)),
    ("platform/sdl/", "the real kit", ("platform/sdl/", "platform/sound/", "platform/", "archive/", "<kit>")),
    # The sound files' decoders, which the real kit and the simulator share:
    # the data layer and the decoding libraries.
    ("platform/sound/", "the sound decoders", ("platform/sound/", "archive/", "<kit>")),
    ("platform/", "the kit", ("platform/", "archive/")),
    ("script/runtime/", "the script runtime", ("script/runtime/",)),
    ("script/compiler/", "the script compiler", ("script/compiler/", "script/runtime/")),
    ("app/", "the shell", ("app/", "platform/", "archive/")),
) + tuple(
    (folder, "the game", GAME + ("app/", "platform/", "archive/", "script/runtime/", "script/compiler/"))
    for folder in GAME
)

# Only the real kit talks to these system libraries (SDL, OpenGL, OpenAL,
# Ogg Vorbis, Assimp, glm).
KIT_HEADER = re.compile(r"^(SDL[^/]*\.h|SDL2/|GL/|epoxy/|AL/|vorbis/|assimp/|glm/)")
# Where a part may not reach, even under a folder it may use.
NEVER = {"platform/": ("platform/sdl/", "platform/sound/")}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")


def layer_of(path):
    for prefix, name, allowed in LAYERS:
        if path.startswith(prefix):
            return name, allowed
    return None, None


def may_use(allowed, target):
    for prefix in allowed:
        if prefix == "<kit>" or not target.startswith(prefix):
            continue
        if any(target.startswith(never) for never in NEVER.get(prefix, ())):
            continue
        return True
    return False


def included_path(src, top_folders, own_dir, quote, name):
    """The included file's path under src/, or None when it lies outside."""
    if quote == '"':
        beside = os.path.normpath(os.path.join(own_dir, name))
        if os.path.exists(os.path.join(src, beside)) or name.split("/")[0] not in top_folders:
            return None if beside.startswith("..") else beside
    if name.split("/")[0] in top_folders:
        return os.path.normpath(name)
    return None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    src = os.path.join(root, "src")
    if not os.path.isdir(src):
        print(f"check-layer-includes: no src folder under {root}", file=sys.stderr)
        return 2
    # Where an include may point: the table's folders, and every folder of
    # src/, known or not.
    top_folders = {prefix.split("/")[0] for prefix, _, _ in LAYERS}
    top_folders |= {entry for entry in os.listdir(src) if os.path.isdir(os.path.join(src, entry))}
    bad = []
    unknown = set()
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for file_name in sorted(files):
            if not file_name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.relpath(os.path.join(folder, file_name), src)
            name, allowed = layer_of(path)
            if name is None:
                where = os.path.dirname(path)
                if where not in unknown:
                    unknown.add(where)
                    folder_name = f"src/{where}/" if where else "src/"
                    bad.append(f"src/{path}: no layer of tools/check-layer-includes.py covers {folder_name}: "
                               "give it a row that says what it may include")
                continue
            if allowed is None:
                continue
            own_dir = os.path.dirname(path)
            with open(os.path.join(src, path), encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    quote, included = match.groups()
                    if quote == "<" and KIT_HEADER.match(included):
                        if "<kit>" not in allowed:
                            bad.append(f"src/{path}:{number}: {name} includes <{included}>, which only the real kit may")
                        continue
                    target = included_path(src, top_folders, own_dir, quote, included)
                    if target is None or target == path:
                        continue
                    if not may_use(allowed, target):
                        used, _ = layer_of(target)
                        bad.append(f"src/{path}:{number}: {name} includes {target} ({used or 'outside the layers'})")
    for line in bad:
        print(line, file=sys.stderr)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
