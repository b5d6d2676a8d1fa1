#pragma once
// Stand-in for the player task until the player subsystem lands: it keeps the
// character it was made for and ends the READY sequence at once, so a stage
// starts straight into play.

#include "world/ITask.h"

namespace YMB {

class ICtxPlayer;

class PlayerTaskStandIn final : public ITaskDrawable {
 public:
  explicit PlayerTaskStandIn(int character);

  bool isPlayer() const override { return true; }
  void update(ICtx&) override {}
  void draw(ICtxDraw&) override {}
  // The player's main routine, run by the world before the update pass.
  void runMain(ICtxPlayer& ctx);

  int character() const { return character_; }
  int mainRuns() const { return mainRuns_; }

 private:
  int character_;
  int mainRuns_ = 0;
};

}  // namespace YMB
