#include "app/CommonResourcesStandIn.h"

#include <cstdio>

#include "app/GameState.h"
#include "app/Graphic.h"
#include "app/SoundEffect.h"
#include "app/SystemPictures.h"
#include "app/WorkScreens.h"

namespace YMB::Start {

int pauseSound = -1;
int decideSound = -1;
int jumpSound = -1;
int menuSound = -1;
int cursorSound = -1;
int lifeSound = -1;
int numberPicture = -1;

// Only the digits and the cursor-bar layers the menus draw with.
void LoadSystemGraphics() {
  Graphic::commonLoad = 1;
  Graphic::Load("data/common/graphic/system/number.bmp", &numberPicture);
  for (std::size_t layer = 0; layer < Graphic::menuSelected.size(); ++layer) {
    char path[64];
    std::snprintf(path, sizeof path, "data/common/graphic/system/menu_sel%02d.bmp", static_cast<int>(layer + 1));
    Graphic::Load(path, &Graphic::menuSelected[layer]);
  }
  for (std::size_t layer = 0; layer < Graphic::menuNormal.size(); ++layer) {
    char path[64];
    std::snprintf(path, sizeof path, "data/common/graphic/system/menu_sel_normal%02d.bmp", static_cast<int>(layer + 1));
    Graphic::Load(path, &Graphic::menuNormal[layer]);
  }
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
