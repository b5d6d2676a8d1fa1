#pragma once
// The face a drawable task draws with: what the stage drawing routines read
// (StageDrawContext), the layer draw states, the background scroll, the
// gauge-covered flags, the shot trails and the creations a draw may make.

#include "app/draw/WaveRect.h"
#include "app/stagedraw/StageDrawContext.h"
#include "world/ICtx.h"

namespace YMB {

class ICtxDraw : public virtual ICtx, public Draw::StageDrawContext {
 public:
  // Both bases declare these; they are one operation of the world.
  using ICtx::isBossAlive;
  using ICtx::isScrolling;
  using ICtx::quakeOffsetX;
  using ICtx::quakeOffsetY;
  using Draw::StageDrawContext::backgroundScroll;
  using Draw::StageDrawContext::fireEffects;
  using Draw::StageDrawContext::recordShotTrail;

  virtual ITask* createBgScriptAtCell(int kind, MapCell cell) = 0;
  virtual ITask* createBgScript(int kind, Point at, int cellId, const TaskParent& parent,
                                const moss::Any& argument) = 0;
  // Copy the two draw flags of that background layer into the first word of
  // each layer draw-state record.
  virtual void selectLongLayerState() = 0;
  virtual void selectMiddleLayerState() = 0;
  virtual void selectShortLayerState() = 0;
  // The second record's phase into the first's.
  virtual void restoreDrawStateFloat() = 0;
  virtual Draw::WaveRecord& subtitleState() = 0;
  // Either output may be null.
  virtual void backgroundScroll(int* x, int* y) = 0;
  virtual bool isLifeGaugeCovered() const = 0;
  virtual bool isWeaponGaugeCovered() const = 0;
  virtual bool isBossGaugeCovered() const = 0;
  // The boss state is in its gauge phase (30..97).
  virtual bool isBossGaugePhase() const = 0;
  // One trail sample into every live, moving shot of the draw index under the layer.
  virtual void recordShotTrail(ITask& source, int layer, int value1, int value2) = 0;
  virtual ITask* fireEnemyWithPriority(int kind, Point at, Facing facing, int priority, const TaskParent& parent) = 0;
  // count built-in particles at a point, the first half with half value 0;
  // the last one made, or null.
  virtual ITask* fireEffects(int kind, Point at, int count, int parameter, const TaskParent& parent) = 0;
  virtual void drawMapEffectSurface(int a, int b, int c) = 0;
};

}  // namespace YMB
