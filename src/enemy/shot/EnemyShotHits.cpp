// An enemy shot against the player and the player's shots, at the end of
// its frame (held shots too), and the draw gate.
#include "app/state/GameState.h"
#include "enemy/PlayerContact.h"
#include "enemy/shot/EnemyShotTask.h"
#include "player/PlayerRoutines.h"
#include "player/shot/PlayerShotTask.h"
#include "world/ICtxDraw.h"
#include "world/ICtxShot.h"
#include "world/StageData.h"

namespace YMB {

void EnemyShotTask::testHits(ICtxEnemyShot& face) {
  ICtx& ctx = face;
  const bool touches = Enemy::ShotTouchesPlayer(*this);
  if (touches && c_HitDarkF) State().player.sequenceDarkening = 1.0f;

  if (!c_StrongF && c_attack > 0) {
    const Square mine = Enemy::ShotHitRect(*this);
    // The searches test the hit boxes first: most shots on a layer are far off.
    auto deletes = [](ITask& task) { return task.isShot(); };
    if (ITask* found = ctx.findHitByLayer(Const::LAYER_PS_CAN_DELETE_ES, mine, deletes, this)) {
      auto* shot = dynamic_cast<IShotTask*>(found);
      if (shot == nullptr || !shot->c_StrongF || shot->c_OnceDeleteF) found->kill(ctx);
      kill(ctx);
      if (c_priority == Const::PRIORITY_ES_DUSKA) {
        ctx.forEachTaskByPriority(Const::PRIORITY_ES_DUSKA, [&ctx](ITask& task) { task.kill(ctx); }, nullptr);
      }
    }
    auto reflects = [](ITask& task) { return task.isPlayerShot(); };
    if (ITask* found = ctx.findHitByLayer(Const::LAYER_PS_TO_ES, mine, reflects, this)) {
      if (auto* shot = dynamic_cast<PlayerShotTask*>(found)) shot->onHitted(ctx, this);
    }
  }

  if (!touches) return;
  // A shot that touches only because it pushes does no harm: outside play,
  // or while the player is protected.
  const bool hurts = State().stage.gameMode == GameMode::Play && !State().player.record.hazardImmuneF;
  if (c_attack > 0 && hurts) Player::TakeDamage(c_attack);
  if (c_pushShotF) face.pushPlayer(c_vx, 0, 0, 1);
}

void EnemyShotTask::draw(ICtxDraw& ctx) {
  if (State().stage.gameMode == GameMode::Ready && !ctx.stageData().bossRoomF) return;
  if (ctx.isScrolling() && !c_ScrollDrawF) return;
  drawShot(ctx);
}

}  // namespace YMB
