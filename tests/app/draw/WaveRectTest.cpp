/*
 * Exercises drawing a picture in horizontal bands shifted along a sine, steered by a WaveRecord
 * that the caller keeps between frames. Each call draws with the record's phase and then moves it
 * on by its speed, so the tests check the recorded draws as well as the phase left behind.
 */
#include "app/draw/WaveRect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../DrawingFixture.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WaveRectTest : public Testing::DrawingFixture {};

TEST_F(WaveRectTest, WithoutAnEnabledWaveThePictureIsDrawnPlain) {
  // A null record and a disabled one both give a plain draw, and a disabled one does not move its
  // phase.
  Draw::WaveRecord disabled{.enabled = 0, .speed = 100};
  Draw::WaveRect(nullptr, 3, 4, 9, 0, 0, 64, 32, 1);
  Draw::WaveRect(&disabled, 3, 4, 9, 0, 0, 64, 32, 0);
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(3, 4, 0, 0, 64, 32, 9, 1, 0)",
                                   "KitDrawImagePart(3, 4, 0, 0, 64, 32, 9, 0, 0)"));
  EXPECT_EQ(disabled.phase, 0.0f);
}

TEST_F(WaveRectTest, BandsAreShiftedAlongTheSine) {
  // A0 4, A1 0, 45 degrees per row, 2-row bands from row 2 to row 8 of a 10-row strip.
  Draw::WaveRecord wave{.enabled = 1, .baseAmplitude = 4, .frequency = 45, .bandHeight = 2, .firstRow = 2,
                        .lastRow = 8, .alternate = 1};
  // Drawing starts from x less the amplitude, 100 - 4 = 96, and the offsets are added to that.
  // Hence +4 lands on 100, 0 on 96 and -4 on 92.
  Draw::WaveRect(&wave, 100, 50, 9, 0, 0, 64, 10, 1);
  EXPECT_THAT(calls(), ElementsAre(
                           // rows above the wave, unshifted
                           "KitDrawImagePart(96, 50, 0, 0, 64, 2, 9, 1, 0)",
                           // row 2: 90 degrees, +4; row 4: 180 degrees, 0 (sign now -1); row 6: 270, -4 * +1
                           "KitDrawImagePart(100, 52, 0, 2, 64, 2, 9, 1, 0)",
                           "KitDrawImagePart(96, 54, 0, 4, 64, 2, 9, 1, 0)",
                           "KitDrawImagePart(92, 56, 0, 6, 64, 2, 9, 1, 0)",
                           // rows below the wave keep their place
                           "KitDrawImagePart(96, 58, 0, 8, 64, 2, 9, 1, 0)"));
}

TEST_F(WaveRectTest, TheExtraAmplitudeRampsInAndReversesWithTheRows) {
  // Frequency 0 with phase 90 keeps the sine at 1 on every row, so only the ramp of the extra
  // amplitude changes the offsets.
  Draw::WaveRecord wave{.enabled = 1, .extraAmplitude = 8, .frequency = 0, .bandHeight = 4, .lastRow = 8,
                        .phase = 90};
  Draw::WaveRect(&wave, 0, 0, 9, 0, 0, 64, 8, 1);
  // ramp 0 then 0.5: offsets 0 and 4, both drawn 8 left of x.
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(-8, 0, 0, 0, 64, 4, 9, 1, 0)",
                                   "KitDrawImagePart(-4, 4, 0, 4, 64, 4, 9, 1, 0)"));
  kit.clearCalls();
  // With the first row below the last one the ramp runs the other way, 1 and then 0.5. The offsets
  // are 8 and 4, so the bands land on 0 and -4.
  wave.firstRow = 8;
  wave.lastRow = 0;
  Draw::WaveRect(&wave, 0, 0, 9, 0, 0, 64, 8, 1);
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(0, 0, 0, 0, 64, 4, 9, 1, 0)",
                                   "KitDrawImagePart(-4, 4, 0, 4, 64, 4, 9, 1, 0)"));
}

TEST_F(WaveRectTest, ThePhaseStandsStillWhileTimeIsStoppedOutsideABossBattle) {
  // Speed 1000 moves the phase by 16 per call, and 350 + 16 = 366 wraps at 360 to 6.
  Draw::WaveRecord wave{.enabled = 1, .bandHeight = 4, .speed = 1000, .phase = 350};
  Draw::WaveRect(&wave, 0, 0, 9, 0, 0, 64, 8, 1);
  EXPECT_NEAR(wave.phase, 6.0f, 1e-3);  // 350 + 16 wraps
  State().stage.timeStopped = 1;
  Draw::WaveRect(&wave, 0, 0, 9, 0, 0, 64, 8, 1);
  EXPECT_NEAR(wave.phase, 6.0f, 1e-3);
  // A boss battle step of 50 lets the phase run on although time is still stopped: 6 + 16 = 22.
  State().enemy.bossBattleStep = 50;
  Draw::WaveRect(&wave, 0, 0, 9, 0, 0, 64, 8, 1);
  EXPECT_NEAR(wave.phase, 22.0f, 1e-3);
}

TEST_F(WaveRectTest, ABandHeightBelowOneDrawsNothing) {
  // A band height of 0 could never step down the picture, so the drawing is left out. The phase
  // still advances, by 1.6 at speed 100.
  Draw::WaveRecord wave{.enabled = 1, .bandHeight = 0, .speed = 100};
  Draw::WaveRect(&wave, 0, 0, 9, 0, 0, 64, 8, 1);
  EXPECT_THAT(calls(), IsEmpty());
  EXPECT_FLOAT_EQ(wave.phase, 1.6f);
}

}  // namespace
}  // namespace YMB
