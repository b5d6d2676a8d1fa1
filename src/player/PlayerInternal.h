#pragma once
// What the player's routines share: the record, the buttons and the map
// tests of the player's hit box.

#include "app/input/InputButtons.h"
#include "app/resources/CommonResources.h"
#include "app/state/GameState.h"
#include "player/Numbers.h"
#include "player/PlayerGeometry.h"
#include "world/GameConstants.h"
#include "world/ICtxPlayer.h"

namespace YMB::PlayerInternal {

inline PlayerRecord& Rec() { return State().player.record; }
inline int Button(int button) { return State().input.buttons[static_cast<std::size_t>(button)]; }
inline bool Held(int button) { return Button(button) != Input::KEY_FREE && Button(button) != Input::KEY_PULL; }
inline bool Pushed(int button) { return Button(button) == Input::KEY_PUSH; }
inline void SetButton(int button, int value) { State().input.buttons[static_cast<std::size_t>(button)] = value; }
inline GameMode CurrentGameMode() { return State().stage.gameMode; }
inline bool IsPlayMode() { return CurrentGameMode() == GameMode::Play; }
inline bool Is(Player::MoveState state) { return Rec().moveState == state; }
inline PlayerKind CharacterOf() { return State().player.kind; }

// The player's hit box at (x, y) against the map, moving walls included.
int MapCode(ICtx& ctx, int x, int y, int flags = 0);
// The same with the hit box's edges moved.
int MapCodeGrown(ICtx& ctx, int x, int y, int left, int right, int top, int bottom, int flags = 0);
// The chip (O_ forms folded) at the centre of a rectangle of the player's frame.
int CenterChip(ICtx& ctx, int x, int y, int left, int right, int top, int bottom);
// The standing box {34, 62, 50, 95} at (x, y), mirrored under reversed gravity.
int StandingBoxCode(ICtx& ctx, int x, int y);

// A fall below the screen through a pit: life 0, or with noDamage set, noDamage 2.
void FallIntoPit();
// A needle kills unless the player is invulnerable, immune or protected (or,
// landing from above, in boot mode).
void TouchNeedle(bool fromAbove);
// A common sound effect played on the player (panned by the player).
void PlaySound(ICtx& ctx, Start::CommonSound sound);
// A sound outside the common set, by its file, played on the player; the stage
// loads it on first use.
void PlayFileSound(ICtx& ctx, const char* path);

}  // namespace YMB::PlayerInternal
