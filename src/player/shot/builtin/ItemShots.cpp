// The special items 9 and 10: each puts a platform enemy (3900, 3910) into
// the world in front of the player and lives as long as it does. While one
// lives the player cannot change weapon (the exclusive-shot count).
#include "player/shot/builtin/Families.h"
#include "player/shot/builtin/KindKit.h"

namespace YMB::ShotKinds {

namespace {

struct ItemRow {
  int kind;
  int reach;   // from the player's left edge when facing right
  int inset;
  int priority;
  int voice;
  int enemy;
  int layer;   // where the platform enemy lives
};

constexpr ItemRow kItems[] = {
    {9, 140, 54, Const::PRIORITY_UNIQUE_DROMENWASK_EINS_PS, 25, 3900, 54},
    {10, 124, 46, Const::PRIORITY_UNIQUE_DROMENWASK_ZWEI_PS, 26, 3910, 55},
};
constexpr int kDrop = 54;

bool AnythingOnLayer(ICtx& ctx, const ITask& shot, int layer) {
  bool found = false;
  ctx.forEachTaskByLayer(
      layer,
      [&found](ITask& task) {
        if (!task.isDead()) found = true;
      },
      &shot);
  return found;
}

}  // namespace

int SpecialItem(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const ItemRow& row = shot.c_num == 9 ? kItems[0] : kItems[1];
  if (shot.c_status == 0) {
    const PlayerRecord& player = Player();
    const int way = player.way;
    shot.sprite.way = way;
    const int x = static_cast<int>(player.x) + row.reach * way - row.inset;
    const int y = static_cast<int>(player.y) + (player.reversedGravityF ? player.height - kDrop : kDrop);
    PlaceCorner(shot, face, x, y, 64, 32, {0, 64, 0, 32}, 0, nullptr, 0.0);
    shot.sprite.notDraw = 1;
    shot.c_NotDeleteF = true;
    shot.c_ScrollDrawF = true;
    shot.c_priority = row.priority;
    PlaySound(shot, Start::CommonSound::Shot);
    PlayPlayerVoice(row.voice);
    shot.children().clear();
    if (ITask* enemy = face.createEnemy(
            {.kind = row.enemy, .at = {x, y}, .facing = FacingOf(way), .parent = shot.self()}, Const::PRIORITY_NONE)) {
      shot.children().push_back(enemy->self());
    }
    BeginActing(shot);
    return kActed;
  }
  const ITask* enemy = shot.children().empty() ? nullptr : shot.children().front().lock().get();
  if (enemy == nullptr || enemy->isDead() || !AnythingOnLayer(face, shot, row.layer)) return shot.end(face);
  return kActed;
}

}  // namespace YMB::ShotKinds
