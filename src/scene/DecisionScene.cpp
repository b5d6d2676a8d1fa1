/*
 * Presents the chosen stage's boss before play. load resets the player state, loads the stage's
 * pictures, and starts the music, the demo world and the boss figure in it. update steps that
 * world and counts frames in ownCounter, which times both the name plate and the exit; draw layers
 * the pictures under the world's tasks and advances the strip and plate. postDraw creates the
 * sparkles on frame 0 and, once update has raised leaveFlag, hands over to the main scene with the
 * stage marked as not loaded.
 */
#include "scene/DecisionScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/FrameTiming.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/Graphic.h"
#include "app/draw/ScreenTransition.h"
#include "app/input/InputButtons.h"
#include "app/resources/ResourceRegistries.h"
#include "app/sound/Music.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "scene/StageStartWait.h"
#include "enemy/EnemyTask.h"
#include "world/ITask.h"
#include "world/Scroll.h"
#include "world/events/StageEvents.h"

namespace YMB {
namespace {

constexpr int kFirstPresentedStage = 2;
constexpr int kLastPresentedStage = 13;
constexpr int kBossPriority = 22;
constexpr int kPlateFrom = 141;
constexpr float kPlateStep = 6.0f;
constexpr float kPlateEnd = 640.0f;
constexpr float kStripStep = 0.8f;
// The boss figure keeps its landing height in this entry of its path table.
constexpr std::size_t kLandingEntry = 1;

struct PresentedPictures {
  const char* boss;
  const char* extra1;
  const char* extra2;
  const char* strip;
};

// By stage, 2 to 13 (all under "data/common/graphic/").
constexpr PresentedPictures kStagePictures[] = {
    {"enemy/boss_hosvek.bmp", nullptr, nullptr, "bg/bg020.bmp"},
    {"enemy/e10300.bmp", nullptr, nullptr, "bg/bg030.bmp"},
    {"enemy/e10400.bmp", "effect/selk_effect.bmp", "enemy/e10450.bmp", "bg/bg049.bmp"},
    {"enemy/e10500.bmp", "effect/note.bmp", nullptr, "bg/bg850.bmp"},
    {"enemy/e10600.bmp", "effect/ombrea_effect.bmp", nullptr, "bg/bg061.bmp"},
    {"enemy/e10700.bmp", nullptr, nullptr, "bg/bg079.bmp"},
    {"enemy/e10800.bmp", nullptr, nullptr, "bg/bg800.bmp"},
    {"enemy/e10900.bmp", nullptr, nullptr, "bg/bg098.bmp"},
    {"enemy/boss_yvorde.bmp", nullptr, nullptr, "bg/bg213.bmp"},
    {"enemy/boss_ostrik.bmp", nullptr, nullptr, "bg/bg332.bmp"},
    {"enemy/boss_gundhalm.bmp", nullptr, nullptr, "bg/bg940.bmp"},
    {"enemy/boss_wirsk.bmp", nullptr, nullptr, "bg/bg221.bmp"},
};

// Guards the picture table, whose first entry belongs to stage 2. Other stages load no stage
// pictures, and their boss figure is still requested.
bool Presented(int stage) { return stage >= kFirstPresentedStage && stage <= kLastPresentedStage; }

std::string Common(const char* relative) { return std::string("data/common/graphic/") + relative; }

}  // namespace

// The offset is half the side, so the square stays centred near (316, 277) and grows as y nears
// the landing height. With y = 140 and landing 280 the ratio is 0.5, giving edge 20, position
// (296, 257) and side 40; at landing the side is 80. The landing test also prevents a division by
// zero.
std::optional<ShadowSquare> BossShadow(double y, int landingY) {
  if (y <= 0.0 || landingY <= 0) return std::nullopt;
  const double ratio = y / landingY;
  const int edge = static_cast<int>(std::floor(40.0 * ratio + 0.5));
  return ShadowSquare{316 - edge, 277 - edge, static_cast<int>(std::floor(80.0 * ratio))};
}

// The height is read from pathX although it is a y value. A task that is not an EnemyTask, or
// whose table has fewer than two entries, gives 0, which BossShadow takes as no shadow.
int DecisionScene::Impl::LandingYOf(const ITask& boss) {
  const auto* figure = dynamic_cast<const EnemyTask*>(&boss);
  if (figure == nullptr || figure->fields.pathX.size() <= kLandingEntry) return 0;
  return figure->fields.pathX[kLandingEntry];
}

DecisionScene::DecisionScene() : SceneBase(std::make_shared<Impl>()) {}

void DecisionScene::Impl::load() {
  Stage::ResetPlayerState();
  System::ReleaseStageResources();
  ownCounter = 0;
  State().stage.drawValues.scrollX = 0.0;
  State().stage.drawValues.scrollY = 0;
  State().stage.gameMode = GameMode::Play;
  const int stage = State().stage.number;
  loadStagePictures(stage);
  stripPosition = 0.0f;
  plateReveal = 0.0f;

  Sound::StartFade(Sound::kMusicFadeKey, 0.0f, 0.05f);
  // A return of 1 ends load early: the music, the wait and the boss figure are not started, and
  // boss is not set.
  if (Draw::ScreenTransition(Draw::kNoiseOut, *this, 40) == 1) return;
  Sound::PlayBgm("decision", 0, -1.0f);
  Scene::SetStageStartWait(Scene::kDecisionWaitMs);
  world_->startDemoWorld();
  // The figure's pictures must be loaded by now, since it looks them up by path. Stage 4 asks for
  // kind 19054.
  ITask* figure = world_->createEnemy({.kind = kBossFigureKinds + stage}, kBossPriority);
  if (figure != nullptr) boss = figure->self();
}

void DecisionScene::Impl::loadStagePictures(int stage) {
  if (!Presented(stage)) return;
  // Stage 10 reads entry 8. The Presented test above must come first, or the index could fall
  // outside the table.
  const PresentedPictures& pictures = kStagePictures[stage - kFirstPresentedStage];
  char name[48];
  std::snprintf(name, sizeof name, "decision/decision%03d.bmp", stage);
  picture_.load(Common(name).c_str());
  std::snprintf(name, sizeof name, "decision/dec%03d.bmp", stage);
  std::string plate = Common(name);
  std::string bossPicture = Common(pictures.boss);
  // The first character's stage 10 boss is unknown to it.
  if (stage == 10 && State().player.kind == PlayerKind::Second) {
    bossPicture = Common("decision/unbekannt.bmp");
    plate = Common("decision/dec001.bmp");
  }
  figurePictures_.loadPicture(bossPicture);
  if (pictures.extra1 != nullptr) figurePictures_.loadPicture(Common(pictures.extra1));
  if (pictures.extra2 != nullptr) figurePictures_.loadPicture(Common(pictures.extra2));
  plate_.load(plate.c_str());
  strip_.load(Common(pictures.strip).c_str());
  shadow_.load(Common("decision/shadow.bmp").c_str());
}

void DecisionScene::Impl::update(int& result) {
  result = 0;
  stepWorld();
  leaveFlag = 0;
  // ownCounter is tested before it is raised, so 291 updates pass and the next one, seeing 291,
  // sets leaveFlag.
  if (ownCounter > kFramesShown && frameCounter > 0) {
    leaveFlag = 1;
    State().shell.frameSkipFlag = 0;
  }
  ++ownCounter;
}

void DecisionScene::Impl::draw() {
  Draw::RectGraph(0, 0, 640, 480, 0, 0, picture_.handle(), 0, 0, 0);
  // The 172-pixel window moves up through the strip picture by 0.8 a frame, so the strip seems to
  // run downward. It starts at 280 and is near 47 after 291 draws, still inside the picture's top
  // edge.
  const int top = static_cast<int>(std::floor(280.0f - stripPosition));
  Draw::RectGraph(0, top, 640, top + 172, 0, 155, strip_.handle(), 0, 0, 0);
  stripPosition += kStripStep;
  drawShadow();
  if (ownCounter >= kPlateFrom) {
    // The first 192 units of plateReveal show nothing, which delays the plate by 32 frames. At 6 a
    // frame from ownCounter 141, the first 6 pixels appear at 174 and the full 256 at 216.
    const int width = static_cast<int>(std::floor(plateReveal - 192.0f));
    if (width > 0) Draw::RectGraph(0, 0, std::min(width, 256), 64, 188, 264, plate_.handle(), 1, 0, 0);
    plateReveal = std::min(kPlateEnd, plateReveal + kPlateStep);
  }
  // The tasks come after the shadow and the plate, so they are drawn over both.
  drawWorldTasks();
  if (frameCounter == 0) Draw::ScreenTransition(Draw::kNoiseIn, *this, 40);
}

// The boss is held weakly: once it is gone, or without a landing height,
// there is no shadow.
void DecisionScene::Impl::drawShadow() {
  const std::shared_ptr<ITask> figure = boss.lock();
  // isDrawable must be tested before the cast below, which is unchecked. The locked pointer keeps
  // the figure alive until the method returns.
  if (!figure || figure->isDead() || !figure->isDrawable()) return;
  const double y = static_cast<const ITaskDrawable&>(*figure).sprite.y;
  const std::optional<ShadowSquare> square = BossShadow(y, LandingYOf(*figure));
  if (!square) return;
  Draw::SetTextureFilter(Draw::kFilterBilinear);
  Draw::SetBlend(255, ALPHA_DELETE);
  Draw::StretchGraph(square->x, square->y, square->side, square->side, shadow_.handle(), 1, 0, 0);
  Draw::ResetBlend();
  Draw::SetTextureFilter(Draw::kFilterNearest);
}

void DecisionScene::Impl::postDraw(int& result) {
  result = 0;
  if (leaveFlag != 0) {
    finish(SceneId::MainScene, true, false);
    ownCounter = 0;
    State().stage.gameMode = GameMode::Ready;
    State().stage.loadState = StageLoadState::NotLoaded;
    if (Presented(State().stage.number)) {
      Graphic::Release(shadow_.variable());
      Graphic::Release(picture_.variable());
      Graphic::Release(plate_.variable());
      Graphic::Release(strip_.variable());
      Graphic::Release(sparkle_.variable());
    }
    world_->stageData().particleValues.crossF = false;
    // sparklePicture points into this scene's own member, so it is cleared before the scene goes
    // and the world's values keep no pointer to it.
    world_->stageData().particleValues.sparklePicture = nullptr;
    result = 1;
    return;
  }
  if (frameCounter != 0) return;
  // The choice lives in the world's stage values; the sparkles draw the
  // picture it loaded (at the crosses' sizes either way).
  ParticleStageValues& values = world_->stageData().particleValues;
  // OK counts here when held as well as when just pushed. The test runs on frame 0 alone, so a
  // later press does not change the picture.
  if (State().input.buttons[Input::kOk] != Input::KEY_FREE) values.crossF = true;
  sparkle_.load(values.crossF ? "data/common/graphic/effect/cross.bmp" : "data/common/graphic/effect/star.bmp");
  // The picture is loaded and handed to the world's values before the sparkles that draw it are
  // created.
  values.sparklePicture = sparkle_.variable();
  createSparkles();
}

// 20 small ones (half of them flying the other way), 16 middle, 6 large.
void DecisionScene::Impl::createSparkles() {
  for (int k = 0; k < 20; ++k) world_->spawner().fireEffectForDemo(kSparkleKind, 0, 0, k < 10 ? 0 : 1);
  for (int k = 0; k < 16; ++k) world_->spawner().fireEffectForDemo(kSparkleKind, 0, 1, 0);
  for (int k = 0; k < 6; ++k) world_->spawner().fireEffectForDemo(kSparkleKind, 0, 2, 0);
}

}  // namespace YMB
