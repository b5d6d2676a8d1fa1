#include "app/CommonResourcesStandIn.h"

#include "app/GameState.h"
#include "app/Graphic.h"
#include "app/SoundEffect.h"
#include "app/WorkScreens.h"

namespace YMB::Start {


void LoadSystemGraphics() {}

// Only what the shell itself draws with: the work screens, the fonts and the
// player sheet buffer.
void LoadPlayerGraphics() {
  Graphic::CreateWorkScreens();
  Graphic::CreateFonts();
  Graphic::CreatePlayerSheetBuffer();
}

// Only the pause sound the scene base plays.
void LoadSounds() {
  State().graphics.commonLoad = 1;
  Sound::LoadEffect("data/common/sound/pause.wav", &State().sound.pauseSound);
  State().graphics.commonLoad = 0;
}

bool ChangePlayerKind(PlayerKind kind) {
  if (kind == State().player.kind) return false;
  State().player.kind = kind;
  return true;
}

}  // namespace YMB::Start
