// Weapon 1 of characters 0 and 1: a stream of ice shards. The controller (1)
// sways in front of the player while SHOT is held and throws a shard (31)
// every sixth frame; every fourth shard costs a third of an energy unit.
#include "app/input/InputButtons.h"
#include "platform/Kit.h"
#include "player/shot/builtin/Families.h"
#include "player/shot/builtin/KindKit.h"

namespace YMB::ShotKinds {

namespace {

constexpr int kWeapon = 1;
constexpr int kShard = 31;
constexpr int kStreamPriority = Const::PRIORITY_UNIQUE_TALMERN_QUINSEL_PARENT;
constexpr int kShardPriority = Const::PRIORITY_UNIQUE_TALMERN_QUINSEL_CHILD;
constexpr int kMostShards = 5;
constexpr int kShardsPerDrain = 4;
constexpr double kDrain = 0.333333;
constexpr int kPushVoice = 17;

// The demonstration counts as holding SHOT and skips the other tests. Otherwise the button must be
// down in play mode with nothing holding the player back. A false result only pauses the stream;
// Controller keeps the task alive.
bool StreamActive() {
  if (WeaponDemo()) return true;
  const PlayerRecord& player = Player();
  return ShotButton() != Input::KEY_FREE && CurrentGameMode() == GameMode::Play && player.controlStop == 0 && !TalkPending() &&
         !player.noShotF && !player.shotHoldSaveF;
}

int Controller(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    // One stream at a time; a second one would wait at its set-up for ever.
    if (OtherByPriority(face, shot, kStreamPriority) != nullptr) return shot.end(face);
    const int way = Player().way;
    shot.setUpAtPlayer(face, true, way, 64 + 32 * way, 60, 32, 32, {0, 32, 0, 32}, 0, Picture("s200.bmp"), false,
                       true, 0.0, 0.0);
    shot.sprite.graphic = 1;
    shot.sprite.anime = 0;
    shot.c_NotDeleteF = true;
    shot.sprite.notDraw = 1;
    shot.c_ScrollDrawF = true;
    shot.c_priority = kStreamPriority;
    shot.c_org = 0;
    BeginActing(shot);
    return kActed;
  }
  // Energy and weapon are tested before the button, so an empty or changed weapon ends the
  // controller even while it is paused.
  if (Energy(kWeapon) <= 0.0 || CurrentWeapon() != kWeapon) return shot.end(face);
  if (!StreamActive()) {
    shot.sprite.notDraw = shot.sprite.graphic;
    shot.placeAtPlayerCentre(64, 0);
    // The throw test below passes at 7 (7 % 6 == 1), so waiting at 6 leaves a resumed stream one
    // count short of a shard instead of a full interval.
    shot.c_count = 6;
    return kActed;
  }
  shot.sprite.notDraw = (shot.c_count % 4) < 2 ? 1 : 0;
  // A triangle wave: t climbs 0 to 15, then falls 16 to 1, giving offsets from -24 to 8. Count 20
  // gives t = 4, turned to 12, so offset 0.
  int t = shot.c_count % 16;
  if (shot.c_count % 32 >= 16) t = 16 - t;
  shot.placeAtPlayerCentre(32, 2 * t - 24);
  Player().shotMotion = 1;
  if (shot.c_count % 6 == 1 && LiveCount(face, shot, kShardPriority) < kMostShards) {
    if (shot.spawnChildAtFront(face, 0, kShard, 16 * KitRandom(2), Const::PRIORITY_NONE, shot.self()) != nullptr) {
      // Counted only after a spawn that worked, so a failed one costs nothing. The tally outlasts
      // a pause, and twelve shards cost about one unit.
      if (++shot.c_org >= kShardsPerDrain) {
        shot.c_org = 0;
        Drain(kWeapon, kDrain);
      }
    }
  }
  // The random draw comes last, so it is made only on a fresh press outside the demonstration.
  if (ShotButton() == Input::KEY_PUSH && !WeaponDemo() && KitRandom(99) < 25) {
    StopChargeSounds();
    PlayPlayerVoice(kPushVoice);
  }
  return kActed;
}

int Shard(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.c_status == 0) {
    shot.setUp(face, true, {8, 56, 4, 28}, 19, Picture("s200.bmp"), false, true, 18.0, 0.0, 64, 32);
    PlaySound(shot, Start::CommonSound::Icicle);
    // Controller's limit of five counts shards by this priority.
    shot.c_priority = kShardPriority;
    BeginActing(shot);
    return kActed;
  }
  // The pattern -1, 0, 1 is clamped to 0, 0, 1: picture 0 lasts eight counts and picture 1 four.
  const int anime = (shot.c_count / 4) % 3 - 1;
  shot.sprite.anime = anime < 0 ? 0 : anime;
  return kActed;
}

}  // namespace

int IceStream(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  return shot.c_num == kShard ? Shard(shot, face) : Controller(shot, face);
}

}  // namespace YMB::ShotKinds
