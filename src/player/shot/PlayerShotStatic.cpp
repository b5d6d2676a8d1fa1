#include "player/shot/PlayerShotStatic.h"

#include "app/Log.h"
#include "app/stagedraw/SpriteDraw.h"
#include "app/state/GameState.h"
#include "player/shot/builtin/BuiltinKinds.h"
#include "player/shot/character2/Character2Kinds.h"
#include "world/ICtxShot.h"

namespace YMB {

namespace {

constexpr int kHalfChargedShot = 99;
constexpr int kNormalShotKey = -1;
constexpr int kSpecialItemA = 9;
constexpr int kSpecialItemB = 10;
// The shot the one-way capsule (and the intro scroll) asks the world for:
// no weapon of any character has this number, so it has no body of its
// own, only the weapons' common script for the frame it is made in. The
// capsule's warp clear removes it as that frame ends; any other maker's
// ends on its next step.
constexpr int kBodilessShot = 12;

bool IsSpecialItem(int num) { return num == kSpecialItemA || num == kSpecialItemB; }

}  // namespace

PlayerShotStatic::PlayerShotStatic(int kind, int way, int x, int y, int priority, const TaskParent& parent)
    : PlayerShotScript(kind, way, x, y, parent, moss::null_value()) {
  c_priority = priority;
}

void PlayerShotStatic::onAttach(ICtx& ctx) {
  update(ctx);
  implementation().owner = this;
  PlayerShotTask::onAttach(ctx);
  // A kind that ended at its set-up has been disposed already; an instance
  // made now would never be released.
  if (isDead()) return;
  implementation().createInstance(implementation(), ctx.playerShotContext());
}

void PlayerShotStatic::onShotSpawned(ICtxPlayerShot& face) {
  if (c_num == kHalfChargedShot) {
    face.registerShot(kNormalShotKey, this);
  } else if (IsSpecialItem(c_num)) {
    face.addExclusiveShot();
  } else if (c_NoChangeF) {
    face.addExclusiveShot();
    face.addNoChangeShot();
  }
}

void PlayerShotStatic::onShotDisposed(ICtxPlayerShot& face) {
  if (State().player.kind != PlayerKind::Third) ShotKinds::KindDisposed(*this, face);
  if (c_num == kHalfChargedShot) {
    if (!c_bufF) face.unregisterShot(kNormalShotKey, this);
  } else if (IsSpecialItem(c_num)) {
    face.removeExclusiveShot();
  } else if (c_NoChangeF) {
    face.removeNoChangeShot();
    face.removeExclusiveShot();
  }
}

int PlayerShotStatic::behave(ICtxPlayerShot& face) {
  if (c_num == kBodilessShot) {
    if (c_status != 0) return end(face);
    c_status = 1;
    sprite.notDraw = 1;
    return 0;
  }
  int answer = ShotKinds::kNotListed;
  if (State().player.kind == PlayerKind::Third) {
    answer = ShotKinds::BehaveCharacter2(*this, face);
  } else {
    answer = ShotKinds::BehaveKinds(*this, face);
    if (answer == ShotKinds::kKilled) return -1;
    const int special = ShotKinds::BehaveSpecialKinds(*this, face);
    if (special != ShotKinds::kNotListed) answer = special;
  }
  if (answer == ShotKinds::kKilled) return -1;
  if (answer == ShotKinds::kNotListed) {
    // A kind no code knows would otherwise stay at step 0 for ever, where
    // the motion step never removes it.
    Log::Error("player shot", "no built-in shot kind %d for player kind %d; the shot ends", c_num,
               ToInt(State().player.kind));
    return end(face);
  }
  return 0;
}

void PlayerShotStatic::drawShot(ICtxDraw&) {
  if (isDead()) return;
  Draw::PlayerShotSprite(sprite, c_num, c_count);
}

int PlayerShotStatic::end(ICtx& ctx) {
  kill(ctx);
  return ShotKinds::kKilled;
}

}  // namespace YMB
