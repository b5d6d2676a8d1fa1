/*
 * Runs built-in enemy shots by passing their frame through the kind groups in table order.
 * onAttach plays the set-up frame at once: update leads to behave, which calls
 * EnemyShotKinds::Dispatch with kGroups, and a shot that survives then gets its script instance. A
 * group that acts does not stop the walk; a group that ends the shot does.
 */
#include "enemy/shot/EnemyShotStatic.h"

#include "app/Log.h"
#include "app/stagedraw/SpriteDraw.h"
#include "app/state/GameState.h"
#include "world/ICtxShot.h"

namespace YMB {

namespace {

// Kinds that keep acting while time stands still or runs slow.
constexpr int kTimeStopImmuneFirst = 300;
constexpr int kTimeStopImmuneLast = 2999;

constexpr EnemyShotKinds::GroupEntry kGroups[] = {
    {EnemyShotKinds::BehaveKinds1},       {EnemyShotKinds::BehaveKinds200},
    {EnemyShotKinds::BehaveKinds1000},    {EnemyShotKinds::BehaveSpecialKinds},
    {EnemyShotKinds::BehaveCharacterKinds, EnemyShotKinds::IsCharacterKind},
};

}  // namespace

EnemyShotStatic::EnemyShotStatic(int kind, int x, int y, int way, int priority, const TaskParent& parent)
    : EnemyShotScript(kind, x, y, way, parent, moss::null_value()) {
  c_priority = priority;
}

void EnemyShotStatic::onAttach(ICtx& ctx) {
  update(ctx);
  // A kind that ended at its set-up has been disposed already; an instance
  // made now would never be released.
  if (isDead()) return;
  implementation().owner = this;
  implementation().createInstance(implementation(), ctx.enemyShotContext());
}

int EnemyShotStatic::behave(ICtxEnemyShot& face) { return EnemyShotKinds::Dispatch(*this, face, kGroups); }

void EnemyShotStatic::drawShot(ICtxDraw&) {
  if (isDead()) return;
  Draw::EnemyShotSprite(sprite, c_count);
}

namespace EnemyShotKinds {

int Dispatch(EnemyShotStatic& shot, ICtxEnemyShot& face, std::span<const GroupEntry> groups) {
  // Set before the groups run, so a kind's own set-up has the last word on the flag.
  if (shot.c_status == 0 && shot.c_num >= kTimeStopImmuneFirst && shot.c_num <= kTimeStopImmuneLast)
    shot.c_NotTimeStopF = true;
  const bool characterKindsRun = State().player.kind != PlayerKind::First;
  bool listed = false;
  for (const GroupEntry& group : groups) {
    // The skipped group must still vouch for its kinds, or they would be logged and ended below
    // when the player is of the first kind.
    if (group.listsWhenIdle != nullptr && !characterKindsRun) {
      listed = listed || group.listsWhenIdle(shot.c_num);
      continue;
    }
    const int answer = group.behave(shot, face);
    if (answer == kKilled) return kKilled;
    if (answer != kNotListed) listed = true;
  }
  if (listed) return kActed;
  Log::Error("enemy shot", "no built-in enemy shot kind %d; the shot ends", shot.c_num);
  return shot.end(face);
}

}  // namespace EnemyShotKinds

}  // namespace YMB
