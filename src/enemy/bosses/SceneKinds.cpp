// The pieces around the bosses: 10310, a white flash that opens a scene once
// the player has come down into the room, and 100100, an invisible wind that
// pushes the player along the floor.
#include <algorithm>

#include "app/state/GameState.h"
#include "enemy/EnemySetUp.h"
#include "enemy/bosses/BossKinds.h"
#include "enemy/shot/ShotPictures.h"
#include "platform/Kit.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB::Enemy::Bosses {
namespace {

constexpr int kFlashLayer = 27;
constexpr int kFlashFeetLine = 399;
constexpr int kFlashFrames = 120;
constexpr float kWhiteStep = 0.01f;
constexpr int kSparks = 50;
// The wind never pushes the player past these screen columns.
constexpr int kRightEdge = 637;
constexpr int kLeftEdge = 3;

void SetUpFlash(EnemyStatic& flash, ICtxEnemy& face) {
  SetUp(flash, face,
        {.image = EnemyShot::PictureAt("enemy/e10310.bmp"), .sizeX = 96, .sizeY = 32, .hitLeft = 0, .hitRight = 96,
         .hitTop = 0, .hitBottom = 32, .life = 1, .wall = false, .fly = true, .attack = 0, .defenceType = 1,
         .itemPercent = 0, .row = 0, .column = 0, .firstStep = 3});
  flash.c_ScrollDrawF = true;
  flash.sprite.notDrawWay = 1;
  flash.c_layer = kFlashLayer;
}

void Flash(EnemyStatic& flash, ICtxEnemy& face) {
  if (State().player.record.moveState != Player::MoveState::Ground) return;
  float& white = face.stageData().drawFields.whiteAlpha;
  WrappingInt& c = flash.c_count;
  if (c >= kFlashFrames) {
    white = std::max(0.0f, white - kWhiteStep);
    return;
  }
  white = std::min(1.0f, white + kWhiteStep);
  if (c % 8 == 0) {
    PlayBossSound(flash, "s003.wav");
    for (int i = 0; i < kSparks; ++i) {
      const int x = flash.sprite.x + flash.sprite.sizeX / 2 + KitRandom(95) - 48;
      const int y = flash.sprite.y + flash.sprite.sizeY / 2 + KitRandom(31) - 8;
      face.fireEffects(1, {x, y}, 1, 0, flash.self());
    }
  }
  flash.sprite.graphic = std::min(c / 30, 3);
  ++c;
}

// The player at the screen's edge toward which the wind blows.
bool PlayerAtEdge(int way) {
  const PlayerRecord& player = State().player.record;
  const double scroll = Scroll::X();
  return way == 1 ? player.x + player.hitRight + scroll > kRightEdge : player.x + player.hitLeft + scroll < kLeftEdge;
}

}  // namespace

Result Boss10310(EnemyStatic& flash, ICtxEnemy& face) {
  switch (flash.c_status) {
    case 0: SetUpFlash(flash, face); break;
    case 3:
      if (face.isScrolling() || PlayerFeetY() < kFlashFeetLine - Scroll::Y()) break;
      flash.c_status = 1;
      flash.c_count = 0;
      break;
    case 1: Flash(flash, face); break;
    default: break;
  }
  return Result::Served;
}

Result WindZone100100(EnemyStatic& zone, ICtxEnemy& face) {
  if (zone.c_status == 0) {
    SetUp(zone, face,
          {.sizeX = 32, .sizeY = 32, .life = 1, .fly = true, .defenceType = 0, .row = 0, .column = 0, .firstStep = 1});
    zone.c_NotDeleteF = true;
    return Result::Served;
  }
  if (zone.c_status != 1) return Result::Served;
  const int way = zone.sprite.way;
  // Nothing here advances c_count: the pushes alternate only when something
  // else counts it.
  zone.sprite.anime = (zone.c_count / 2) % 3;
  face.spawnFloorDustSweepWithWalls(zone.sprite.x, zone.sprite.sizeX, FacingOf(way), zone.self());
  const PlayerRecord& player = State().player.record;
  if (player.moveState == Player::MoveState::Ladder || State().stage.gameMode != GameMode::Play) return Result::Served;
  if (PlayerAtEdge(way)) return Result::Served;
  const double push = zone.c_count % 2 + 1;
  face.pushPlayer(way == 1 ? push : -push, 0, 0, 0);
  return Result::Served;
}

}  // namespace YMB::Enemy::Bosses
