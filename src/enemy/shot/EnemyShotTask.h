#pragma once
// What every enemy shot shares, scripted or built in: the frame update
// (removal off screen and on section scrolls, the holds of time stop, slow
// motion and freeze, gravity, the pixel-stepped move with crawling, water,
// the touch on the player and the tests against the player's shots), the
// draw gate, and the toolbox the built-in kinds place, aim and fire with.
// The subclasses give the behaviour and the draw.

#include "player/shot/IShotTask.h"
#include "world/CreationRequests.h"

namespace YMB {

class ICtxEnemyShot;

class EnemyShotTask : public IShotTask {
 public:
  EnemyShotTask(int kind, int x, int y, int way, const TaskParent& parent);

  bool isEnemyShot() const override { return true; }
  // A boss's defeat clears the enemy shots, but not those kept as effects.
  bool isRemovedOnBossDefeat() const override { return c_priority != Const::PRIORITY_EFFECT; }
  // Gone with a section scroll once off screen, or unless kept as an effect
  // or drawn through the scroll.
  bool isRemovedOnScroll() const override { return isOutOfScreen() || (!c_effect && !c_ScrollDrawF); }
  void update(ICtx& ctx) override;
  // Nothing while READY unless the stage shows its objects then, nothing
  // during a section scroll unless c_ScrollDrawF; else drawShot.
  void draw(ICtxDraw& ctx) override;

  // The kind's or the script's frame; the result is not used (a shot that
  // ended itself is seen as dead).
  virtual int behave(ICtxEnemyShot& face) = 0;
  virtual void drawShot(ICtxDraw& ctx) = 0;

  // The whole frame of one shot.
  void updateMotion(ICtxEnemyShot& face);
  enum class WaterCheck { PerFrame, SetUp };
  // Enters or leaves the water by the bands at the hit box's bottom and top;
  // the set-up check makes no splash.
  void updateWaterState(ICtxEnemyShot* face, WaterCheck mode);

  // ---- the built-in kinds' toolbox; placement keeps c_move_x/y on c_x/y.
  // Hit box, attack, picture, wall and fly flags, forward speed by c_way,
  // vy, size; centred on the creation point when `centre` is set.
  void setUp(ICtxEnemyShot& face, bool centre, const Box& hit, int attack, const int* picture, bool wall, bool fly,
             double speed, double vy, int sizeX, int sizeY);
  // A 32 x 32 flying ball with its own speed.
  void setUpBall(ICtxEnemyShot& face, double vx, double vy);
  // A 32 x 32 flying shot placed in its parent character's frame.
  void setUpAtParent(ICtxEnemyShot& face, int facing, int dx, int dy, const Box& hit, int attack,
                     const int* picture, double speed, double vy);
  void setFrontVx(double speed);
  void aimAtPlayer(double speed);
  enum class AimMode { KeepAngle = 0, StoreAngle = 2 };
  void aimAtPoint(AimMode mode, double speed, int x, int y);
  void animateTwoFrames(int period);
  ITask* fireShotFront(ICtxEnemyShot& face, int dx, int kind, int dy);
  ITask* fireShotBack(ICtxEnemyShot& face, int kind, int dy);
  ITask* fireOnCircle(ICtxEnemyShot& face, int kind, double angle, double radius);
  void fireEffectsAtCentre(ICtxEnemyShot& face, int kind);
  void moveToScreenOrigin();
  void placeRelativeTo(const ITaskNPC& source, int dx, int dy);
  // The exact position, with c_x and c_y its truncation.
  void setPosition(double x, double y);
  // The box lies wholly outside the 640 x 480 screen.
  bool isBoxOffScreen() const;

  // A trail that shifts towards its front: recordTrail puts the source's
  // position at entry 19, so entry 0 holds the one of 19 records before. Not
  // the ring the enemy side fills (IShotTask::recordTrail).
  using IShotTask::recordTrail;
  void resetTrail();
  void recordTrail(const ITaskDrawable& source);

  // Predicate of the kinds' task scans: a set-up task well inside the
  // screen's height.
  static bool isInVerticalBand(const ITaskDrawable& candidate);

  // Ends the shot: onDispose, dead. Answers -1 for the kinds' return.
  int end(ICtx& ctx);

 private:
  bool isHeld(const ICtx& ctx);
  bool removeIfFarOffScreen(ICtx& ctx);
  void applyGravity();
  void stepAgainstMap(ICtx& ctx);
  bool blocksAt(ICtx& ctx, int x, int y);
  void splash(ICtxEnemyShot& face, bool entering);
  void testHits(ICtxEnemyShot& face);
};

namespace EnemyShot {

// Makes a built-in enemy shot; null when memory runs out.
ITask* Fire(ICtxEnemyShot& face, const TaskParent& parent, int kind, int x, int y, int facing, int priority);

// Speeds of the shots' fall.
inline constexpr double kNormalGravity = 0.65;
inline constexpr double kWaterGravity = 0.23;
inline constexpr double kMaxFallSpeed = 18.0;
inline constexpr double kMaxWaterEntrySpeed = 10.0;

}  // namespace EnemyShot

}  // namespace YMB
