#include "app/QuitRequest.h"

#include "platform/Kit.h"

namespace YMB::System {

std::uint8_t quitFlag = 0;

void RequestQuit() { quitFlag = 1; }

int PumpMessages() {
  if (KitProcessMessage() == 0) return 0;
  RequestQuit();
  return 1;
}

}  // namespace YMB::System
