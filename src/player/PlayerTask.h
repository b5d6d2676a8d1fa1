#pragma once
// The player in the stage world. Its state is not kept in the task: it lives
// in the player record (State().player.record), which the map tests, stage
// events, enemies, shots, scripts and the drawing layer read and write
// directly. The task implements the character operations on that record and
// runs the player's routines; the three character classes only override the
// character-specific slots.

#include <memory>

#include "world/ITask.h"

namespace YMB {

class ICtxPlayer;

// A character whose position, facing and boxes are the player record's: the
// player task and the player figure of the scenes share these operations.
class PlayerRecordFigure : public ITaskCharacter {
 public:
  int centerX() const override;
  int centerY() const override;
  Square boxRect() const override;
  Square hitRect() const override { return {hitLeft(), hitTop(), hitRight(), hitBottom()}; }
  // A section scroll carries the player across; the scenes' figure meets none.
  bool isRemovedOnScroll() const override { return false; }

  int posX() const;
  int posY() const;
  int way() const override;
  int hitLeftOffset() const override;
  int hitRightOffset() const override;
  int hitTopOffset() const override;
  int hitBottomOffset() const override;
  int hitLeft() const override { return posX() + hitLeftOffset(); }
  int hitRight() const override { return posX() + hitRightOffset(); }
  int hitTop() const override { return posY() + hitTopOffset(); }
  int hitBottom() const override { return posY() + hitBottomOffset(); }

 protected:
  PlayerRecordFigure(int priority, int character) : ITaskCharacter(priority, character) {}
};

class PlayerTask : public PlayerRecordFigure {
 public:
  // 1: PcOmbreaTask, 2: PcWelmiraTask, any other value: PcHalvornaTask.
  static std::shared_ptr<PlayerTask> create(int character);

  ~PlayerTask() override;

  void onAttach(ICtx& ctx) override;
  void onDispose(ICtx&) override {}
  // The movement step, the screen lock and the fades of the frame.
  void update(ICtx& ctx) override;

  bool isRemovedOnWarp() const override { return false; }
  bool isPlayer() const override { return true; }
  bool isNPC() const override { return false; }
  bool isGaugeObstacle() const override { return true; }

  void draw(ICtxDraw& ctx) override;

  // The player's own slots.
  virtual void tickActionTimer();
  virtual void clearActionInputs();
  virtual void cycleWeapon(ICtxPlayer& ctx);
  virtual void playHurtVoice();
  virtual void playLowLifeVoice();
  virtual void specialAction(ICtxPlayer& ctx);
  virtual void startJump(ICtxPlayer& ctx);
  virtual void specialStep(ICtxPlayer& ctx);
  virtual double waterEntrySpeedCap() const { return 10.0; }
  virtual double maxFallSpeed(ICtxPlayer& ctx) const;
  // The main per-frame routine, run by the world before the update pass.
  virtual void updateImpl(ICtxPlayer& ctx);
  virtual bool isNotDefaultCharacter() const { return true; }

  class Impl;

 protected:
  explicit PlayerTask(int character);

 private:
  std::shared_ptr<Impl> impl_;
};

// Character 0.
class PcHalvornaTask final : public PlayerTask {
 public:
  PcHalvornaTask() : PlayerTask(0) {}
  bool isNotDefaultCharacter() const override { return false; }
};

// Character 1: a dash in place of the slide, wall cling and wall kick.
class PcOmbreaTask final : public PlayerTask {
 public:
  PcOmbreaTask() : PlayerTask(1) {}
  void tickActionTimer() override;
  void clearActionInputs() override;
  void cycleWeapon(ICtxPlayer&) override {}
  void playHurtVoice() override;
};

// Character 2: the water stroke.
class PcWelmiraTask final : public PlayerTask {
 public:
  PcWelmiraTask() : PlayerTask(2) {}
  void onAttach(ICtx& ctx) override;
  void specialAction(ICtxPlayer& ctx) override;
  void startJump(ICtxPlayer& ctx) override;
  void specialStep(ICtxPlayer& ctx) override;
  double waterEntrySpeedCap() const override { return 2.5; }
  double maxFallSpeed(ICtxPlayer& ctx) const override;

  int strokeCount = 0;  // 0 idle; 1.. while a water stroke plays
  double easedVx = 0.0;  // the speed the water carries during a jump

 private:
  void easeInWater(ICtxPlayer& ctx);
};

// The player figure of the scenes outside stage play: it draws the record's
// own cell (frame, pose), which the scenes' puppets and directors set, and
// does nothing else.
class DemoPlayerEvent final : public PlayerRecordFigure {
 public:
  DemoPlayerEvent();

  // Keeps the drawing's inputs current, as the player task does in a stage.
  void update(ICtx&) override;
  void draw(ICtxDraw& ctx) override;
};

}  // namespace YMB
