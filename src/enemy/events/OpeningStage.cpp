// Kind 17000: the opening played inside a stage. The director lights the
// hall, lines up its candles, lets the boss figures act out the scene by its
// mode words, then darkens into the bridge, where the opening ends with
// talk 10014 and the scene's request. Talk waits hold a step's counter on
// one frame (set back by one) while the talk runs.
#include "app/draw/Graphic.h"
#include "app/state/GameState.h"
#include "enemy/EnemyFire.h"
#include "enemy/events/DirectorSupport.h"
#include "enemy/events/EventKinds.h"
#include "enemy/events/EventSupport.h"
#include "enemy/events/OpeningStage.h"
#include "world/ICtxDraw.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB::Event {
namespace {

constexpr int kPuppet = 17010;
constexpr int kBoss = 17020;
constexpr int kDouble = 17030;
constexpr int kFinalBoss = 17050;
constexpr int kLowPriority = 6;
constexpr int kCandleLayer = 14;
constexpr double kHallScroll = 1500.0;
constexpr int kHallFloor = 401;
constexpr int kBridgeFloor = 321;

bool Flag(int n) { return TalkFlag(n) != 0; }
// A wait on a talk that the talk text may cut short with its flag.
bool TalkHolds(int flag) { return TalkRunning() && !Flag(flag); }

void SetUp(EnemyStatic& director, ICtxEnemy& ctx) {
  SetUpFigure(director, ctx, {});
  director.c_eventF = true;
  director.c_NotDeleteF = true;
  SpawnFigure(director, ctx, kFinalBoss, 0, 0, kLowPriority);
  SpawnFigure(director, ctx, kDouble, 0, 0, kLowPriority);
  // The director steers by three words: revcnt is the one the puppet takes, revival drives the
  // final boss and count2 the boss who walks in later.
  director.fields.revcnt = 1;
  director.fields.revival = 2;
  director.c_org = -1;
  // The scene is played left of the map's edge too: the view is the
  // director's while it lives.
  ctx.stageData().viewDirector = director.self();
  PlayerRecord& player = State().player.record;
  player.y = kHallFloor - player.height;
  Stage::DrawValues& view = State().stage.drawValues;
  // This scroll is in force only while the candles are fired. Their places are worked out against
  // it, and the y is turned from screen to world by taking the vertical scroll off.
  view.scrollX = kHallScroll;
  view.backgroundOrigin.x = static_cast<int>(kHallScroll);
  for (const CandlePlace& place : CandlePlaces())
    Enemy::Fire(ctx, kCandle, place.x, place.y - Scroll::Y(), 0, kPriority, director.self());
  // The scene itself opens at -350. A negative camera step raises the scroll, so at one pixel a
  // frame it needs about 150 frames to reach the stop at -200 in step 1.
  view.scrollX = -350.0;
  CameraStep() = -1;
}

void EnterBridge(EnemyStatic& director, ICtxEnemy& ctx) {
  // Both figures treat 305 as their end, so this one line clears the two bosses before the bridge
  // is shown.
  director.fields.revival = director.fields.count2 = 305;
  Graphic::Load("data/common/graphic/op/bridge_chip.bmp", &ctx.drawContext().stagePictures().chipSheet);
  BackgroundLayerRecord& layers = ctx.drawContext().backgroundLayers();
  Graphic::Load("data/common/graphic/op/bridge_long.bmp", &layers.longLayer.picture);
  layers.longLayer.rate = 6.0f;
  layers.longLayer.width = 640;
  layers.longLayer.id = layers.middleLayer.id = layers.shortLayer.id = 1;
  PlayerRecord& player = State().player.record;
  player.x = -400.0;
  player.y = kBridgeFloor - player.height;
  player.way = 0;
  player.vy = 0.0;
  director.fields.revcnt = 5;
  GoTo(director, 502);
  FadeOutMusic();
  // The hall's candles go in one pass.
  ctx.forEachTaskByLayer(kCandleLayer, [&](ITask& candle) { candle.kill(ctx); }, &director);
}

void Burn(ICtxEnemy& ctx, int quake) {
  PlaySound("data/common/sound/burn.wav");
  ctx.stageData().quakeCounter = quake;
}

void Step(EnemyStatic& director, ICtxEnemy& ctx) {
  EnemyTask& d = director;
  Enemy::ScriptFields& f = d.fields;
  PlayerRecord& player = State().player.record;
  const int count = d.c_count;
  switch (d.c_status) {
    case 0:
      SetUp(director, ctx);
      return;
    case 1:
      // The stop has to come before the brightening is done, because step 411 does not touch the
      // camera until it hands over to step 22.
      if (Scroll::X() >= -200) CameraStep() = 0;
      if (!Brighten(ctx, 0.004f)) return;
      AskTalk(10011);
      GoTo(d, 411);
      return;
    case 411:
      // The hold sits one frame before its cue. While the talk holds, the count goes from 49 back
      // to 48 and the director's closing increment makes it 49 again, so the cue on 50 fires once,
      // after the release. A cue on 49 itself would repeat through the whole wait.
      HoldAt(d, 49, TalkHolds(0));
      if (count == 50) f.revival = 28;
      if (count == 100) f.revival = 1;
      if (count == 180) {
        f.revival = 2;
        RaiseTalkFlag(50);
      }
      // This wait ignores the talk's flags and lasts until the talk has stopped running, since
      // step 22 will ask for the next one.
      HoldAt(d, 190, TalkRunning());
      if (count > 200) {
        SpawnFigure(director, ctx, kPuppet, 0, 0, kLowPriority);
        player.x = -player.width;
        f.revcnt = 5;
        CameraStep() = -2;
        GoTo(d, 22);
      }
      return;
    case 22:
      if (Scroll::X() >= 0) CameraStep() = 0;
      if (count == 140) f.revcnt = 1;
      if (count > 180) {
        GoTo(d, 2);
        // Step 2 reads the damage count as the sign that the lightning has struck, so an older hit
        // must not be left in it.
        player.damageCount = 0;
        AskTalk(10012);
      }
      return;
    case 2:
      HoldAt(d, 39, TalkHolds(0));
      if (count == 40) f.revival = 7;
      if (count == 41) f.revival = 1;
      HoldAt(d, 99, TalkHolds(1));
      if (count == 100) f.revival = 28;
      if (count == 150) f.revival = 1;
      // Clearing the count at once makes one hit write the puppet's word once; otherwise it would
      // still be 9 after the cue on 140 has set it to 1.
      if (player.damageCount != 0) {
        player.damageCount = 0;
        f.revcnt = 9;
      }
      if (count == 140) {
        f.revcnt = 1;
        RaiseTalkFlag(50);
      }
      // Counts 140 to 179 add one each, 40 in all, before 180 puts the knockback back to zero.
      if (count >= 140 && count < 180) ++player.knockbackCount;
      if (count == 180) player.knockbackCount = 0;
      HoldAt(d, 190, TalkHolds(2));
      if (count > 200) {
        GoTo(d, 5);
        PlayerFaces(1);
        f.revcnt = 10;
      }
      return;
    case 5:
      if (count <= 38) return;
      GoTo(d, 4);
      f.revcnt = 1;
      f.revival = 1;
      return;
    case 4:
      if (count <= 1) return;
      GoTo(d, 13);
      f.revcnt = 2;
      f.revival = 13;
      RaiseTalkFlag(51);
      return;
    case 13:
      if (count == 25) player.dashF = false;
      if (count > 100) {
        GoTo(d, 14);
        f.revcnt = 2;
        f.revival = 1;
      }
      return;
    case 14:
      HoldAt(d, 90, TalkHolds(3));
      if (count > 100) {
        SpawnFigure(director, ctx, kBoss, 0, 0, kLowPriority);
        // The boss starts at x -96 and walks under word 31 until count 80 of the next step: about
        // 80 frames at 3 pixels, or some 240 pixels into the hall.
        f.count2 = 31;
        f.revival = 411;
        GoTo(d, 15);
      }
      return;
    case 15:
      if (count == 80) f.count2 = 1;
      if (count == 90) {
        f.count2 = 9;
        RaiseTalkFlag(52);
      }
      if (count == 120) f.count2 = 1;
      HoldAt(d, 139, TalkHolds(4));
      // Word 31 stands for the nine frames 140 to 148, which moves the boss 27 pixels forward. The
      // single frame of word 1 on 149 is needed to stop it, because word 2 changes the pose but
      // not the speed.
      if (count == 140) f.count2 = 31;
      if (count == 149) f.count2 = 1;
      if (count == 150) {
        f.count2 = 2;
        RaiseTalkFlag(53);
      }
      HoldAt(d, 179, TalkHolds(5));
      if (count == 180) {
        PlayerFaces(0);
        f.revcnt = 1;
      }
      if (count > 190) {
        f.revcnt = 11;
        GoTo(d, 16);
      }
      return;
    case 16:
      if (count == 60) RaiseTalkFlag(54);
      // The whole step waits here while the talk runs.
      if (count == 99 && TalkRunning()) {
        --d.c_count;
        return;
      }
      if (count == 100) f.count2 = 1;
      if (count == 120) f.count2 = 31;
      if (count == 180) f.count2 = 1;
      if (count > 180) {
        GoTo(d, 501);
        AskTalk(10013);
      }
      return;
    case 501:
      // Darken is not called until the talk is over, and EnterBridge runs once because it moves
      // the director on to step 502.
      if (TalkOver() && Darken(ctx, 0.01f)) EnterBridge(director, ctx);
      return;
    case 502:
      if (count <= 80) return;
      GoTo(d, 300);
      StartMusic("op");
      return;
    case 300:
      // The result is ignored because this step ends by the player's place on the screen. No later
      // step brightens, so the screen must be clear by then.
      Brighten(ctx, 0.004f);
      CameraStep() = -3;
      if (PlayerScreenCentre() <= 320) return;
      CameraStep() = -1;
      GoTo(d, 301);
      AskTalk(10014);
      return;
    case 301:
      // The talk's flag can end this step early, but never before count 31.
      if ((TalkOver() || Flag(0)) && count > 30) GoTo(d, 302);
      return;
    case 302:
      if (count == 0) {
        FadeOutMusic();
        Burn(ctx, 60);
      }
      if (count == 20) {
        f.revcnt = 1;
        CameraStep() = 0;
      }
      if (count == 60) {
        f.revcnt = 22;
        RaiseTalkFlag(50);
      }
      HoldAt(d, 99, TalkHolds(1));
      if (count == 100) Burn(ctx, 30);
      if (count == 150) Burn(ctx, 60);
      if (count == 180) RaiseTalkFlag(51);
      // The talk may outlast count 200, so this tests a range where the cues above test a single
      // frame.
      if (count >= 200 && TalkOver()) GoTo(d, 11);
      return;
    case 11:
      FadeOutMusic();
      f.revcnt = 11;
      GoTo(d, 305);
      return;
    case 305:
      if (count == 100) ctx.requestNextScene();
      return;
    default:
      return;
  }
}

}  // namespace

std::vector<CandlePlace> CandlePlaces() {
  static constexpr int kRowOffsets[] = {58, 80, 106, 128, 138, 160, 186, 208, 282};
  static constexpr int kRowHeights[] = {308, 308, 308, 308, 268, 268, 268, 268, 215};
  std::vector<CandlePlace> places;
  // The two rows mirror each other: offset 58 gives -802 here and -277 below, and the two places
  // of a pair add up to -1079.
  for (int i = 0; i < 9; ++i) places.push_back({kRowOffsets[i] - 860, kRowHeights[i]});
  for (int i = 0; i < 9; ++i) places.push_back({-219 - kRowOffsets[i], kRowHeights[i]});
  // These are screen places under the hall's scroll of 1500: 180 becomes world x -1320, which is
  // drawn at 180 again when that scroll is added.
  for (int x : {180, 287, 396, 504, 1408}) places.push_back({x - 1500, 246});
  return places;
}

KindResult BehaveOpeningStageDirector(EnemyStatic& director, ICtxEnemy& ctx) {
  const int step = director.c_status;
  Step(director, ctx);
  // The counter runs on unless the step changed; a hold has set it back.
  if (director.c_status == step) ++director.c_count;
  // The camera moves after the step, so a new camera step takes effect in the frame that sets it,
  // the set-up frame included.
  ApplyCameraStep();
  return KindResult::Served;
}

}  // namespace YMB::Event
