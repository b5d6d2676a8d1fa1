#pragma once
// The pickup: extra lives, coins, points, weapon-energy refills, checkpoints
// and the special item. Map items remember their cell (a taken one stays
// taken after a restart); dropped items (cell -1) blink out after a while.
// While the world's stop word is raised only items update, so a refill can
// count its points while everything else stands still.

#include "player/ITaskNPC.h"

namespace YMB {

class ICtxItem;

class ItemTask : public ITaskNPC {
 public:
  // farKeep: the item keeps updating up to ten screens away and survives the
  // end of a downward room transition (room items).
  ItemTask(int x, int id, ICtx& ctx, int cellId, int y, bool farKeep, const std::weak_ptr<ITask>& parent);

  bool isItem() const override { return true; }
  bool isRemovedOnRestart() const override { return cellId_ == -1; }
  bool isRemovedOnWarp() const override { return cellId_ == -1; }
  bool isRemovedOnScroll() const override { return cellId_ == -1; }
  void onAttach(ICtx& ctx) override;
  void onDispose(ICtx& ctx) override;
  void update(ICtx& ctx) override;
  void draw(ICtxDraw& ctx) override;

  // Taken: c_life 0; a map item stays in the world, inert, a dropped one is killed.
  void finish(ICtx& ctx);

 private:
  // The creation tests read the cell and the room flag an item was made with.
  friend struct ItemTaskProbe;

  bool isDropped() const { return cellId_ == -1; }
  void clearAndKill(ICtx& ctx);
  bool firstUpdate(ICtxItem& face);
  void animate();
  void pickUp(ICtxItem& face);
  void runTaken(ICtxItem& face);
  void runNewWeaponSequence(ICtxItem& face);
  void takeCheckpoint(ICtx& ctx);
  void fall(ICtxItem& face);
  bool blockedAt(ICtx& ctx, int x, int y);
  void stepAxis(ICtx& ctx, bool vertical);
  void pushOutOfWalls(ICtx& ctx);
  void checkWater(ICtxItem& face);
  bool inWaterBand(ICtx& ctx, int top, int bottom);
  void splash(ICtxItem& face, bool entering);

  bool firstUpdateF_ = true;
  bool createdDuringScroll_ = false;
  int cellId_;
  int sequence_ = 0;
  bool farKeep_;
};

}  // namespace YMB
