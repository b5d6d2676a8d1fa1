/*
 * Gives the action tests small tasks and a target through which the actions reach them. The probe
 * tasks have empty update and draw methods, so their state changes only when a test or an action
 * writes it. A test adds a task to the world, wraps it in a ProbeTarget with a script kind and
 * passes the target to an action. The action then finds the task, the world, the speeds and the
 * handle lists through the target's virtual methods, and the test reads the results from the task
 * or from the target's public fields.
 */
#pragma once
// The actions' own fixture: a fresh world, a character task with a hit box
// and a drawable task, each seen through an action target of a chosen kind,
// as the script objects will hand them to the actions.

#include <memory>

#include "binding/actions/ActionTarget.h"
#include "player/ITaskNPC.h"
#include "world/WorldFixture.h"

namespace YMB::Testing {

// A character with the NPC layout: hit-box offsets inside its box, mirrored by c_way.
class ProbeCharacter : public ITaskCharacter {
 public:
  ProbeCharacter(int priority, int layer = 40) : ITaskCharacter(priority, 0) { c_layer = layer; }
  void update(ICtx&) override {}
  bool isRemovedOnScroll() const override { return true; }
  void draw(ICtxDraw&) override {}
  int way() const override { return sprite.way; }
  // Mirroring swaps the edges: in a box 64 wide with hitL 10 and hitR 40, the left offset becomes
  // 64 - 40 = 24 and the right one 64 - 10 = 54, so left stays below right.
  int hitLeftOffset() const override { return mirrored() ? sprite.sizeX - hitR : hitL; }
  int hitRightOffset() const override { return mirrored() ? sprite.sizeX - hitL : hitR; }
  int hitTopOffset() const override { return hitU; }
  int hitBottomOffset() const override { return hitD; }
  int hitLeft() const override { return sprite.x + hitLeftOffset(); }
  int hitRight() const override { return sprite.x + hitRightOffset(); }
  int hitTop() const override { return sprite.y + hitU; }
  int hitBottom() const override { return sprite.y + hitD; }
  Square hitRect() const override { return {hitLeft(), hitTop(), hitRight(), hitBottom()}; }
  bool isEnemy() const override { return enemy; }

  bool mirrored() const { return sprite.way != 0; }
  int hitL = 0, hitR = 0, hitU = 0, hitD = 0;
  bool enemy = true;
};

// An NPC as the script kinds are (enemies, shots): the hit-box centre is
// theirs alone.
class ProbeNpc final : public ITaskNPC {
 public:
  explicit ProbeNpc(int priority) : ITaskNPC({}, priority, 0, 40, 0, 0, 0) {}
  void update(ICtx&) override {}
  bool isRemovedOnScroll() const override { return true; }
  void draw(ICtxDraw&) override {}
};

// Has no hit box: a target that holds one ignores setHitRect and reports an empty Square.
class ProbeDrawable : public ITaskDrawable {
 public:
  ProbeDrawable(int priority, int layer = 40) : ITaskDrawable(priority, 0) { c_layer = layer; }
  void update(ICtx&) override {}
  bool isRemovedOnScroll() const override { return true; }
  void draw(ICtxDraw&) override {}
};

class ProbeTarget final : public ActionTarget {
 public:
  ProbeTarget(ScriptKind kind, std::shared_ptr<ITaskDrawable> task, ICtx& ctx)
      : kind_(kind), task_(std::move(task)), ctx_(&ctx) {}

  ScriptKind kind() const override { return kind_; }
  // Clearing bound makes both task() and context() answer null, while disposed is reported on its
  // own and leaves them as they are.
  ITaskDrawable* task() override { return bound ? task_.get() : nullptr; }
  ICtx* context() override { return bound ? ctx_ : nullptr; }
  bool detached() const override { return disposed; }
  double& exactX() override { return moveX; }
  double& exactY() override { return moveY; }
  double& speedX() override { return vx; }
  double& speedY() override { return vy; }
  void setFly(bool on) override { fly = on; }
  void setWall(bool on) override { wallF = on; }
  bool noWay() const override { return false; }
  void setHitRect(int left, int right, int top, int bottom) override {
    auto* c = dynamic_cast<ProbeCharacter*>(task_.get());
    if (c == nullptr) return;
    // A negative offset counts back from the far edge, with -1 as the edge itself: at size 32, -1
    // gives 32 and -2 gives 31.
    auto far = [](int size, int v) { return v < 0 ? size + v + 1 : v; };
    c->hitL = far(c->sprite.sizeX, left);
    c->hitR = far(c->sprite.sizeX, right);
    c->hitU = far(c->sprite.sizeY, top);
    c->hitD = far(c->sprite.sizeY, bottom);
  }
  Square rawHitOffsets() const override {
    auto* c = dynamic_cast<ProbeCharacter*>(task_.get());
    // The offsets as stored, not mirrored by way. Square takes left, top, right, bottom, whereas
    // setHitRect takes left, right, top, bottom.
    return c == nullptr ? Square{} : Square{c->hitL, c->hitU, c->hitR, c->hitD};
  }
  const HandleList& images() const override { return imageList; }
  const HandleList& sounds() const override { return soundList; }
  const HandleList& voices() const override { return voiceList; }
  void appendImage(HandleRef handle) override { imageList.push_back(handle); }
  Enemy::ScriptFields* enemy() override { return enemyFields; }
  void onLose() override {}

  double moveX = 0.0, moveY = 0.0, vx = 0.0, vy = 0.0;
  bool fly = true;
  bool wallF = false;
  bool bound = true;
  bool disposed = false;
  HandleList imageList, soundList, voiceList;
  // Not owned. A test points it at the fields of an enemy it keeps alive; null means the target
  // has no enemy fields.
  Enemy::ScriptFields* enemyFields = nullptr;

 private:
  ScriptKind kind_;
  std::shared_ptr<ITaskDrawable> task_;
  ICtx* ctx_;
};

}  // namespace YMB::Testing
