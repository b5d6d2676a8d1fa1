#pragma once
// Every file the game writes (settings, replay slots) is written this one way:
// into a temporary file beside it, closed, then renamed over the old file, so
// a write that fails half-way never loses the file that was there.

#include <cstdio>
#include <functional>
#include <string>

namespace YMB::System {

// The temporary file beside `path` that a replacing write goes through.
std::string ReplacementPath(const std::string& path);

// Opens the temporary file, lets `write` fill it (true when everything was
// written), closes it and renames it over `path`. On any failure the
// temporary file is removed, `path` is left as it was and the result is false.
bool WriteFileReplacing(const std::string& path, const std::function<bool(std::FILE*)>& write);

}  // namespace YMB::System
