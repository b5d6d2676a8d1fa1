/*
 * Clears the loop points before a piece starts and leaves the paused mark at 0 after toggling a
 * prepared piece off.
 */
#include "scene/story/SceneMusic.h"

#include "app/sound/Sound.h"
#include "app/state/GameState.h"

namespace YMB::Scene {

void ClearMusicLoop() {
  State().sound.bgmLoopStart = 0;
  State().sound.bgmLoopSecondValue = 0;
}

void PrepareStoryMusic(const std::string& name, int loopFlag) {
  ClearMusicLoop();
  Sound::PlayBgm(name, loopFlag, 0.0f);
  Sound::ToggleBgm();
  State().sound.bgmPaused = 0;
}

}  // namespace YMB::Scene
