#include "app/CommonResourcesStandIn.h"

#include "app/GameStateStandIns.h"

namespace YMB::Start {

int pauseSound = -1;

void LoadSystemGraphics() {}
void LoadPlayerGraphics() {}
void LoadSounds() {}

int ChangePlayerKind(int kind) {
  if (kind == Player::kind) return -1;
  Player::kind = kind;
  return kind;
}

}  // namespace YMB::Start
