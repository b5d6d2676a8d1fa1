/*
 * Closes the replay's working file through its owning pointer, which is null afterwards.
 */
#include "app/replay/ReplayState.h"

#include "app/state/GameState.h"

namespace YMB::Replay {

void FileCloser::operator()(std::FILE* file) const {
  if (file != nullptr) std::fclose(file);
}

void CloseFile() { State().replay.file.reset(); }

}  // namespace YMB::Replay
