#pragma once
// Stand-in for the common resources and the player-kind asset sets until they
// land: the loaders run at start-up and on a player-kind change.

namespace YMB::Start {

// The pause sound effect's handle variable, -1 until loaded.
extern int pauseSound;

void LoadSystemGraphics();
void LoadPlayerGraphics();
void LoadSounds();
// -1 when the kind is already current, else the new kind.
int ChangePlayerKind(int kind);

}  // namespace YMB::Start
