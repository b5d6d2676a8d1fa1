#pragma once
// Stand-in for the common resources and the player-kind asset sets until they
// land: the loaders run at start-up and on a player-kind change.

#include "app/PlayerKind.h"

namespace YMB::Start {

// Handle variables of the common sound effects the scenes play, -1 until
// loaded: "data/common/sound/" + pause, dec, jump, menu, cursor, life + ".wav".
extern int pauseSound;
extern int decideSound;
extern int jumpSound;
extern int menuSound;
extern int cursorSound;
extern int lifeSound;
// "data/common/graphic/system/number.bmp": the digits 0..9 in 12x13 cells.
extern int numberPicture;

void LoadSystemGraphics();
void LoadPlayerGraphics();
void LoadSounds();
// Loads the asset set of another kind; false when the kind is already current.
bool ChangePlayerKind(PlayerKind kind);

}  // namespace YMB::Start
