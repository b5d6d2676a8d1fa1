/*
 * Connects the layer tasks to the drawing and talk code: the tasks call an abstract interface, and
 * this implementation forwards each call to a free function. Tasks therefore need no knowledge of
 * the drawing headers. The object holds no state of its own, so one instance can serve all the
 * tasks.
 */
#include "world/layer/LayerRoutines.h"

#include "app/draw/DrawPrimitives.h"
#include "app/draw/Gauges.h"
#include "app/stagedraw/MapEffect.h"
#include "app/stagedraw/PlayerPose.h"
#include "app/stagedraw/StageChips.h"
#include "scene/DemoDraw.h"
#include "scene/talk/TalkDriver.h"
#include "scene/talk/TalkWindow.h"
#include "world/ICtxDraw.h"

namespace YMB {
namespace {

class ShellLayerRoutines final : public ILayerRoutines {
 public:
  // The last argument of the interface is dropped; Draw::MapLayer works without it.
  void mapLayer(ICtxDraw& ctx, Draw::LayerKind kind, int baseX, int baseY, float) override {
    Draw::MapLayer(ctx, kind, baseX, baseY);
  }
  void mapEffect(ICtxDraw& ctx, int scrollX, int scrollY, int quakeX, int quakeY, int effect) override {
    // The order changes here: the interface passes scroll before quake, the drawing function takes
    // quake first. All four are ints, so the compiler would not notice a swap.
    Draw::MapEffect(ctx, static_cast<Draw::MapEffectLayer>(effect), quakeX, quakeY, scrollX, scrollY);
  }
  void stageChips(ICtxDraw& ctx, int pass, int quakeX, int quakeY) override {
    Draw::StageChips(ctx, pass, quakeX, quakeY);
  }
  void playerEffect(ICtxDraw& ctx) override { Draw::PlayerEffect(ctx); }
  // The argument is narrowed to a char, so only values in that range arrive unchanged.
  void shotEffect(ICtxDraw& ctx, int argument) override { Draw::ShotEffect(ctx, static_cast<char>(argument)); }
  void simpleEffect(ICtxDraw& ctx) override { Draw::SimpleEffect(ctx); }
  void lifeGauge() override { Draw::LifeGauge(); }
  void weaponGauge() override { Draw::WeaponGauge(); }
  void bossGauge(bool bossAlive) override { Draw::BossGauge(bossAlive); }
  void fillScreen(int red, int green, int blue) override { Draw::FillScreen(red, green, blue); }
  void updateTalk(ICtx& ctx) override { Talk::UpdateTalk(ctx); }
  void drawTalk(ICtxDraw& ctx) override { Talk::DrawTalk(ctx); }
  void advanceTalk() override { Talk::AdvanceFaces(); }
  void drawWrapScrollX(ICtxDraw& ctx, int wrapWidth, int sourceY, int offset, int quakeX, int quakeY) override {
    Demo::DrawWrapScrollX(ctx, wrapWidth, sourceY, offset, quakeX, quakeY);
  }
  void demoPlayerEvent(ICtxDraw& ctx, int quakeX, int quakeY) override {
    Demo::DemoPlayerEvent(ctx, quakeX, quakeY);
  }
};

}  // namespace

// Each call makes a new object, owned by whoever holds the returned pointer.
std::shared_ptr<ILayerRoutines> MakeLayerRoutines() { return std::make_shared<ShellLayerRoutines>(); }

}  // namespace YMB
