#include "app/CommonResourcesStandIn.h"

#include "app/GameState.h"
#include "app/Graphic.h"
#include "app/SoundEffect.h"
#include "app/WorkScreens.h"

namespace YMB::Start {

int pauseSound = -1;
int decideSound = -1;
int jumpSound = -1;
int menuSound = -1;
int cursorSound = -1;
int lifeSound = -1;
int numberPicture = -1;

// Only the digits the menus draw with.
void LoadSystemGraphics() {
  Graphic::commonLoad = 1;
  Graphic::Load("data/common/graphic/system/number.bmp", &numberPicture);
  Graphic::commonLoad = 0;
}

// Only what the shell itself draws with: the work screens, the fonts and the
// player sheet buffer.
void LoadPlayerGraphics() {
  Graphic::CreateWorkScreens();
  Graphic::CreateFonts();
  Graphic::CreatePlayerSheetBuffer();
}

// Only the sounds the scene base and the stage menus play, in the common
// load order.
void LoadSounds() {
  Graphic::commonLoad = 1;
  Sound::LoadEffect("data/common/sound/pause.wav", &pauseSound);
  Sound::LoadEffect("data/common/sound/dec.wav", &decideSound);
  Sound::LoadEffect("data/common/sound/jump.wav", &jumpSound);
  Sound::LoadEffect("data/common/sound/menu.wav", &menuSound);
  Sound::LoadEffect("data/common/sound/cursor.wav", &cursorSound);
  Sound::LoadEffect("data/common/sound/life.wav", &lifeSound);
  Graphic::commonLoad = 0;
}

bool ChangePlayerKind(PlayerKind kind) {
  if (kind == State().player.kind) return false;
  State().player.kind = kind;
  return true;
}

}  // namespace YMB::Start
