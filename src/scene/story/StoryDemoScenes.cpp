/*
 * Runs four story scenes with one implementation: the scene's id selects a Setting, and load()
 * builds a demo world from it with backdrop, director, pictures and music. The world must be
 * started first, because the backdrop, the director and the snow are put into it. Afterwards
 * draw() shows the world's tasks, and goToNextScene(), or START outside story mode, finishes into
 * the Setting's next scene. A transition that returns 1 or a closing window ends load() early,
 * with the remaining steps undone.
 */
#include "scene/story/StoryDemoScenes.h"

#include <memory>

#include "app/FrameTiming.h"
#include "app/QuitRequest.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/Graphic.h"
#include "app/draw/ScreenTransition.h"
#include "app/input/InputButtons.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "scene/story/SceneMusic.h"
#include "world/background/Background.h"
#include "world/events/StageEvents.h"

namespace YMB {
namespace {

constexpr int kDirectorPriority = 22;
constexpr int kSnowKind = 107;
constexpr int kSnowPriority = 4;
constexpr int kSnowEffect = 2;

struct SnowBatch {
  int parameter, count;
};
// Four batches with a parameter each, 54 flakes in total, the counts falling from 30 to 2.
constexpr SnowBatch kSnow[] = {{200, 30}, {201, 15}, {202, 7}, {203, 2}};

bool StoryMode() { return State().shell.progressFlags.storyMode != 0; }

// The player kind changes only the director here; pictures, layers and music are shared.
StoryDemoImpl::Setting FinalPartOpening(PlayerKind kind) {
  StoryDemoImpl::Setting s;
  s.next = SceneId::UfoScene;
  s.noiseIn = true;
  s.chipSheet = "data/common/graphic/op/vd_chip.bmp";
  s.longLayer = "data/common/graphic/op/zerla_long.bmp";
  s.middleLayer = "data/common/graphic/op/zerla_middle.bmp";
  s.longId = 1, s.middleId = 1, s.shortId = 0;
  s.director = kind == PlayerKind::Third ? 16600 : 16900;
  s.music = "talk_vd";
  s.longRate = 6.0f, s.middleRate = 3.0f, s.shortRate = 0.5f;
  s.pictures = {"data/common/graphic/enemy/boss_yvorde.bmp",     "data/common/graphic/enemy/boss_ostrik.bmp",
                "data/common/graphic/op/event_ostrik_shot.bmp",  "data/common/graphic/enemy/event_zerla_ufo.bmp",
                "data/common/graphic/enemy/demo_yeldra.bmp",     "data/common/graphic/weapon/golvand_light.bmp",
                "data/common/graphic/effect/butterfly_light3.bmp"};
  s.sounds = {"data/sound/enemy/ostrik_scup.wav"};
  return s;
}

// The third kind has its own chip sheet, layers and director, and the other kinds share a second
// set. The long layer's id differs too, so picture and id have to be changed as a pair.
StoryDemoImpl::Setting GroupOpening(PlayerKind kind) {
  StoryDemoImpl::Setting s;
  s.next = SceneId::SelectScene;
  s.noiseIn = true;
  const bool third = kind == PlayerKind::Third;
  s.chipSheet = third ? "data/common/graphic/op/vd_chip.bmp" : "data/common/graphic/op/p_vd_chip.bmp";
  s.longLayer = third ? "data/common/graphic/op/vd_long.bmp" : "data/common/graphic/op/p_vd_long.bmp";
  s.middleLayer = third ? "data/common/graphic/op/vd_middle.bmp" : "data/common/graphic/op/p_vd_middle.bmp";
  s.longId = third ? 1 : 810, s.middleId = 1, s.shortId = 0;
  s.director = third ? 16500 : 16800;
  s.music = "talk010";
  s.longRate = 9.0f, s.middleRate = 3.0f, s.shortRate = 0.5f;
  s.pictures = {"data/common/graphic/enemy/boss_yvorde.bmp", "data/common/graphic/enemy/boss_ostrik.bmp",
                "data/common/graphic/enemy/boss_gundhalm.bmp", "data/common/graphic/enemy/boss_wirsk.bmp",
                "data/common/graphic/enemy/vd_vis.bmp"};
  return s;
}

StoryDemoImpl::Setting GameOpening(PlayerKind kind) {
  StoryDemoImpl::Setting s;
  s.next = SceneId::PrologueScene;
  // Leaves the long layer's rate to the computation in setLayerRates(), which is why no longRate
  // is given here.
  s.ratesAsLoaded = true;
  s.middleRate = 3.0f, s.shortRate = 0.5f;
  // The second kind's opening names no middle layer and no voices. The other kinds get both from
  // the lines after this block.
  if (kind == PlayerKind::Second) {
    s.chipSheet = "data/common/graphic/op/p_op_chip.bmp";
    s.longLayer = "data/graphic/op/p_op_long.bmp";
    s.longId = 1, s.middleId = 0, s.shortId = 0;
    s.director = 16700;
    s.music = "talk010";
    s.pictures = {"data/common/graphic/enemy/boss_yvorde.bmp", "data/graphic/enemy/boss_gundhalm.bmp",
                  "data/graphic/enemy/boss_ostrik.bmp", "data/graphic/enemy/boss_wirsk.bmp"};
    return s;
  }
  s.chipSheet = "data/common/graphic/op/bridge_chip.bmp";
  s.longLayer = "data/common/graphic/op/bridge_long.bmp";
  s.middleLayer = "data/common/graphic/op/bridge_middle.bmp";
  s.longId = 810, s.middleId = 1, s.shortId = 0;
  s.director = 16000;
  s.music = "op";
  s.pictures = {"data/common/graphic/enemy/boss_gundhalm.bmp", "data/common/graphic/enemy/boss_ostrik.bmp",
                "data/common/graphic/enemy/crane.bmp"};
  s.voices = {"data/voice/ysa/02.wav", "data/voice/ysa/05.wav"};
  return s;
}

StoryDemoImpl::Setting SecondEpilogue(PlayerKind kind) {
  StoryDemoImpl::Setting s;
  s.next = SceneId::EndingScene;
  s.chipSheet = "data/common/graphic/ed/ed_chip.bmp";
  s.longLayer = "data/common/graphic/ed/ed_long.bmp";
  s.middleLayer = "data/common/graphic/ed/ed_middle.bmp";
  s.longId = 1, s.middleId = 1, s.shortId = 0;
  s.director = kind == PlayerKind::Third ? 13100 : 13500;
  s.music = "epilogue";
  // The one Setting that sets musicLoop itself; the openings keep the default.
  s.musicLoop = 0;
  s.longRate = 9.0f, s.middleRate = 3.0f, s.shortRate = 0.5f;
  if (kind == PlayerKind::Third)
    s.pictures = {"data/common/graphic/ed/cliff_pirwen.bmp", "data/common/graphic/enemy/boss_ysa.bmp",
                  "data/common/graphic/ed/ed_flight.bmp", "data/common/graphic/effect/butterfly_light3.bmp",
                  "data/common/graphic/ed/cliff.bmp"};
  else
    s.pictures = {"data/common/graphic/enemy/boss_welmira_op.bmp", "data/common/graphic/enemy/boss_ysa.bmp",
                  "data/common/graphic/ed/cliff_yvolde.bmp"};
  return s;
}

// The second epilogue's text images, loaded after a window check.
constexpr const char* kEpilogueTexts[] = {"data/common/graphic/ed/text.bmp", "data/common/graphic/ed/name.bmp",
                                          "data/common/graphic/ed/sepia.bmp"};

// Between the loads of a long load: a closing window ends it with a quit.
bool WindowClosing() {
  if (KitProcessMessage() == 0) return false;
  System::RequestQuit();
  return true;
}

}  // namespace

// Reads the player kind at the time of the call, and load() makes that call, so the kind that
// counts is the one set when the scene loads. An id not named here falls to the second epilogue.
StoryDemoImpl::Setting StoryDemoImpl::SettingFor(SceneId id) {
  const PlayerKind kind = State().player.kind;
  Setting setting;
  switch (id) {
    case SceneId::ZerlaStartScene: setting = FinalPartOpening(kind); break;
    case SceneId::VdStartScene: setting = GroupOpening(kind); break;
    case SceneId::OpeningScene: setting = GameOpening(kind); break;
    default: setting = SecondEpilogue(kind); break;
  }
  // The builders fill in no id, so it is set here for the four of them.
  setting.id = id;
  return setting;
}

void StoryDemoImpl::load() {
  setting_ = SettingFor(id_);
  if (setting_.noiseIn) {
    // The music fades along with the noise transition, before the old player state is reset.
    Sound::StartFade(Sound::kMusicFadeKey, 0.0f, 0.05f);
    if (Draw::ScreenTransition(Draw::kNoiseOut, *this, 40) == 1) return;
  }
  Stage::ResetPlayerState();
  world_->startDemoWorld();
  world_->spawner().addDemoPlayerEvent();
  world_->spawner().addDemoMapChip();
  loadBackdrop();
  // The director is created before its pictures are loaded. No world update runs in between, so it
  // first acts with them in place.
  world_->createEnemy({.kind = setting_.director}, kDirectorPriority);
  // False means that the window is closing; the stage number, the game mode and the music are then
  // left as they were.
  if (!loadOwnResources()) return;
  const bool secondEpilogue = id_ == SceneId::Epilogue2Scene;
  State().stage.number = 0;
  State().stage.gameMode = GameMode::Play;
  // The picture starts black (white after the ending); the director lifts
  // it. The second epilogue's director lowers the all-white level, so that
  // is the white it starts under.
  if (secondEpilogue) world_->stageData().drawFields.allWhiteAlpha = 1.0f;
  else world_->stageData().drawFields.darkAlpha = 1.0f;
  if (!secondEpilogue) Scene::PrepareStoryMusic(setting_.music, setting_.musicLoop);
  setLayerRates();
  // The second epilogue readies its music only after the snow and the fade to white, so the
  // earlier piece is not replaced while that fade runs. If the fade returns 1, it is not replaced
  // at all.
  if (secondEpilogue) {
    if (!startSnow()) return;
    Scene::PrepareStoryMusic(setting_.music, setting_.musicLoop);
  }
}

void StoryDemoImpl::loadBackdrop() {
  StagePictures& pictures = world_->stagePictures();
  BackgroundLayerRecord& layers = world_->backgroundLayers();
  chipSheet_.load(setting_.chipSheet);
  // The world gets only the handle; the picture itself sits in the scene's chipSheet_, unlike the
  // layers below.
  pictures.chipSheet = chipSheet_.handle();
  // The layers' pictures belong to the world, which releases them.
  Graphic::Load(setting_.longLayer, &layers.longLayer.picture);
  // A Setting without a middle layer skips the load, though the layer's id is still set below.
  if (setting_.middleLayer != nullptr) Graphic::Load(setting_.middleLayer, &layers.middleLayer.picture);
  layers.longLayer.id = setting_.longId;
  layers.middleLayer.id = setting_.middleId;
  layers.shortLayer.id = setting_.shortId;
}

// Only the second epilogue can return false. It asks the window twice, before and after its text
// images; the other scenes load without a check.
bool StoryDemoImpl::loadOwnResources() {
  for (const std::string& path : setting_.pictures) figureFiles_.loadPicture(path);
  for (const std::string& path : setting_.sounds) figureFiles_.loadEffect(path);
  for (const std::string& path : setting_.voices) figureFiles_.loadVoice(path);
  if (id_ != SceneId::Epilogue2Scene) return true;
  if (WindowClosing()) return false;
  for (const char* path : kEpilogueTexts) figureFiles_.loadPicture(path);
  return !WindowClosing();
}

// The layers' rates follow the scroll at the background's base position.
void StoryDemoImpl::setLayerRates() {
  Stage::DrawValues& values = State().stage.drawValues;
  BackgroundLayerRecord& layers = world_->backgroundLayers();
  if (setting_.ratesAsLoaded) {
    // Computed first and then partly overwritten: the middle and short layers take the Setting's
    // rates, while the long layer keeps the computed one.
    Background::ComputeLayerRates(layers, 0);
    layers.middleLayer.rate = setting_.middleRate;
    layers.shortLayer.rate = setting_.shortRate;
    return;
  }
  // The real scroll is put aside while the background's origin stands in for it during the
  // computation, and it is restored at the end. A return added in between would leave the stage
  // scrolled to the origin.
  const double scrollX = values.scrollX;
  const int scrollY = values.scrollY;
  values.scrollX = values.backgroundOrigin.x;
  values.scrollY = values.backgroundOrigin.y;
  layers.longLayer.width = 640;
  // Here the rates are set before the computation, the reverse of the branch above, and the long
  // layer gets a rate and a width of its own as well.
  layers.longLayer.rate = setting_.longRate;
  layers.middleLayer.rate = setting_.middleRate;
  layers.shortLayer.rate = setting_.shortRate;
  Background::ComputeLayerRates(layers, 0);
  values.scrollX = scrollX;
  values.scrollY = scrollY;
}

// Creates the flakes at x 0 and random heights before the fade to white. False means that the fade
// returned 1.
bool StoryDemoImpl::startSnow() {
  snow_.load("data/common/graphic/effect/snow.bmp");
  world_->stageData().snowEffect = kSnowEffect;
  for (const SnowBatch& batch : kSnow)
    for (int k = 0; k < batch.count; ++k)
      world_->createEffect({.kind = kSnowKind, .at = {0, KitRandom(479)}, .parameter = batch.parameter, .priority = kSnowPriority});
  return Draw::ScreenTransition(Draw::kFadeToWhite, *this, 1) != 1;
}

void StoryDemoImpl::draw() {
  drawWorldTasks();
  // A flash raised on a frame that is not drawn waits for the next one.
  if (State().stage.flashRequest && System::IsFrameDrawn()) {
    // The box covers the world just drawn, so a flash lasts one drawn frame; the request is then
    // cleared.
    KitDrawBox(0, 0, 640, 480, KitMakeColor(255, 255, 255), 1);
    State().stage.flashRequest = false;
  }
  // START skips the scene only outside story mode. In story mode the press is ignored here and the
  // scene has to run to its own end.
  if (!StoryMode() && State().input.buttons[Input::kStart] == Input::KEY_PUSH) {
    Sound::StartFade(Sound::kMusicFadeKey, 0.0f, 0.04f);
    finish(setting_.next, true, false);
  }
}

// The regular end goes to the same next scene as the skip but leaves the music alone.
void StoryDemoImpl::goToNextScene() { finish(setting_.next, true, false); }

// The four scenes differ only in the id they hand over; what they show follows from SettingFor().
ZerlaStartScene::ZerlaStartScene() : SceneBase(std::make_shared<StoryDemoImpl>(SceneId::ZerlaStartScene)) {}
VdStartScene::VdStartScene() : SceneBase(std::make_shared<StoryDemoImpl>(SceneId::VdStartScene)) {}
OpeningScene::OpeningScene() : SceneBase(std::make_shared<StoryDemoImpl>(SceneId::OpeningScene)) {}
Epilogue2Scene::Epilogue2Scene() : SceneBase(std::make_shared<StoryDemoImpl>(SceneId::Epilogue2Scene)) {}

}  // namespace YMB
