#include "app/SystemPictures.h"

namespace YMB::Graphic {

int gaugeSheet = -1;
int bossGauge = -1;
int bossGaugeMax = -1;
int weaponGauge = -1;
int weaponGaugeMax = -1;
int seekBar = -1;
std::array<int, 4> menuSelected{-1, -1, -1, -1};
std::array<int, 4> menuNormal{-1, -1, -1, -1};
int cursorBox = -1;
int cursor = -1;
int whitePicture = -1;
int fadePanel = -1;
int shutter = -1;
int shutterUp = -1;
int damageEffect = -1;
int slidingEffect = -1;
int sweat = -1;
int bubble = -1;
int smash = -1;
int weapon00 = -1;
int playerBomb = -1;
int playerSpecialSheet = -1;
int playerKind1Sheet = -1;

}  // namespace YMB::Graphic
