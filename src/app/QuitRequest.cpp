/*
 * Raises the shell's quit flag, on request or when the kit's message pump returns nonzero.
 */
#include "app/QuitRequest.h"

#include "platform/Kit.h"

#include "app/state/GameState.h"

namespace YMB::System {


void RequestQuit() { State().shell.quitFlag = 1; }

int PumpMessages() {
  if (KitProcessMessage() == 0) return 0;
  RequestQuit();
  return 1;
}

}  // namespace YMB::System
