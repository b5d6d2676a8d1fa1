#pragma once
// The tasks that draw the stage's own layers (backgrounds, chips, effects,
// gauges, talk, subtitle, flash, darkness). Each updates at the layer
// priority and draws at its class's fixed layer through the world's layer
// routines; they keep no state of their own beyond the routines they call.

#include <memory>

#include "world/ITask.h"
#include "world/layer/LayerRoutines.h"

namespace YMB {

class LayerTask : public ITaskDrawable {
 public:
  LayerTask(int layer, std::shared_ptr<ILayerRoutines> routines, bool overlap = false);
  void update(ICtx&) override {}

 protected:
  ILayerRoutines& routines() { return *routines_; }

 private:
  std::shared_ptr<ILayerRoutines> routines_;
};

// The base of the stage's layers (and of scripted background objects).
class BgTask : public LayerTask {
 public:
  using LayerTask::LayerTask;
  bool isBg() const override { return true; }
  virtual bool usesKindScript() const { return false; }
};

// The base of the backdrop layers of the scenes outside stage play.
class DrawEventBase : public LayerTask {
 public:
  using LayerTask::LayerTask;
};

// The quake offset's share for a layer scrolling at the divisor, rounded;
// without a divisor (0 or below; the middle-long layer's is always 0) the
// offset passes undivided.
int QuakeShare(int quake, float divisor);

#define YMB_LAYER_CLASS(Name, Base, Layer)                                                      \
  class Name final : public Base {                                                               \
   public:                                                                                       \
    explicit Name(std::shared_ptr<ILayerRoutines> routines) : Base(Layer, std::move(routines)) {} \
    void draw(ICtxDraw& ctx) override;                                                           \
  };

YMB_LAYER_CLASS(MapEffectLongLong, BgTask, Const::LAYER_MAPEFFECT_LONGLONG)
YMB_LAYER_CLASS(MapLong, BgTask, Const::LAYER_MAP_LONG)
YMB_LAYER_CLASS(MapEffectLong, BgTask, Const::LAYER_MAPEFFECT_LONG)
YMB_LAYER_CLASS(MapMiddleLong, BgTask, Const::LAYER_MAP_MIDDLELONG)
YMB_LAYER_CLASS(MapMiddle, BgTask, Const::LAYER_MAP_MIDDLE)
YMB_LAYER_CLASS(MapEffectMiddle, BgTask, Const::LAYER_MAPEFFECT_MIDDLE)
YMB_LAYER_CLASS(StageChip, BgTask, Const::LAYER_STAGE_CHIP)
YMB_LAYER_CLASS(MapEffectChip, BgTask, Const::LAYER_MAPEFFECT_CHIP)
YMB_LAYER_CLASS(StageChipOver, BgTask, Const::LAYER_STAGE_CHIP_OVER)
YMB_LAYER_CLASS(ShotEffect, BgTask, Const::LAYER_SHOTEFFECT)
YMB_LAYER_CLASS(PlayerEffect, BgTask, Const::LAYER_PLAYEREFFECT)
YMB_LAYER_CLASS(ChipAnime, BgTask, Const::LAYER_CHIP_ANIME_OVER)
YMB_LAYER_CLASS(MapShort, BgTask, Const::LAYER_MAP_SHORT)
YMB_LAYER_CLASS(MapEffectShort, BgTask, Const::LAYER_MAPEFFECT_SHORT)
YMB_LAYER_CLASS(AllDark, BgTask, Const::LAYER_ALL_DARK)
YMB_LAYER_CLASS(SubTitle, BgTask, Const::LAYER_SUBTITLE)
YMB_LAYER_CLASS(DemoMapChip, DrawEventBase, Const::LAYER_CHIP)
YMB_LAYER_CLASS(DemoPlayerEventDefault, DrawEventBase, Const::LAYER_PLAYER)

#undef YMB_LAYER_CLASS

// Player-relative effects, then the stage-wide effects, every frame.
class SimpleEffect final : public BgTask {
 public:
  explicit SimpleEffect(std::shared_ptr<ILayerRoutines> routines)
      : BgTask(Const::LAYER_SIMPLE_EFFECT, std::move(routines)) {}
  void update(ICtx& ctx) override;
  void draw(ICtxDraw& ctx) override;
};

// The talk driver and the talk window.
class TalkTask final : public BgTask {
 public:
  explicit TalkTask(std::shared_ptr<ILayerRoutines> routines) : BgTask(Const::LAYER_TALK, std::move(routines)) {}
  void update(ICtx& ctx) override;
  void draw(ICtxDraw& ctx) override;
};

// The one-frame screen flash; its update runs the boss-defeat check.
class Flash final : public BgTask {
 public:
  explicit Flash(std::shared_ptr<ILayerRoutines> routines) : BgTask(Const::LAYER_FLASH, std::move(routines)) {}
  void update(ICtx& ctx) override;
  void draw(ICtxDraw& ctx) override;
};

// Life, weapon and boss gauges: covered ones under their obstacle in the
// first pass, the others (and the covered ones, blinking) over everything.
class Gauge final : public BgTask {
 public:
  explicit Gauge(std::shared_ptr<ILayerRoutines> routines)
      : BgTask(Const::LAYER_GAUGE, std::move(routines), true) {}
  void draw(ICtxDraw& ctx) override;
  void drawOverlap(ICtxDraw& ctx) override;
};

}  // namespace YMB
