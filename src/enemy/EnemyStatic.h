#pragma once
// The built-in enemy: an enemy whose behaviour is the code of its kind number
// (c_num) instead of a per-kind script. It still carries an instance of the
// enemies' common script ("Enemy_common"), which receives the fight's hooks.
// Each kind is a step machine on c_status (0 = not yet set up) whose set-up
// runs inside onAttach. Six routines serve the kinds, in a fixed order (see
// kinds/): each tests the kind itself, and a kind may be served by more than
// one.

#include <cstdint>

#include "app/draw/Placement.h"
#include "enemy/EnemyScript.h"

namespace YMB {

class EnemyStatic : public EnemyScript {
 public:
  // The path tables of the kinds that follow a path.
  static constexpr int kPathLength = 720;

  // What one routine answered for the enemy's kind.
  enum class KindResult : std::uint8_t {
    NotServed,  // no kind of the routine has that number
    Served,     // the kind ran (or is waiting)
    Removed,    // the kind removed its enemy
  };

  // Where the enemy was placed, before its kind's set-up moved it: the
  // platforms that go back to their map cell come back here when no cell
  // placed them.
  Point home{};

  EnemyStatic(int kind, int way, int cellId, int x, int y, bool roomFlag, int priority, const TaskParent& parent);

  bool usesKindScript() const override { return false; }
  // One update first (the kind's set-up), then the common script's instance.
  void onAttach(ICtx& ctx) override;
  // The stones that take a pool over give it back however they go.
  void onDispose(ICtx& ctx) override;
  // Runs the six routines in order; -1 once one removed the enemy. A kind no
  // routine serves is logged and ends in its set-up frame.
  int behave(ICtx& ctx) override;
  void drawEnemy(ICtxDraw& ctx) override;

  // The path followers in their middle step stay through a warp.
  bool isRemovedOnWarp() const override;
  // The platforms of the special items go when the player clears the shots.
  bool isRemovedByShotClear() const override;

  // Kills the enemy and answers Removed, the kinds' way to end.
  KindResult end(ICtx& ctx);

  // The routines, in chain order.
  KindResult behaveKinds200(ICtxEnemy& face);
  KindResult behaveEventKinds(ICtxEnemy& face);
  KindResult behaveKinds1000(ICtxEnemy& face);
  KindResult behaveBosses(ICtxEnemy& face);
  KindResult behaveKinds700(ICtxEnemy& face);
  KindResult behaveKinds2000(ICtxEnemy& face);
};

}  // namespace YMB
