#pragma once
// The tasks that draw the stage's own layers (backgrounds, chips, effects,
// gauges, talk, flash). Each updates at the layer priority and draws at its
// class's fixed layer; their bodies come with the layer drawing.

#include "world/ITask.h"

namespace YMB {

class LayerTask : public ITaskDrawable {
 public:
  explicit LayerTask(int layer, bool overlap = false);
  void update(ICtx&) override {}
  void draw(ICtxDraw&) override {}
};

class MapEffectLongLong final : public LayerTask {
 public:
  MapEffectLongLong() : LayerTask(Const::LAYER_MAPEFFECT_LONGLONG) {}
};

class MapLong final : public LayerTask {
 public:
  MapLong() : LayerTask(Const::LAYER_MAP_LONG) {}
};

class MapEffectLong final : public LayerTask {
 public:
  MapEffectLong() : LayerTask(Const::LAYER_MAPEFFECT_LONG) {}
};

class MapMiddleLong final : public LayerTask {
 public:
  MapMiddleLong() : LayerTask(Const::LAYER_MAP_MIDDLELONG) {}
};

class MapMiddle final : public LayerTask {
 public:
  MapMiddle() : LayerTask(Const::LAYER_MAP_MIDDLE) {}
};

class MapEffectMiddle final : public LayerTask {
 public:
  MapEffectMiddle() : LayerTask(Const::LAYER_MAPEFFECT_MIDDLE) {}
};

class StageChip final : public LayerTask {
 public:
  StageChip() : LayerTask(Const::LAYER_STAGE_CHIP) {}
};

class MapEffectChip final : public LayerTask {
 public:
  MapEffectChip() : LayerTask(Const::LAYER_MAPEFFECT_CHIP) {}
};

class SimpleEffect final : public LayerTask {
 public:
  SimpleEffect() : LayerTask(Const::LAYER_SIMPLE_EFFECT) {}
};

class StageChipOver final : public LayerTask {
 public:
  StageChipOver() : LayerTask(Const::LAYER_STAGE_CHIP_OVER) {}
};

class ShotEffect final : public LayerTask {
 public:
  ShotEffect() : LayerTask(Const::LAYER_SHOTEFFECT) {}
};

class PlayerEffect final : public LayerTask {
 public:
  PlayerEffect() : LayerTask(Const::LAYER_PLAYEREFFECT) {}
};

class ChipAnime final : public LayerTask {
 public:
  ChipAnime() : LayerTask(Const::LAYER_CHIP_ANIME_OVER) {}
};

class MapShort final : public LayerTask {
 public:
  MapShort() : LayerTask(Const::LAYER_MAP_SHORT) {}
};

class MapEffectShort final : public LayerTask {
 public:
  MapEffectShort() : LayerTask(Const::LAYER_MAPEFFECT_SHORT) {}
};

class TalkTask final : public LayerTask {
 public:
  TalkTask() : LayerTask(Const::LAYER_TALK) {}
};

class AllDark final : public LayerTask {
 public:
  AllDark() : LayerTask(Const::LAYER_ALL_DARK) {}
};

class Gauge final : public LayerTask {
 public:
  // The gauges also get the second (blink) draw pass.
  Gauge() : LayerTask(Const::LAYER_GAUGE, true) {}
};

class SubTitle final : public LayerTask {
 public:
  SubTitle() : LayerTask(Const::LAYER_SUBTITLE) {}
};

class Flash final : public LayerTask {
 public:
  Flash() : LayerTask(Const::LAYER_FLASH) {}
};

class DemoMapChip final : public LayerTask {
 public:
  DemoMapChip() : LayerTask(Const::LAYER_CHIP) {}
};

class DemoPlayerEventDefault final : public LayerTask {
 public:
  DemoPlayerEventDefault() : LayerTask(Const::LAYER_PLAYER) {}
};

}  // namespace YMB
