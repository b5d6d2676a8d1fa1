#pragma once
// What the game asked for and could not load: pictures, sounds, music,
// voices, stage files and scripts, each file once, in the order first asked
// for. The loaders report here, so the log line and the list cannot drift
// apart; ymb-sim names them on its outcome line, whatever the log's wording.

#include <string>
#include <vector>

namespace YMB::System {

// The "System::LoadError" log line of a file that could not be loaded (with
// who asked for it, when given: "the map cell at ..."), and the file kept in
// the list.
void LoadError(const std::string& path, const std::string& origin = {});
// The same line with why the file could not be loaded ("not a BMP or PNG
// picture"), for loaders that can tell.
void LoadErrorBecause(const std::string& path, const std::string& why);
// Keeps the file in the list only: its loader logs in words of its own.
void NoteLoadFailure(const std::string& path);

// Every file so far as the game asked for it
// ("data/graphic/enemy/e30100.bmp"), each once.
const std::vector<std::string>& LoadFailures();

}  // namespace YMB::System
