// Stage music for the stages whose own steps write none: READY plays
// "data/bgm/stageNNN.ogg", named after the stage. Stages 9 to 13 have their
// pieces from the group stages' step (stage 10's is the title demo's); the
// trial rooms 91 and 92 play stage 1's and stage 2's, 94 stage 7's, 95
// stage 5's, 96 stage 3's, 101, 102 and 114 stage 4's.
#include <cstdio>
#include <vector>

#include "SampleStep.h"
#include "SoundSynth.h"

namespace sample {
namespace {

struct StagePiece {
  int stage;
  std::vector<int> notes;  // semitones above A3, one a beat
};

void WriteStageMusicSamples(const Context& context) {
  const StagePiece pieces[] = {
      {1, {0, 4, 7, 4, 9, 7}},     {2, {0, 2, 4, 7, 4, 2}},   {3, {0, 3, 7, 12, 7, 3}}, {4, {0, 5, 7, 5, 3, 2}},
      {5, {0, 7, 3, 7, 5, 7}},     {6, {0, 1, 4, 7, 4, 1}},   {7, {0, 4, 9, 4, 7, 2}},  {8, {0, 6, 3, 6, 1, 6}},
      {14, {0, 3, 8, 3, 7, 10}},   {15, {0, 2, 5, 9, 5, 2}},  {16, {0, 4, 8, 11, 8, 4}}, {17, {0, 1, 6, 7, 6, 1}},
      // The trial rooms borrow other stages' pieces.
      {91, {0, 4, 7, 4, 9, 7}},    {92, {0, 2, 4, 7, 4, 2}},  {94, {0, 4, 9, 4, 7, 2}},  {95, {0, 7, 3, 7, 5, 7}},
      {96, {0, 3, 7, 12, 7, 3}},   {101, {0, 5, 7, 5, 3, 2}},  {102, {0, 5, 7, 5, 3, 2}},
      {114, {0, 5, 7, 5, 3, 2}},
  };
  for (const StagePiece& piece : pieces) {
    char name[16];
    std::snprintf(name, sizeof name, "stage%03d", piece.stage);
    WriteMusic(context, name, Arpeggio(piece.notes, 0.25, 2), 0);
  }
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("67-stage-music", sample::WriteStageMusicSamples);
