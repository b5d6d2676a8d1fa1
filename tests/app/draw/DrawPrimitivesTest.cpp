/*
 * Checks the thin drawing wrappers and the rule that a frame which is not drawn sends nothing to
 * the kit. A table pairs each wrapper call with the one kit call it must make. One helper then
 * runs the whole drawing layer, first with a skip or seek flag set, where silence is expected, and
 * then without, where many calls are. The wave record is passed in by the caller because it must
 * advance in both cases.
 */
#include "app/draw/DrawPrimitives.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "../DrawingFixture.h"
#include "app/draw/Cursor.h"
#include "app/draw/Draw3D.h"
#include "app/draw/DrawTiles.h"
#include "app/draw/Gauges.h"
#include "app/draw/RowEffects.h"
#include "app/draw/WaveRect.h"
#include "app/state/GameState.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DrawPrimitivesTest : public Testing::DrawingFixture {};

// One table row: the name appears in the failure message, draw makes the call, and expected is the
// full text of the single kit call it may cause.
struct WrapperCase {
  const char* name;
  std::function<void()> draw;
  const char* expected;
};

TEST_F(DrawPrimitivesTest, EachWrapperMakesExactlyItsKitCall) {
  // Source areas are given as left, top, right, bottom and reach the kit as sizes: 10, 20, 42, 36
  // becomes 32 by 16. A vertical flip swaps the target's edges, so y runs from 216 to 200. Stretch
  // targets are given as sizes: 1 + 64 = 65. Fractions are cut, so 0.5 gives 127 and 0.25 gives
  // 63. Red 255 with blue 16 packs to 255 * 65536 + 16 = 16711696.
  const WrapperCase cases[] = {
      {"RectGraph", [] { Draw::RectGraph(10, 20, 42, 36, 100, 200, 5, 1, 1, 0); },
       "KitDrawImagePart(100, 200, 10, 20, 32, 16, 5, 1, 1)"},
      {"RectGraph upside down", [] { Draw::RectGraph(10, 20, 42, 36, 100, 200, 5, 1, 0, 1); },
       "KitDrawImagePartStretched(100, 216, 132, 200, 10, 20, 32, 16, 5, 1)"},
      {"RectGraph turned half round", [] { Draw::RectGraph(10, 20, 42, 36, 100, 200, 5, 1, 1, 1); },
       "KitDrawImagePartStretched(132, 216, 100, 200, 10, 20, 32, 16, 5, 1)"},
      {"StretchRectGraph", [] { Draw::StretchRectGraph(1, 2, 64, 48, 0, 0, 32, 24, 5, 0, 0, 0); },
       "KitDrawImagePartStretched(1, 2, 65, 50, 0, 0, 32, 24, 5, 0)"},
      {"StretchRectGraph flipped", [] { Draw::StretchRectGraph(1, 2, 64, 48, 0, 0, 32, 24, 5, 0, 1, 1); },
       "KitDrawImagePartStretched(65, 50, 1, 2, 0, 0, 32, 24, 5, 0)"},
      {"StretchGraph", [] { Draw::StretchGraph(0, 0, 640, 480, 7, 1, 1, 0); },
       "KitDrawImageStretched(640, 0, 0, 480, 7, 1)"},
      {"RotatedRectGraph", [] { Draw::RotatedRectGraph(320.5, 240, 0, 32, 64, 96, 1.5, 9, 1); },
       "KitDrawImagePartRotated(320.5, 240, 0, 32, 64, 64, 1, 1.5, 9, 1, 1)"},
      {"RotatedStretchRectGraph", [] { Draw::RotatedStretchRectGraph(10, 20, 0, 0, 32, 32, 0, 9, 96, 0); },
       "KitDrawImagePartRotated(10, 20, 0, 0, 32, 32, 3, 0, 9, 1, 0)"},
      {"FillScreen", [] { Draw::FillScreen(255, 0, 16); }, "KitDrawBox(0, 0, 640, 480, 16711696, 1)"},
      {"SetBlendAlpha full", [] { Draw::SetBlendAlpha(ALPHA_ADD, 1.0f); }, "KitSetBlendMode(2, 255)"},
      {"SetBlendAlpha half", [] { Draw::SetBlendAlpha(ALPHA_NORMAL, 0.5f); }, "KitSetBlendMode(1, 127)"},
      {"SetBlend", [] { Draw::SetBlend(200, ALPHA_MUL); }, "KitSetBlendMode(4, 200)"},
      {"ResetBlend", [] { Draw::ResetBlend(); }, "KitSetBlendMode(0, 255)"},
      {"SetBright", [] { Draw::SetBright(1.0f, 0.5f, 0.0f); }, "KitSetBright(255, 127, 0)"},
      {"SetBrightGray", [] { Draw::SetBrightGray(0.25f); }, "KitSetBright(63, 63, 63)"},
      {"ResetBright", [] { Draw::ResetBright(); }, "KitSetBright(255, 255, 255)"},
  };
  for (const WrapperCase& c : cases) {
    // Without this, calls from earlier rows would pile up and the match on exactly one call would
    // fail.
    kit.clearCalls();
    c.draw();
    EXPECT_THAT(calls(), ElementsAre(c.expected)) << c.name;
  }
}

TEST_F(DrawPrimitivesTest, BlendModeDeleteAddLeavesTheBlendModeAlone) {
  // This mode sends no call at all, so whatever blend mode was set before stays in force.
  Draw::SetBlendAlpha(ALPHA_DELETE_ADD, 0.5f);
  EXPECT_THAT(calls(), IsEmpty());
}

// Every routine of the layer, once each.
void DrawEverything(Draw::WaveRecord& wave) {
  Draw::RectGraph(0, 0, 32, 32, 0, 0, 1, 1, 0, 1);
  Draw::StretchRectGraph(0, 0, 64, 64, 0, 0, 32, 32, 1, 1, 0, 0);
  Draw::StretchGraph(0, 0, 64, 64, 1, 1, 0, 0);
  Draw::RotatedRectGraph(0, 0, 0, 0, 32, 32, 1.0, 1, 0);
  Draw::RotatedStretchRectGraph(0, 0, 0, 0, 32, 32, 1.0, 1, 64, 0);
  Draw::FillScreen(0, 0, 0);
  Draw::SetBlendAlpha(ALPHA_ADD, 0.5f);
  Draw::SetBlend(10, ALPHA_ADD);
  Draw::ResetBlend();
  Draw::SetBright(1, 1, 1);
  Draw::SetBrightGray(0.5f);
  Draw::ResetBright();
  Draw::SetTextureFilter(Draw::kFilterBilinear);
  Draw::LoopedRectGraph(5, 0, 0, 32, 32, 0, 0, 1, 1, 0, 0);
  Draw::DrawWrapScrollX(1, 640, 0, 5, 1, 1, 0, 0);
  Draw::TileColumns(0, 0, 640, 32, 32, 0, 0, 1, 0, 0);
  Draw::TileRows(0, 0, 480, 32, 32, 0, 0, 1, 0, 0);
  Draw::WaveRect(&wave, 0, 0, 1, 0, 0, 64, 64, 1);
  Draw::NoiseRows(0, 0, 0, 0, 4, 1, 640, 16);
  Draw::ScanLines(4);
  // Both signs are run, so a negative argument has to obey the same rule.
  Draw::ScanLines(-4);
  Draw::WaveScreen(1.0, 1);
  Draw::Billboard3D(0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0);
  Draw::Polygon3D(Draw::QuadSpec{});
  Draw::PolygonSprite(32, 32, 320, 240, 1, 1.0f, 0, 0, 0, 0);
  Draw::LifeGauge();
  Draw::WeaponGauge();
  Draw::BossGauge(true);
  Draw::CursorBar(32, 0, 0, 200, ALPHA_ADD);
  Draw::CursorBox(1.0f);
}

TEST_F(DrawPrimitivesTest, AFrameThatIsNotDrawnReachesNoKitCallButTheWaveStillMoves) {
  for (int skipped : {0, 1}) {
    State().shell.frameSkipFlag = skipped;
    // Exactly one of the two flags is set on each pass, which shows that either is enough to stop
    // the drawing.
    State().replay.seekFlag = 1 - skipped;
    // Weapon 3 and battle step 50 give the weapon and boss gauges something to draw, so their
    // silence comes from the flags and not from an empty state.
    State().player.currentWeapon = 3;
    State().enemy.bossBattleStep = 50;
    // Built anew on each pass, so the phase starts from the same value and ends at 1.6 both times.
    Draw::WaveRecord wave{.enabled = 1, .baseAmplitude = 4, .frequency = 10, .bandHeight = 4, .speed = 100};
    kit.clearCalls();
    DrawEverything(wave);
    EXPECT_THAT(calls(), IsEmpty()) << "skip flag " << skipped;
    EXPECT_FLOAT_EQ(wave.phase, 1.6f);
    // A suppressed wrapper also tells its caller, by returning -1.
    EXPECT_EQ(Draw::SetBright(1, 1, 1), -1);
  }
}

TEST_F(DrawPrimitivesTest, DrawnFramesReachTheKit) {
  Draw::WaveRecord wave{.enabled = 1, .baseAmplitude = 4, .frequency = 10, .bandHeight = 4, .speed = 100};
  DrawEverything(wave);
  // The counterpart of the silent test: it shows that the same routines do draw when no flag is
  // set. A lower bound is enough, since the tiled and row-wise routines make many calls each.
  EXPECT_GT(calls().size(), 100u);
}

}  // namespace
}  // namespace YMB
