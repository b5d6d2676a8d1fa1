#pragma once
// The resources every scene needs, loaded once into the persistent
// registries: the system pictures, the player's sheets, the fonts, the common
// sound effects; and the three player kinds' own sets of pictures, sounds,
// voices and tuning values, swapped by ChangePlayerKind.

#include <array>

#include "app/resources/CommonResourceState.h"
#include "app/state/PlayerKind.h"
#include "app/state/PlayerState.h"

namespace YMB::Start {

// The common sound effects in load order: "data/common/sound/" + name + ".wav".
enum class CommonSound : int {
  Pause, Dec, Jump, JumpEnd, Dead, Menu, Warp, ClearWarp, Shot, Charge, ChargeMax, ChargeShot, Button1, Cursor,
  Damage, Break, NoDamage, Life, OneUp, Item, Shutter, S001, S003, Burn, Kevosnar, Don00, Ken02, Metal00, Storm,
  Icicle, BomSet, Duska, DuskaCharge, Dalmuth, S002, Xanthel, XanthelCharge, Wibbe, Water, Coin, Score,
};

// The handle variable of a common sound; the kind sets replace some of them
// (the jump landing, the break sound).
int* CommonSoundVariable(CommonSound sound);
// The handle variable of a system picture by its path under
// "data/common/graphic/" (e.g. "effect/explosion.bmp"), or of an edition
// picture by its path under "data/graphic/"; nullptr for a name outside the
// lists.
int* SystemPictureVariable(const char* name);
// The handle variables of the current player kind's own pictures and sounds by
// file name ("pym_treven.bmp", "welm_laser.wav"); nullptr when its set has none.
int* KindPictureVariable(const char* fileName);
int* KindSoundVariable(const char* fileName);

// The table's tuning values of a kind 0..2.
Player::Tuning TuningOf(PlayerKind kind);

void LoadSystemGraphics();
void LoadPlayerGraphics();
void LoadSounds();
void RecreatePlayerSheetBuffer();
// Unloads the current kind's set and loads the wanted one's: the new kind, or
// -1 when the kind is already current, or outside 0..2 (logged).
int ChangePlayerKind(PlayerKind kind);

}  // namespace YMB::Start
