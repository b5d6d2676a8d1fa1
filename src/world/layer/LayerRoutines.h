#pragma once
// The drawing routines the layer tasks call, behind one seam so that a test
// can record the arguments a layer passed. The world's default forwards to
// the stage drawing routines of the shell (and to the scenes' stand-ins for
// the talk window and the demo backdrops).

#include <memory>

#include "app/stagedraw/MapLayer.h"

namespace YMB {

class ICtx;
class ICtxDraw;

class ILayerRoutines {
 public:
  virtual ~ILayerRoutines() = default;
  // base x and y are the quake offsets divided by the layer's divisor.
  virtual void mapLayer(ICtxDraw& ctx, Draw::LayerKind kind, int baseX, int baseY, float divisor) = 0;
  virtual void mapEffect(ICtxDraw& ctx, int scrollX, int scrollY, int quakeX, int quakeY, int effect) = 0;
  virtual void stageChips(ICtxDraw& ctx, int pass, int quakeX, int quakeY) = 0;
  virtual void playerEffect(ICtxDraw& ctx) = 0;
  virtual void shotEffect(ICtxDraw& ctx, int argument) = 0;
  virtual void simpleEffect(ICtxDraw& ctx) = 0;
  virtual void lifeGauge() = 0;
  virtual void weaponGauge() = 0;
  virtual void bossGauge(bool bossAlive) = 0;
  virtual void fillScreen(int red, int green, int blue) = 0;
  virtual void updateTalk(ICtx& ctx) = 0;
  virtual void drawTalk(ICtxDraw& ctx) = 0;
  // The talk faces' step, once a world frame while the talk task would draw.
  virtual void advanceTalk() = 0;
  virtual void drawWrapScrollX(ICtxDraw& ctx, int wrapWidth, int sourceY, int offset, int quakeX, int quakeY) = 0;
  virtual void demoPlayerEvent(ICtxDraw& ctx, int quakeX, int quakeY) = 0;
};

// The routines the game draws with.
std::shared_ptr<ILayerRoutines> MakeLayerRoutines();

}  // namespace YMB
