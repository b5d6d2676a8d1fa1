/*
 * Turns file names into the picture and sound variables the kinds use, and holds the small box,
 * step and spawn arithmetic they share. Both lookups try the character's own set first and fall
 * back to common resources, ending in nullptr when the name is unknown. The spawn helpers all go
 * through SpawnAt, and their centres come from the same halving that CentreAt undoes.
 */
#include "player/shot/character2/Character2Kit.h"

#include <cstring>
#include <string>

#include "app/resources/CommonResources.h"
#include "platform/Kit.h"
#include "player/PlayTaskEffect.h"

namespace YMB::ShotKinds::Character2 {

namespace {

// The common sounds a character-2 kind plays, by file name.
struct NamedCommonSound {
  const char* fileName;
  Start::CommonSound sound;
};
constexpr NamedCommonSound kCommonSounds[] = {
    {"icicle.wav", Start::CommonSound::Icicle},   {"dalmuth.wav", Start::CommonSound::Dalmuth},
    {"metal00.wav", Start::CommonSound::Metal00}, {"ken02.wav", Start::CommonSound::Ken02},
    {"wibbe.wav", Start::CommonSound::Wibbe},     {"shot.wav", Start::CommonSound::Shot},
};

const int* SoundVariable(const char* fileName) {
  if (const int* variable = Start::KindSoundVariable(fileName)) return variable;
  for (const NamedCommonSound& named : kCommonSounds) {
    if (std::strcmp(named.fileName, fileName) == 0) return Start::CommonSoundVariable(named.sound);
  }
  return nullptr;
}

}  // namespace

// The first hit wins: a name missing from the own set, such as "s200.bmp", is tried as
// "shot/s200.bmp", then under "effect/", then under "weapon/".
const int* Picture(const char* fileName) {
  if (const int* variable = Start::KindPictureVariable(fileName)) return variable;
  for (const char* folder : {"shot/", "effect/", "weapon/"}) {
    const std::string path = std::string(folder) + fileName;
    if (const int* variable = Start::SystemPictureVariable(path.c_str())) return variable;
  }
  return nullptr;
}

void PlaySound(const PlayerShotTask& shot, const char* fileName) {
  const int* variable = SoundVariable(fileName);
  if (variable != nullptr) Sound::PlayTaskEffect(shot, variable, -1.0f);
}

bool Chance(int percent) { return KitRandom(99) < percent; }

// The offsets are fixed and do not follow the player's current width or height. The position loses
// its fraction before the offset is added.
int PlayerFrameCentreX() { return static_cast<int>(Player().x) + 48; }
int PlayerFrameCentreY() { return static_cast<int>(Player().y) + 62; }

// Clearing the count with the step lets each step time itself from 0.
void Step(PlayerShotTask& shot, int step) {
  shot.c_status = step;
  shot.c_count = 0;
}

// Each call takes alpha down once more, so call it once a frame and only when the fade is due.
// Ending the shot is left to the caller.
bool FadeOut(PlayerShotTask& shot, float amount) {
  shot.sprite.alpha -= amount;
  return shot.sprite.alpha <= 0.0f;
}

int CentreX(const PlayerShotTask& shot) { return shot.sprite.x + shot.sprite.sizeX / 2; }
int CentreY(const PlayerShotTask& shot) { return shot.sprite.y + shot.sprite.sizeY / 2; }

// Halves the size just as CentreX and CentreY do, so centring a box on its own centre leaves it in
// place, even with an odd size.
void CentreAt(PlayerShotTask& shot, int x, int y) {
  shot.sprite.x = x - shot.sprite.sizeX / 2;
  shot.sprite.y = y - shot.sprite.sizeY / 2;
  shot.c_move_x = shot.sprite.x;
  shot.c_move_y = shot.sprite.y;
}

// The cast also turns a task of another type into null, so callers must test the result before
// writing to it.
PlayerShotTask* SpawnAt(PlayerShotTask& shot, ICtxPlayerShot& face, int kind, Point at, int priority) {
  ITask* made = face.createPlayerShot(kind, at, FacingOf(shot.sprite.way), priority, shot.self());
  return dynamic_cast<PlayerShotTask*>(made);
}

PlayerShotTask* SpawnAtCentre(PlayerShotTask& shot, ICtxPlayerShot& face, int kind, int priority) {
  return SpawnAt(shot, face, kind, {CentreX(shot), CentreY(shot)}, priority);
}

// With radius 24 each axis draws 0 to 48 and is shifted to -24 to 24. The axes are drawn
// separately, so the points fill a square, not a circle.
PlayerShotTask* SpawnNearCentre(PlayerShotTask& shot, ICtxPlayerShot& face, int kind, int radius, int priority) {
  const int x = CentreX(shot) - radius + KitRandom(2 * radius);
  const int y = CentreY(shot) - radius + KitRandom(2 * radius);
  return SpawnAt(shot, face, kind, {x, y}, priority);
}

}  // namespace YMB::ShotKinds::Character2
