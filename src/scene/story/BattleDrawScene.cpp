/*
 * Counts its own updates and ends by finishing with no next scene, which uncovers the stage
 * beneath. The first update raises the counter to 1 before draw() looks at it, so the fade-in
 * belongs to that frame.
 */
#include "scene/story/BattleDrawScene.h"

#include <memory>

#include "app/draw/DrawPrimitives.h"
#include "app/draw/ScreenTransition.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "scene/story/SceneMusic.h"

namespace YMB {

BattleDrawScene::BattleDrawScene() : SceneBase(std::make_shared<Impl>()) {}

// Nothing is released: the stage below keeps its resources.
void BattleDrawScene::Impl::load() {
  picture_.load(State().player.kind == PlayerKind::Third ? "data/graphic/system/draw.bmp"
                                                         : "data/graphic/system/draw_p.bmp");
  Scene::ClearMusicLoop();
  Sound::PlayBgm("battle_draw", 0, -1.0f);
}

void BattleDrawScene::Impl::update(int& result) {
  result = 0;
  ++counter;
  // Counts 1 to 400 return here; the 401st update fades out and reports the end.
  if (counter < kLastFrame) return;
  finish(SceneId::None, true, false);
  Draw::ScreenTransition(Draw::kFadeToBlack, *this, 5);
  result = 1;
}

void BattleDrawScene::Impl::draw() {
  Draw::RectGraph(0, 0, 640, 480, 0, 0, picture_.handle(), 0, 0, 0);
  if (counter == 1) Draw::ScreenTransition(Draw::kFadeFromBlack, *this, 5);
}

}  // namespace YMB
