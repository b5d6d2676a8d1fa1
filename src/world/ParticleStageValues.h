#pragma once
// The stage values the built-in particles read besides the snow, spark and
// candle settings: scripts and boss sequences set them.

namespace YMB {

struct ParticleStageValues {
  // The twinkling crosses (kind 402) are stars: "star.bmp", drawn flat and
  // twinkling. The boss presentation sets it unless OK chose the crosses
  // (crossF), the ending for its sparkles.
  bool starF = false;
  bool crossF = false;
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
