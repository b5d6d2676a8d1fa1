/*
 * Plays the staff roll as a demo world whose director is an enemy fired at load. The field
 * controlStop carries the control: load() sets it to -1, draw() lowers the hold to 0 after the
 * fade-in, and a value above 0 lets START leave. The second player kind has its own pictures and
 * director and no sparkles. The pictures are loaded before the director is fired, and the music
 * starts last, after the fade to black.
 */
#include "scene/story/EndingScene.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/QuitRequest.h"
#include "app/draw/ScreenTransition.h"
#include "app/input/InputButtons.h"
#include "app/resources/ResourceRegistries.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "scene/story/EpilogueScene.h"
#include "scene/story/SceneMusic.h"
#include "world/events/StageEvents.h"

namespace YMB {
namespace {

constexpr int kSparkleKind = 402;
constexpr char kSparklePicture[] = "data/common/graphic/effect/star.bmp";

using Group = std::vector<std::string>;

// Loaded group by group with a window check after each.
std::vector<Group> StaffRollGroups() {
  const std::string common = "data/common/graphic/";
  // The two empty groups at the end are filled below through the indexes 6 and 7. A group inserted
  // before them shifts those indexes.
  std::vector<Group> groups = {
      {kSparklePicture, common + "ed/boss_bg.bmp", common + "effect/selk_effect.bmp",
       common + "effect/ombrea_effect.bmp"},
      {common + "enemy/boss_hosvek.bmp", common + "enemy/e10300.bmp"},
      {common + "enemy/e10400.bmp", common + "enemy/e10500.bmp"},
      {common + "enemy/e10600.bmp", common + "enemy/e10700.bmp"},
      {common + "enemy/e10800.bmp", common + "enemy/e10900.bmp"},
      {common + "enemy/boss_yvorde.bmp", common + "enemy/boss_ostrik.bmp", common + "enemy/boss_gundhalm.bmp",
       common + "enemy/boss_wirsk.bmp"},
      {},
      {}};
  char name[64];
  Group& pictures = groups[6];
  // Counts down from 13 to 2, which gives twelve names such as ed/013.bmp. The texts and portraits
  // below use the same numbers, so group 6 ends up with 36 pictures.
  for (int n = 13; n >= 2; --n) {
    std::snprintf(name, sizeof name, "ed/%03d.bmp", n);
    pictures.push_back(common + name);
  }
  for (int n = 13; n >= 2; --n) {
    std::snprintf(name, sizeof name, "ed/text%03d.bmp", n);
    pictures.push_back(common + name);
  }
  for (int n = 13; n >= 2; --n) {
    // The eighth boss shows its portrait as it was at the end.
    std::snprintf(name, sizeof name, n == 8 ? "decision/decision%03ded.bmp" : "decision/decision%03d.bmp", n);
    pictures.push_back(common + name);
  }
  for (const char* staff : {"staff", "text_st", "name_st", "presented", "name_graphic", "name_sound", "name_music",
                            "name_cast", "name_you", "name_design"})
    groups[7].push_back(common + "ed/" + staff + ".bmp");
  return groups;
}

// Fifteen paths: three fixed ones, eight numbered p_ed and four numbered p_edpic. They are loaded
// in one go, without the window checks of the longer list.
Group SecondKindPictures() {
  Group group = {"data/common/graphic/ed/bg_g.bmp", "data/common/graphic/ed/staff_g.bmp",
                 "data/common/graphic/ed/presented.bmp"};
  char name[64];
  for (int n = 1; n <= 8; ++n) {
    std::snprintf(name, sizeof name, "data/common/graphic/ed/p_ed%02d.bmp", n);
    group.push_back(name);
  }
  for (int n = 1; n <= 4; ++n) {
    std::snprintf(name, sizeof name, "data/common/graphic/ed/p_edpic%02d.bmp", n);
    group.push_back(name);
  }
  return group;
}

// The first four groups ask the kit, the later ones the shell's pump.
bool Closing(int group) {
  if (group < 4) {
    if (KitProcessMessage() == 0) return false;
    System::RequestQuit();
    return true;
  }
  return System::PumpMessages() != 0;
}

PlayerRecord& Record() { return State().player.record; }

}  // namespace

EndingScene::EndingScene() : SceneBase(std::make_shared<Impl>()) {}

void EndingScene::Impl::load() {
  Stage::ResetPlayerState();
  System::ReleaseStageResources();
  world_->startDemoWorld();
  const bool secondKind = State().player.kind == PlayerKind::Second;
  if (!secondKind) {
    // A closing window ends the load here, before a director exists or the music changes.
    if (!loadPictures()) return;
    world_->spawner().fireEnemyForDemo(14000);
    createSparkles();
  } else {
    for (const std::string& path : SecondKindPictures()) pictures_.loadPicture(path);
    world_->spawner().fireEnemyForDemo(14600);
  }
  GameState& state = State();
  state.stage.drawValues.scrollX = 0.0;
  state.stage.drawValues.scrollY = 0;
  state.stage.number = 19;
  state.stage.gameMode = GameMode::Play;
  // The director waits until the picture has faded in.
  Record().controlStop = -1;
  Sound::StartFade(Sound::kMusicFadeKey, 0.0f, 0.02f);
  // The old music is already fading when the screen goes dark. A result of 1 leaves before the new
  // piece is started.
  if (Draw::ScreenTransition(Draw::kFadeToBlack, *this, 2) == 1) return;
  Scene::ClearMusicLoop();
  Sound::PlayBgm(secondKind ? "staffroll_g" : "staffroll", 0, -1.0f);
}

bool EndingScene::Impl::loadPictures() {
  const std::vector<Group> groups = StaffRollGroups();
  for (std::size_t group = 0; group < groups.size(); ++group) {
    for (const std::string& path : groups[group]) pictures_.loadPicture(path);
    // No check follows the last group, so eight groups make seven checks: groups 0 to 3 ask the
    // kit, 4 to 6 the pump.
    if (group + 1 < groups.size() && Closing(static_cast<int>(group))) return false;
  }
  return true;
}

// 20 small ones (half of them flying the other way), 16 middle, 6 large.
void EndingScene::Impl::createSparkles() {
  // The staff roll's sparkles are the stars it loaded first.
  world_->stageData().particleValues.sparklePicture = SceneResources::variable(kSparklePicture);
  for (int k = 0; k < 20; ++k) world_->spawner().fireEffectForDemo(kSparkleKind, 0, 0, k < 10 ? 0 : 1);
  for (int k = 0; k < 16; ++k) world_->spawner().fireEffectForDemo(kSparkleKind, 0, 1, 0);
  for (int k = 0; k < 6; ++k) world_->spawner().fireEffectForDemo(kSparkleKind, 0, 2, 0);
}

void EndingScene::Impl::update(int& result) {
  result = 0;
  stepsLastFrame = EndingStepsThisFrame();
  // Speeding up means more world updates in one frame, not longer steps, so the director passes
  // through the same steps either way.
  for (int k = 0; k < stepsLastFrame; ++k) stepWorld();
  // Zero and -1 both refuse START, so the roll cannot be left before the director has raised the
  // value.
  if (Record().controlStop > 0 && State().input.buttons[Input::kStart] == Input::KEY_PUSH) {
    if (State().player.kind == PlayerKind::Second) Sound::StartFade(Sound::kMusicFadeKey, 0.0f, 0.04f);
    finish(SceneId::EndScene, true, false);
    State().shell.frameSkipFlag = 0;
  }
}

void EndingScene::Impl::draw() {
  drawWorldTasks();
  // The hold of -1 is lifted only on the first frame and only if the fade did not return 1.
  if (frameCounter == 0 && Draw::ScreenTransition(Draw::kFadeFromBlack, *this, 2) != 1) Record().controlStop = 0;
}

}  // namespace YMB
