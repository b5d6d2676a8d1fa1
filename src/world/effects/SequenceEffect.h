#pragma once
// The sequence effect: the background slide that speeds up, runs twice round
// and slows to a stop, the white-out with its explosions, and the fade of its
// own alpha. Scripts and enemies set its state (boss 12500's defeat turns a
// rising alpha into its fade); the stage effects' frame advances it.

#include "world/TaskSystem.h"

namespace YMB::Stage {

struct SequenceState {
  bool on = false;
  int state = 0;
  float position = 0.0f;
  float speed = 0.0f;
  float alpha = 0.0f;
  int counter = 0;
  bool mark = false;  // set as the slide's second round ends
};

// One frame; the white-out raises the drawing's all-white alpha and sets the
// quake timer.
void StepSequence(TaskSystem::Impl& world, SequenceState& sequence, int& quakeTimer);

}  // namespace YMB::Stage
