#pragma once
// What every player shot shares: registration and energy spending when it
// enters the world, the frame update under the player's time states, the
// built-in motion (gravity, pixel stepping against the map, wall stops,
// water, removal), the notice to reflecting shots, and the draw gate. The
// scripted and the built-in shot classes fill in the behaviour and drawing.

#include "player/shot/IShotTask.h"
#include "script/runtime/values/Any.h"

namespace YMB {

class ICtxPlayerShot;

class PlayerShotTask : public IShotTask {
 public:
  using IShotTask::IShotTask;

  bool isPlayerShot() const override { return true; }
  void onAttach(ICtx& ctx) override;
  void onDispose(ICtx& ctx) override;
  void update(ICtx& ctx) override;
  void draw(ICtxDraw& ctx) override;
  bool checksWalls() const override;

  // Counts for the weapon records: c_num in 0..11 or 100..111, and no event
  // argument (see Weapons::IsEventArgument).
  virtual bool isWeaponShot() const = 0;
  virtual void onShotSpawned(ICtxPlayerShot&) {}
  virtual void onShotDisposed(ICtxPlayerShot&) {}
  // The per-kind behaviour: -1 when it killed its own shot.
  virtual int behave(ICtxPlayerShot& face) = 0;
  virtual void drawShot(ICtxDraw& ctx) = 0;
  // Whether a hit by the attacking shot `other` counts.
  virtual bool onHitted(ICtx& ctx, ITask* other) = 0;
  // The weapon's parameters, asked by character 2's stage set-up.
  virtual moss::AnyRef weaponParam() = 0;

  // One motion step (the frame's update runs none, one or two).
  void updateMotion(ICtxPlayerShot& face);
  // Enters or leaves the water by the map under the hit box's edge rows.
  void checkWater(ICtxPlayerShot& face, bool splashes);
  void splash(ICtxPlayerShot& face, bool entering);
  // The box (position and size) lies wholly outside the screen.
  bool isBoxOffScreen() const;

  // --- the built-in kinds' toolbox. Set-up and placement keep c_move_x and
  // c_move_y equal to c_x and c_y.
  // Hit box, forward speed (by c_way), attack, picture, size, wall and fly
  // flags; centred on the given position when `centre` is set.
  void setUp(ICtxPlayerShot& face, bool centre, const Box& hit, int attack, const int* picture, bool wall, bool fly,
             double speed, double vy, int sizeX, int sizeY);
  // The same placed in the player's frame: dx from the facing side, dy from
  // the top (from the bottom while gravity is reversed).
  void setUpAtPlayer(ICtxPlayerShot& face, bool centre, int facing, int dx, int dy, int sizeX, int sizeY,
                     const Box& hit, int attack, const int* picture, bool wall, bool fly, double speed, double vy);
  void placeAtPlayerCentre(int dx, int dy);
  void setFrontVx(double speed);
  void aimAtPoint(double speed, int px, int py);
  void aimAtTaskCentre(const ITask& target, int dx, int dy, double speed);
  void setVelocityByAngle(double angle, double speed);
  void scaleSizeByAlpha();
  void blinkAnime();
  ITask* spawnChildAtFront(ICtxPlayerShot& face, int dx, int kind, int dy, int priority,
                           const std::weak_ptr<ITask>& parent);
  ITask* spawnChildOnCircle(ICtxPlayerShot& face, int kind, double angle, int distance);
  void fireEffectsAtCentre(ICtxPlayerShot& face, int count);
  int checkMapOffset(ICtx& ctx, int dx, int dy, int dleft, int dright, int dup, int ddown, int checkType);
  bool isFarOffScreen() const;
  // The raw (unmirrored) hit boxes of the two tasks overlap; false for a dead task.
  static bool hitBoxesTouch(const ITask& task, const ITask& other);
  // The point lies in the raw hit box shrunk by one pixel at its left and top.
  static bool containsPoint(const ITask& task, int px, int py);
  // The nearest live, attacking enemy on screen that weapon 11 can touch goes
  // to entry 0 of the shot's child list (which the caller created); false
  // when there is none, or during a scroll, an event lock or the player's death.
  static bool findHomingTarget(PlayerShotTask& shot, ICtx& ctx);

  bool isRegistered = false;

 private:
  bool blocksAt(ICtx& ctx, int x, int y);
  void stepAgainstMap(ICtx& ctx);
  void sanitizeMotion();
};

namespace Shot {

// Water gravity and normal gravity of shots and items.
inline constexpr double kNormalGravity = 0.65;
inline constexpr double kWaterGravity = 0.23;
inline constexpr double kMaxFallSpeed = 18.0;
// A step tries one pixel nearer at a time; a script may write any speed, so
// no axis makes more tries than a screen is wide.
inline constexpr int kMaxStepTries = 640;

// The truncation of a position toward zero, saturated to the int range; NaN
// reads 0.
int TruncPosition(double value);

}  // namespace Shot

}  // namespace YMB
