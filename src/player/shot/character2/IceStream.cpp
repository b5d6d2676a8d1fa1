// Weapon 0: the ice stream. An invisible controller sways in front of the
// player while SHOT is held and sends out shards, spending weapon 0's energy
// by the shard; with the weapon empty a press throws one slower shard.
#include "app/input/InputButtons.h"
#include "platform/Kit.h"
#include "player/shot/character2/Character2Kit.h"
#include "player/shot/character2/Families.h"
#include "world/GameConstants.h"

namespace YMB::ShotKinds::Character2 {

namespace {

// One controller shot runs the weapon and the shards fly on their own. SetUpStream lets a single
// controller run at a time, found by its priority, and ActStream then places it by the player,
// blinks it and calls SendShard on every sixth count. Letting go of SHOT only parks the
// controller; an empty weapon or a change of weapon ends it. The shards' own priority, taken in
// SetUpShard, is what SendShard counts to limit how many are alive.
constexpr int kStream = 0;
constexpr int kShard = 20;
constexpr int kSingleShard = 30;
constexpr int kWeapon = 0;

constexpr int kActing = 1;
constexpr int kEmptyThrow = 2;  // the one shard is out; the stream ends next frame

constexpr int kShardsPerDrain = 4;
constexpr double kDrainPerFourShards = 0.333333;
constexpr int kMostLiveShards = 5;
constexpr int kVoiceChance = 40;

// A weapon demo counts as held fire without looking at the button or the player's state.
bool StreamActive() {
  if (WeaponDemo()) return true;
  const PlayerRecord& player = Player();
  return ShotButton() != Input::KEY_FREE && CurrentGameMode() == GameMode::Play && player.controlStop == 0 && !TalkPending() &&
         !player.noShotF && !player.shotHoldSaveF;
}

int SetUpStream(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  // A stream already runs: this one waits for it to end.
  if (face.firstTaskByPriority(Const::PRIORITY_UNIQUE_TALMERN_QUINSEL_PARENT) != nullptr) return kActed;
  const int way = Player().way;
  if (Energy(kWeapon) <= 0.0) {
    shot.setUpAtPlayer(face, true, way, 16, 70, 32, 32, {0, 32, 0, 32}, 0, Picture("s200.bmp"), false, true, 0.0, 0.0);
    // The button is checked again because a waiting shot can get here after SHOT was released;
    // then it ends without a shard.
    if (ShotButton() != Input::KEY_FREE) shot.spawnChildAtFront(face, 0, kSingleShard, 16, Const::PRIORITY_NONE, shot.self());
    Step(shot, kEmptyThrow);
    return kActed;
  }
  shot.setUpAtPlayer(face, true, way, 64 + 32 * way, 60, 32, 32, {0, 32, 0, 32}, 0, Picture("s200.bmp"), false, true,
                     0.0, 0.0);
  shot.sprite.graphic = 1;
  shot.sprite.anime = 0;
  shot.c_NotDeleteF = true;
  shot.sprite.notDraw = 1;
  shot.c_ScrollDrawF = true;
  shot.c_priority = Const::PRIORITY_UNIQUE_TALMERN_QUINSEL_PARENT;
  shot.c_org = 0;  // shards since the last drain
  Step(shot, kActing);
  return kActed;
}

void SendShard(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  // At the limit no shard leaves and none is charged for. A failed spawn below is not counted
  // either.
  if (face.countTasksByPriority(Const::PRIORITY_UNIQUE_TALMERN_QUINSEL_CHILD) >= kMostLiveShards) return;
  const int dy = 16 * KitRandom(2);
  if (shot.spawnChildAtFront(face, 0, kShard, dy, Const::PRIORITY_NONE, shot.self()) == nullptr) return;
  // Four shards cost 0.333333, so one unit of energy lasts for about twelve.
  if (++shot.c_org < kShardsPerDrain) return;
  shot.c_org = 0;
  Drain(kWeapon, kDrainPerFourShards);
}

int ActStream(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (Energy(kWeapon) <= 0.0 || CurrentWeapon() != kWeapon) return shot.end(face);
  if (!StreamActive()) {
    shot.sprite.notDraw = shot.sprite.graphic;
    shot.placeAtPlayerCentre(64, 0);
    // Parks the count just before 7, where c_count % 6 == 1 holds, so the first active frame after
    // a pause sends a shard at once.
    shot.c_count = 6;
    return kActed;
  }
  shot.sprite.notDraw = (shot.c_count % 4) < 2 ? 1 : 0;
  // A triangle wave over 32 frames: sway climbs from 0 to 16 and falls back to 1, so the offset 2
  // * sway - 24 runs from -24 at count 0 to 8 at count 16 and back.
  int sway = shot.c_count % 16;
  if (shot.c_count % 32 >= 16) sway = 16 - sway;
  shot.placeAtPlayerCentre(32, 2 * sway - 24);
  Player().shotMotion = 1;
  if (shot.c_count % 6 == 1) SendShard(shot, face);
  if (ShotButton() == Input::KEY_PUSH && !WeaponDemo() && Chance(kVoiceChance)) {
    StopChargeSounds();
    PlayPlayerVoice(Voices::kStream);
  }
  return kActed;
}

void SetUpShard(PlayerShotStatic& shot, ICtxPlayerShot& face, double speed, int priority) {
  shot.setUp(face, true, {8, 56, 4, 28}, 19, Picture("s200.bmp"), false, true, speed, 0.0, 64, 32);
  shot.c_priority = priority;
  PlaySound(shot, "icicle.wav");
  Step(shot, kActing);
}

void AnimateShard(PlayerShotStatic& shot) {
  // The columns -1, 0 and 1 last four frames each and -1 is shown as 0, so picture 0 stays for
  // eight frames and picture 1 for four.
  const int column = (shot.c_count / 4) % 3 - 1;
  shot.sprite.anime = column < 0 ? 0 : column;
}

}  // namespace

int BehaveIceStream(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  switch (shot.c_num) {
    case kStream:
      if (shot.c_status == 0) return SetUpStream(shot, face);
      if (shot.c_status == kEmptyThrow) return shot.end(face);
      return ActStream(shot, face);
    case kShard:
      if (shot.c_status == 0) {
        SetUpShard(shot, face, 18.0, Const::PRIORITY_UNIQUE_TALMERN_QUINSEL_CHILD);
      } else {
        AnimateShard(shot);
      }
      return kActed;
    case kSingleShard:
      // Its different priority keeps the single shard out of the count that SendShard limits.
      if (shot.c_status == 0) SetUpShard(shot, face, 12.0, Const::PRIORITY_UNIQUE_TALMERN_QUINSEL_SLASH);
      return kActed;
    default:
      return kNotListed;
  }
}

}  // namespace YMB::ShotKinds::Character2
