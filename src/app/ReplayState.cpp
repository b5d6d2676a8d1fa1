/*
 * Defines the shared replay state at its idle values; closing twice is harmless because the
 * pointer is nulled.
 */
#include "app/ReplayState.h"

namespace YMB::Replay {

int mode = kNone;
std::uint8_t activeFlag = 0;
int seekFlag = 0;
int frameCounter = 0;
int keptPlayerKind = -1;
std::FILE* file = nullptr;

void CloseFile() {
  if (file == nullptr) return;
  std::fclose(file);
  file = nullptr;
}

}  // namespace YMB::Replay
