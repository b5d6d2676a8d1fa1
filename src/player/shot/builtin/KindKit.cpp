/*
 * Gives the shot kinds a common way to find resources, read and change game state, and place or
 * count shots. It keeps no state of its own: the player, input and stage helpers go to State() on
 * each call, so a kind sees current values. A kind places its shot, then calls BeginActing to
 * leave its set-up step. Shots find one another through priorities, which OtherByPriority and
 * LiveCount search. Resource lookups that find nothing are passed over quietly.
 */
#include "player/shot/builtin/KindKit.h"

#include <string>

#include "app/input/InputButtons.h"
#include "platform/Kit.h"
#include "app/sound/SoundVoice.h"
#include "player/PlayTaskEffect.h"
#include "player/weapon/WeaponRecords.h"
#include "world/Scroll.h"
#include "app/state/Square.h"

namespace YMB::ShotKinds {

namespace {

// Playing and stopping must use the same group, or an entry number would mean two different
// voices.
constexpr int kPlayerVoices = 1;

}  // namespace

// The first match wins: "s200.bmp" is tried as "shot/s200.bmp", then "effect/s200.bmp", and only
// then by its bare name in the player kind's set.
const int* Picture(const char* name) {
  for (const char* folder : {"shot/", "effect/"}) {
    const std::string path = std::string(folder) + name;
    if (const int* variable = Start::SystemPictureVariable(path.c_str())) return variable;
  }
  return Start::KindPictureVariable(name);
}

void PlaySound(const PlayerShotStatic& shot, Start::CommonSound sound) {
  Sound::PlayTaskEffect(shot, Start::CommonSoundVariable(sound), -1.0f);
}

void PlayKindSound(const PlayerShotStatic& shot, const char* fileName) {
  if (const int* variable = Start::KindSoundVariable(fileName)) Sound::PlayTaskEffect(shot, variable, -1.0f);
}

// An entry below zero or past the table's end is dropped silently.
void PlayPlayerVoice(int entry) {
  const auto voices = Sound::VoiceGroup(kPlayerVoices);
  if (entry < 0 || static_cast<std::size_t>(entry) >= voices.size()) return;
  Sound::PlayVoice(&voices[static_cast<std::size_t>(entry)], kPlayerVoices, -1.0f);
}

// A reference to the live record, so a write such as the ice stream's shotMotion changes the game
// state directly.
PlayerRecord& Player() { return State().player.record; }
int CurrentWeapon() { return State().player.currentWeapon; }

double Energy(int weapon) {
  const WeaponRecord* record = Weapons::Find(weapon);
  return record == nullptr ? 0.0 : record->energy;
}

void Drain(int weapon, double amount) { Weapons::SpendFrom(weapon, amount); }

// Stores the value as given; limits are the caller's job, as when the storm caps its refund at 28.
void SetEnergy(int weapon, double value) {
  if (WeaponRecord* record = Weapons::Find(weapon)) record->energy = value;
}

bool WeaponDemo() { return Player().weaponDemoF; }
int ShotButton() { return State().input.buttons[Input::kShot]; }
bool TalkPending() { return State().talk.active; }
GameMode CurrentGameMode() { return State().stage.gameMode; }

int PlayerCentreX() { return static_cast<int>(Player().x) + Player().width / 2; }
int PlayerCentreY() { return static_cast<int>(Player().y) + Player().height / 2; }

}  // namespace YMB::ShotKinds

namespace YMB::ShotKinds {

void EffectsAtCentre(PlayerShotStatic& shot, ICtxPlayerShot& face, int kind, int count) {
  face.fireEffects(kind, {shot.centerX(), shot.centerY()}, count, 0, shot.self());
}

// Without the new status the next call would run the set-up again, and timed steps rely on the
// count starting over.
void BeginActing(PlayerShotStatic& shot) {
  shot.c_status = 1;
  shot.c_count = 0;
}

void PlaceCorner(PlayerShotStatic& shot, ICtxPlayerShot& face, int x, int y, int sizeX, int sizeY, const Hit& hit,
                 int attack, const int* picture, double vx) {
  shot.sprite.x = x;
  shot.sprite.y = y;
  shot.setUp(face, false, hit, attack, picture, false, true, 0.0, 0.0, sizeX, sizeY);
  // The speed is written after setUp, which was given 0.0. Its sign is the caller's, so a
  // left-facing shot passes a negative value.
  shot.c_vx = vx;
}

// Undoes the scroll: a scroll of -320 gives x = 320. The scroll can change, so controllers repeat
// this while acting.
void MoveToScreenOrigin(PlayerShotStatic& shot) {
  shot.sprite.x = -Scroll::XInt();
  shot.sprite.y = -Scroll::Y();
  shot.c_move_x = shot.sprite.x;
  shot.c_move_y = shot.sprite.y;
}

ITask* OtherByPriority(ICtx& ctx, const ITask& shot, int priority) {
  ITask* found = nullptr;
  ctx.forEachTaskByPriority(
      priority,
      [&found](ITask& task) {
        // The walk has no early exit, so the null test is what keeps the first live task.
        if (found == nullptr && !task.isDead()) found = &task;
      },
      &shot);
  return found;
}

}  // namespace YMB::ShotKinds

namespace YMB::ShotKinds {

int LiveCount(ICtx& ctx, const ITask& shot, int priority) {
  int count = 0;
  ctx.forEachTaskByPriority(
      priority,
      [&count](ITask& task) {
        // Dead tasks may still be listed, so they are left out here.
        if (!task.isDead()) ++count;
      },
      &shot);
  return count;
}

}  // namespace YMB::ShotKinds

namespace YMB::ShotKinds {

void StopChargeSounds() {
  for (Start::CommonSound sound : {Start::CommonSound::Charge, Start::CommonSound::ChargeMax}) {
    const int* handle = Start::CommonSoundVariable(sound);
    if (handle != nullptr && *handle >= 0) KitStopSound(*handle);
  }
}

void StopPlayerVoices(int first, int last) {
  const auto voices = Sound::VoiceGroup(kPlayerVoices);
  for (int entry = first; entry <= last; ++entry) {
    // Entries outside the table are skipped one by one, so a range that is partly valid still
    // stops its valid part.
    if (entry < 0 || static_cast<std::size_t>(entry) >= voices.size()) continue;
    const int handle = voices[static_cast<std::size_t>(entry)];
    if (handle >= 0) KitStopSound(handle);
  }
}

}  // namespace YMB::ShotKinds

namespace YMB::ShotKinds {

bool TouchesPlayer(const PlayerShotStatic& shot) {
  const PlayerRecord& player = Player();
  const int px = static_cast<int>(player.x);
  const int py = static_cast<int>(player.y);
  const Square mine = shot.hitRect();
  // The player's hit edges are offsets from the frame corner: x = 100.9 with hitLeft 30 gives a
  // left edge of 130.
  const Square theirs{px + player.hitLeft, py + player.hitTop, px + player.hitRight, py + player.hitBottom};
  return Overlaps(mine, theirs);
}

}  // namespace YMB::ShotKinds
