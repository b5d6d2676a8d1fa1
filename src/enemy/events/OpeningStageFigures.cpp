// The figures of the opening stage: the boss who walks in (17020), the
// hero's double (17030) and the final boss (17050). Each takes one of its
// director's words as its step: the boss the second counter, the final boss
// the revival word.
#include "app/sound/SoundEffect.h"
#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyFire.h"
#include "enemy/events/DirectorSupport.h"
#include "enemy/events/EventKinds.h"
#include "enemy/events/EventSupport.h"
#include "player/PlayTaskEffect.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"

namespace YMB::Event {
namespace {

constexpr int kOverLayer = 62;
constexpr int kLightningShot = 2159;
constexpr int kHallFloor = 401;
constexpr int kGone = 305;

FigureValues Standing(const char* image, int row = 0) {
  return {.image = Picture(image),
          .sizeX = 96,
          .sizeY = 96,
          .hitLeft = 32,
          .hitRight = 64,
          .hitTop = 49,
          .hitBottom = 95,
          .life = 28,
          .row = row};
}

void Pose(EnemyTask& figure, int row, int column) {
  figure.sprite.graphic = row;
  figure.sprite.anime = column;
}

// Takes the director's word as its step when they differ (never the set-up).
void Follow(EnemyTask& figure, int word) {
  // Going only on a difference lets the count run on while a word stands; a GoTo in each frame
  // would keep restarting the step and repeat its first-frame cues.
  if (word != 0 && figure.c_status != word) GoTo(figure, word);
}

// The boss sweats by itself when the sweat is free.
void Sweat(const EnemyTask& figure) {
  // The sweat is the player's single shared one, so the request is dropped while it is already
  // showing.
  Player::Sweat& sweat = State().player.effectState.sweat;
  if (!sweat.hidden) return;
  const int way = figure.sprite.way;
  // The drop sits off centre, away from the facing side: on a 96-pixel figure it is 24 pixels from
  // the left edge with way 1 and 40 with way 0.
  sweat.x = figure.sprite.x + figure.sprite.sizeX / 2 - 16 * way - 8;
  sweat.y = figure.sprite.y + 20;
  sweat.facing = way;
  sweat.frame = 0;
  sweat.counter = 0;
  sweat.hidden = false;
}

}  // namespace

KindResult BehaveOpeningStageBoss(EnemyStatic& boss, ICtxEnemy& ctx) {
  if (boss.c_status == 0) {
    LoadPicture("data/common/graphic/enemy/e10700.bmp");
    SetUpFigure(boss, ctx, Standing("data/common/graphic/enemy/e10700.bmp", 8));
    boss.c_NotDeleteF = true;
    // The boss starts wholly to the left of world x 0, facing right, and stays there until the
    // director's word sends it walking.
    boss.sprite.x = -boss.sprite.sizeX;
    boss.sprite.y = kHallFloor - boss.sprite.sizeY;
    Enemy::SyncPosition(boss);
    boss.sprite.way = 1;
    return KindResult::Served;
  }
  const EnemyTask* director = Director(boss);
  if (director == nullptr) return KindResult::Served;
  // The word is taken before the count is read, so a new step sees its own first frame at once and
  // the cues on count 0 are not missed.
  Follow(boss, director->fields.count2);
  const int count = boss.c_count;
  switch (boss.c_status) {
    case 1:
      // Speed carries over from step to step, and this is the step that stops a walk. Step 2
      // relies on having passed through here.
      boss.c_vx = 0.0;
      if (count == 0) Pose(boss, 0, 0);
      if (count == 100) boss.sprite.anime = 1;
      break;
    case 2:
      if (count == 0) Pose(boss, 0, 2);
      break;
    case 9:
      // A negative front speed makes the boss back away while it still faces forward.
      Enemy::SetFrontVx(boss, -1.0);
      if (count == 0) {
        Pose(boss, 3, 0);
        Sweat(boss);
      }
      break;
    case 31:
      Enemy::SetFrontVx(boss, 3.0);
      Pose(boss, 1, PingPongFrame(count, 3, 8));
      break;
    case kGone:
      return boss.end(ctx);
    default:
      break;
  }
  ++boss.c_count;
  return KindResult::Served;
}

KindResult BehaveHeroDouble(EnemyStatic& double_, ICtxEnemy& ctx) {
  PlayerRecord& player = State().player.record;
  switch (double_.c_status) {
    case 0:
      LoadPicture("data/common/graphic/op/e990.bmp");
      SetUpFigure(double_, ctx, Standing("data/common/graphic/op/e990.bmp"));
      double_.c_NotDeleteF = true;
      double_.sprite.way = 0;
      double_.sprite.x = 620 - double_.sprite.sizeX / 2;
      double_.sprite.y = kHallFloor - double_.sprite.sizeY - Scroll::Y();
      Enemy::SyncPosition(double_);
      // The player is not shown until the double is struck.
      player.frame = -1;
      player.directedPoseF = true;
      // The hit is read from the player's own damage count, so the unseen player has to stand
      // where the double is drawn for the lightning to strike it.
      player.x = double_.sprite.x;
      return KindResult::Served;
    case 1:
      // The director clears the same count in its step 2, so the double notices the hit only when
      // its turn falls between the hit and that clearing.
      if (player.damageCount != 0) GoTo(double_, 9);
      return KindResult::Served;
    case 9:
      // The double blinks in a cycle of four frames, hidden for counts 0 and 1 and shown for 2 and
      // 3, until it ends on count 101.
      double_.sprite.notDraw = double_.c_count % 4 < 2 ? 1 : 0;
      if (double_.c_count > 100) return double_.end(ctx);
      ++double_.c_count;
      return KindResult::Served;
    default:
      return KindResult::Served;
  }
}

KindResult BehaveOpeningStageFinalBoss(EnemyStatic& boss, ICtxEnemy& ctx) {
  if (boss.c_status == 0) {
    // The sound is loaded at set-up so that it is ready when step 28 plays it.
    Sound::LoadEffect("data/common/sound/lightning.wav", SoundVariable("data/common/sound/lightning.wav"));
    LoadPicture("data/common/graphic/shot/s2150.bmp");
    SetUpFigure(boss, ctx, Standing("data/common/graphic/enemy/e12000.bmp"));
    boss.fields.damageX = 16;
    boss.fields.damageY = 32;
    boss.c_NotDeleteF = true;
    boss.sprite.way = 1;
    boss.sprite.x = 420 - boss.sprite.sizeX / 2;
    boss.sprite.y = kHallFloor - boss.sprite.sizeY - Scroll::Y();
    Enemy::SyncPosition(boss);
    boss.c_layer = kOverLayer;
    return KindResult::Served;
  }
  const EnemyTask* director = Director(boss);
  if (director == nullptr) return KindResult::Served;
  Follow(boss, director->fields.revival);
  const int count = boss.c_count;
  switch (boss.c_status) {
    // The second column shows for the last nine frames of each 250, counts 241 to 249.
    case 1: Pose(boss, 0, count % 250 >= 241 ? 1 : 0); break;
    case 2: Pose(boss, 1, count / 16 % 2 == 0 ? 0 : 2); break;
    // The facing flips in each frame of this step. The director leaves word 7 up for a single
    // frame, from count 40 to 41, so the boss turns round once.
    case 7: boss.sprite.way = 1 - boss.sprite.way; break;
    case 13:
      // The director keeps word 13 up for 102 frames, so the push comes on counts 0, 40 and 80 and
      // shifts boss and player together by 18 pixels.
      if (count % 40 == 0) {
        State().player.record.x += 6;
        boss.setPosition(boss.sprite.x + 6, boss.c_move_y);
      }
      break;
    case 28:
      // Word 28 stands for many frames, so the shot and its sound are tied to the first one.
      if (count == 0) {
        Pose(boss, 1, 3);
        Enemy::FireEnemyShotFront(boss, ctx, kLightningShot, boss.sprite.sizeX / 2, boss.sprite.sizeY / 2);
        Sound::PlayTaskEffect(boss, SoundVariable("data/common/sound/lightning.wav"), -1.0f);
      }
      break;
    case kGone: return boss.end(ctx);
    case 411: Pose(boss, 1, 1); break;
    default: break;
  }
  ++boss.c_count;
  return KindResult::Served;
}

}  // namespace YMB::Event
