#pragma once
// Stand-in for the common resources and the player-kind asset sets until they
// land: the loaders run at start-up and on a player-kind change.

#include "app/PlayerKind.h"

namespace YMB::Start {

void LoadSystemGraphics();
void LoadPlayerGraphics();
void LoadSounds();
// Loads the asset set of another kind; false when the kind is already current.
bool ChangePlayerKind(PlayerKind kind);

}  // namespace YMB::Start
