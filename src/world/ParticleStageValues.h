#pragma once
// The stage values the built-in particles read besides the snow, spark and
// candle settings: scripts and boss sequences set them.

namespace YMB {

struct ParticleStageValues {
  // OK held as the boss presentation opened: its sparkles are crosses.
  bool crossF = false;
  // The picture a scene loaded for its twinkling crosses (the presentation's
  // stars or crosses, the ending's stars); without one they draw the common
  // cross. The scene owns both the picture and this world.
  const int* sparklePicture = nullptr;
  bool flameF = false;      // flames of kind 61 live only while set
  int batWrap = 0;          // 0: ambient bats die off screen, else they wrap
  int ghostSetting = 0;     // 0: ghosts die off screen; 2: start shown; 9: fade out
  float tintLevel = 0.0f;   // how red the splashes of stage 11 turn
  float glowValue = 0.0f;   // above 0: the laser rings brighten to full
  double scrollSpeed = 0.0; // added to the rise of the floating pieces
  // The epilogues' flying and rolling speeds, set by their event enemies.
  float flySpeed = 0.0f;
  float rollSpeed = 0.0f;
};

}  // namespace YMB
