#!/usr/bin/env python3
"""Removes each guard of a reader in turn, rebuilds the test program and runs
its tests: every mutation must make a test fail. The source is put back after
each one (and on any error).

    tools/mutation/check.py BUILD_DIR [GROUP...]

Groups: stage, stage_map, script_header, cruel_watch. Prints one line per
mutation: "caught" or "MISSED"; exits non-zero when any mutation was
missed."""

import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# (file, original text, mutated text): each original occurs exactly once.
GROUPS = {
    "stage": ("test_game", "*Stage*", "src/world/map/StageFile.cpp", [
        ("if (fileSize < kHeaderBytes) {", "if (false) {"),
        ("header.width < 1 || header.width > kMaxSide", "header.width > kMaxSide"),
        ("header.width < 1 || header.width > kMaxSide", "header.width < 1"),
        ("header.height < 1 || header.height > kMaxSide", "header.height > kMaxSide"),
        ("header.height < 1 || header.height > kMaxSide", "header.height < 1"),
        ("} else if (header.chipSet < 0) {", "} else if (false) {"),
        ("} else if (fileSize < ExpectedSize(header)) {", "} else if (false) {"),
        ("verdict.trailingBytes = fileSize > ExpectedSize(header);", "verdict.trailingBytes = false;"),
        ("if (got < sizeof bytes) size = ", "if (false) size = "),
        ("if (got < bytes) std::memset(", "if (false) std::memset("),
        ("if (!memory.valid() || memory.rows() != header.height || memory.columns() != header.width) return false;",
         "if (!memory.valid()) return false;"),
        ("return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));",
         "return static_cast<std::int32_t>(value);"),
    ]),
    "stage_map": ("test_game", "*Stage*:*Map*", "src/world/map/StageMap.cpp", [
        ("  if (!memory_.valid()) return StageLoadResult::NoMemory;\n", ""),
        ("  if (!memory_.valid()) return false;\n  const int columns", "  const int columns"),
        ("return column >= 0 && row >= 0 && column < columns && row < rows;",
         "return row >= 0 && column < columns && row < rows;"),
        ("return column >= 0 && row >= 0 && column < columns && row < rows;",
         "return column >= 0 && column < columns && row < rows;"),
        ("return column >= 0 && row >= 0 && column < columns && row < rows;",
         "return column >= 0 && row >= 0 && row < rows;"),
        ("return column >= 0 && row >= 0 && column < columns && row < rows;",
         "return column >= 0 && row >= 0 && column < columns;"),
        ("    record = StageFile::Header{};\n    return StageLoadResult::Rejected;",
         "    return StageLoadResult::Rejected;"),
    ]),
    "script_header": ("test_game", "*ScriptHeader*:*ScriptLoader*:*StageMapResources*", "src/binding/ScriptHeader.cpp", [
        ("    if (star == std::string_view::npos) return {};\n", ""),
        ("    if (c != '\\r') block += c;", "    block += c;"),
        ("    if (at == std::string_view::npos) continue;\n", ""),
        ("if (space == std::string_view::npos || space == at + 1) continue;", "if (space == std::string_view::npos) continue;"),
        ("if (space == std::string_view::npos || space == at + 1) continue;", "if (space == at + 1) continue;"),
    ]),
    # The boss-cruel watch: a boss turns cruel at its own cruel life, never at -1.
    "cruel_watch": ("test_game", "*Boss*:*StageEffects*", "src/world/boss/BossSequence.cpp", [
        ("return fields->cruelF && fields->cLife != -1 && npc->c_life <= fields->cLife;",
         "return fields->cruelF && npc->c_life <= fields->cLife;"),
        ("return fields->cruelF && fields->cLife != -1 && npc->c_life <= fields->cLife;",
         "return fields->cruelF && fields->cLife != -1 && npc->c_life <= 14;"),
        ("return fields->cruelF && fields->cLife != -1 && npc->c_life <= fields->cLife;",
         "return fields->cLife != -1 && npc->c_life <= fields->cLife;"),
        ("  if (!watch || !world.isBossAlive()) return;\n", "  if (!world.isBossAlive()) return;\n"),
    ]),
}


def run(command, cwd):
    # The game's log lines may hold Shift-JIS bytes: they must not end the run.
    return subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          errors="replace")


def main():
    build = os.path.abspath(sys.argv[1])
    groups = sys.argv[2:] or list(GROUPS)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null")
    missed = 0
    for group in groups:
        program, test_filter, source, mutations = GROUPS[group]
        path = os.path.join(ROOT, source)
        with open(path) as f:
            original = f.read()
        try:
            for before, after in mutations:
                if original.count(before) != 1:
                    print(f"{group}: pattern not found once: {before!r}")
                    missed += 1
                    continue
                with open(path, "w") as f:
                    f.write(original.replace(before, after))
                built = run(["cmake", "--build", build, "-j", "3", "--target", program], ROOT)
                if built.returncode != 0:
                    verdict = "caught (does not build)"
                else:
                    tested = subprocess.run([os.path.join(build, "tests", program), f"--gtest_filter={test_filter}",
                                             "--gtest_brief=1"], cwd=build, env=env, stdout=subprocess.PIPE,
                                            stderr=subprocess.STDOUT, text=True, errors="replace", timeout=600)
                    verdict = "caught" if tested.returncode != 0 else "MISSED"
                if verdict == "MISSED":
                    missed += 1
                print(f"{group}: {verdict}: {before.strip()!r} -> {after.strip()!r}", flush=True)
        finally:
            with open(path, "w") as f:
                f.write(original)
    run(["cmake", "--build", build, "-j", "3"] + [a for g in groups for a in ("--target", GROUPS[g][0])], ROOT)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
