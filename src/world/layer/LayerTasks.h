#pragma once
// The tasks that draw the stage's own layers (backgrounds, chips, effects,
// gauges, talk, subtitle, flash, darkness). Each updates at the layer
// priority and draws at its class's fixed layer through the world's layer
// routines; they keep no state of their own beyond the routines they call.

#include <memory>

#include "world/ITask.h"
#include "world/layer/BgTask.h"
#include "world/layer/LayerRoutines.h"

namespace YMB {

// Draws one stage layer at a fixed draw layer through the world's layer
// routines; Base is BgTask or DrawEventBase.
template <typename Base>
class LayerTaskOf : public Base {
 public:
  LayerTaskOf(int layer, std::shared_ptr<ILayerRoutines> routines, bool overlap = false)
      : Base(Const::PRIORITY_NONE, 0), routines_(std::move(routines)) {
    this->c_layer = layer;
    this->c_overlapF = overlap;
  }
  void update(ICtx&) override {}
  // The stage's layers outlive warps and section scrolls; only a restart
  // (which builds them anew) removes them.
  bool isRemovedOnWarp() const override { return false; }
  bool isRemovedOnScroll() const override { return false; }

 protected:
  ILayerRoutines& routines() { return *routines_; }

 private:
  std::shared_ptr<ILayerRoutines> routines_;
};

using LayerBgTask = LayerTaskOf<BgTask>;
using LayerEventTask = LayerTaskOf<DrawEventBase>;

// The quake offset's share for a layer scrolling at the divisor, rounded;
// without a divisor (0 or below; the middle-long layer's is always 0) the
// offset passes undivided.
int QuakeShare(int quake, float divisor);

// A background layer task: besides its draw, the display step's half of it
// (the flicker, the cross-fade, the special layer's position and noise),
// advanced once a world frame while the draw pass would show the layer.
class MapLayerTask : public LayerBgTask {
 public:
  using LayerBgTask::LayerBgTask;
  virtual void advanceDisplay(ICtxDraw& ctx) = 0;
};

#define YMB_MAP_LAYER_CLASS(Name, Layer)                                                                 \
  class Name final : public MapLayerTask {                                                               \
   public:                                                                                               \
    explicit Name(std::shared_ptr<ILayerRoutines> routines) : MapLayerTask(Layer, std::move(routines)) {} \
    void draw(ICtxDraw& ctx) override;                                                                   \
    void advanceDisplay(ICtxDraw& ctx) override;                                                         \
  };

YMB_MAP_LAYER_CLASS(MapLong, Const::LAYER_MAP_LONG)
YMB_MAP_LAYER_CLASS(MapMiddleLong, Const::LAYER_MAP_MIDDLELONG)
YMB_MAP_LAYER_CLASS(MapMiddle, Const::LAYER_MAP_MIDDLE)
YMB_MAP_LAYER_CLASS(MapShort, Const::LAYER_MAP_SHORT)

#undef YMB_MAP_LAYER_CLASS

#define YMB_LAYER_CLASS(Name, Base, Layer)                                                      \
  class Name final : public Base {                                                               \
   public:                                                                                       \
    explicit Name(std::shared_ptr<ILayerRoutines> routines) : Base(Layer, std::move(routines)) {} \
    void draw(ICtxDraw& ctx) override;                                                           \
  };

YMB_LAYER_CLASS(MapEffectLongLong, LayerBgTask, Const::LAYER_MAPEFFECT_LONGLONG)
YMB_LAYER_CLASS(MapEffectLong, LayerBgTask, Const::LAYER_MAPEFFECT_LONG)
YMB_LAYER_CLASS(MapEffectMiddle, LayerBgTask, Const::LAYER_MAPEFFECT_MIDDLE)
YMB_LAYER_CLASS(StageChip, LayerBgTask, Const::LAYER_STAGE_CHIP)
YMB_LAYER_CLASS(MapEffectChip, LayerBgTask, Const::LAYER_MAPEFFECT_CHIP)
YMB_LAYER_CLASS(StageChipOver, LayerBgTask, Const::LAYER_STAGE_CHIP_OVER)
YMB_LAYER_CLASS(ShotEffect, LayerBgTask, Const::LAYER_SHOTEFFECT)
YMB_LAYER_CLASS(PlayerEffect, LayerBgTask, Const::LAYER_PLAYEREFFECT)
YMB_LAYER_CLASS(ChipAnime, LayerBgTask, Const::LAYER_CHIP_ANIME_OVER)
YMB_LAYER_CLASS(MapEffectShort, LayerBgTask, Const::LAYER_MAPEFFECT_SHORT)
YMB_LAYER_CLASS(AllDark, LayerBgTask, Const::LAYER_ALL_DARK)
YMB_LAYER_CLASS(SubTitle, LayerBgTask, Const::LAYER_SUBTITLE)
YMB_LAYER_CLASS(DemoMapChip, LayerEventTask, Const::LAYER_CHIP)
YMB_LAYER_CLASS(DemoPlayerEventDefault, LayerEventTask, Const::LAYER_PLAYER)

#undef YMB_LAYER_CLASS

// The subtitle's counter and dissolve, advanced by the world once a world
// frame, drawn or not: the slide-in counts, the wave dissolve steps down and
// its end releases the picture. SubTitle draws what it left.
void AdvanceSubTitle(ICtxDraw& ctx);

// Player-relative effects, then the stage-wide effects, every frame.
class SimpleEffect final : public LayerBgTask {
 public:
  explicit SimpleEffect(std::shared_ptr<ILayerRoutines> routines)
      : LayerBgTask(Const::LAYER_SIMPLE_EFFECT, std::move(routines)) {}
  void update(ICtx& ctx) override;
  void draw(ICtxDraw& ctx) override;
};

// The talk driver and the talk window.
class TalkTask final : public LayerBgTask {
 public:
  explicit TalkTask(std::shared_ptr<ILayerRoutines> routines) : LayerBgTask(Const::LAYER_TALK, std::move(routines)) {}
  void update(ICtx& ctx) override;
  void draw(ICtxDraw& ctx) override;
  // The faces' step, by the world's display step while the window shows.
  void advanceFaces();
};

// The one-frame screen flash; its update runs the boss-defeat check.
class Flash final : public LayerBgTask {
 public:
  explicit Flash(std::shared_ptr<ILayerRoutines> routines) : LayerBgTask(Const::LAYER_FLASH, std::move(routines)) {}
  void update(ICtx& ctx) override;
  void draw(ICtxDraw& ctx) override;
};

// Life, weapon and boss gauges: covered ones under their obstacle in the
// first pass, the others (and the covered ones, blinking) over everything.
class Gauge final : public LayerBgTask {
 public:
  explicit Gauge(std::shared_ptr<ILayerRoutines> routines)
      : LayerBgTask(Const::LAYER_GAUGE, std::move(routines), true) {}
  void draw(ICtxDraw& ctx) override;
  void drawOverlap(ICtxDraw& ctx) override;
};

}  // namespace YMB
