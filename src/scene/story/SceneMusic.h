#pragma once
// Music steps several scenes share.

#include <string>

namespace YMB::Scene {

// Forgets the current piece's loop points, so the next piece starts clean.
void ClearMusicLoop();
// Readies a story scene's music without playing it: the piece is started
// silent and toggled off at once (the scene's director starts it later). A
// missing piece leaves the current music, which the toggle then stops or
// resumes.
void PrepareStoryMusic(const std::string& name, int loopFlag);

}  // namespace YMB::Scene
