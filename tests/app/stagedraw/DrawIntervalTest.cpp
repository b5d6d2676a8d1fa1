// The frame's display step and the stage drawing routines leave the same game
// state whether a frame is drawn or not: 100 frames at draw interval 1 and at
// 3 end alike. The door shutters are not theirs to change at all.

#include <gtest/gtest.h>

#include "app/state/GameState.h"
#include "app/DrawingFixture.h"
#include "app/stagedraw/FakeStageDrawContext.h"
#include "app/Random.h"
#include "app/stagedraw/MapEffect.h"
#include "app/stagedraw/MapEffectSurface.h"
#include "app/stagedraw/MapLayer.h"
#include "app/stagedraw/PlayerFigureStep.h"
#include "app/stagedraw/PlayerPose.h"
#include "app/stagedraw/SpriteDraw.h"
#include "app/stagedraw/StageChips.h"
#include "platform/Kit.h"

namespace YMB {
namespace {

// What 100 frames leave behind, gathered for one comparison. The floats are compared exactly, so
// both runs must do the same sums in the same order and not merely come close.
struct Outcome {
  std::vector<std::string> effects;
  std::vector<std::string> trails;
  float crossFade = 0.0f;
  float flicker = 0.0f;
  int chargeCounter = 0;
  int hitCounter = 0;
  int lastRow = 0;
  int lastFrame = 0;
  bool shutterActive = false;
  GameMode gameMode = GameMode::Play;
  // Read from cell (8, 6), right beside the shutter cell (7, 6) that Run sets up. A door that
  // moved would show here.
  int attribute = 0;
  float perspectiveFade = 0.0f;
  float highCloudFade = 0.0f;
  int highCloudHeight = 0;
  double wavePosition = 0.0;
  std::vector<int> waveBands;
  double specialPosition = 0.0;
  // The next number of the game's generator. It differs if one run drew more random numbers than
  // the other, even when all else agrees.
  int nextRand = 0;
  bool operator==(const Outcome&) const = default;
};

class DrawIntervalTest : public Testing::DrawingFixture {
 protected:
  // Flattens the bands to four numbers each so that they compare as one vector. It reads the
  // current game state, so it must be called while the state made by Run is still alive.
  static std::vector<int> waveBands() {
    std::vector<int> values;
    for (const auto& band : State().stage.drawValues.risingWaves.bands) {
      values.insert(values.end(), {band.height, band.width, band.growth, band.anchor});
    }
    return values;
  }
  // Plays 100 frames on a fresh state and a fresh world. The draws are called on every frame, and
  // it is the skip flag that tells them not to draw, so this covers what they do to the state on
  // skipped frames too.
  Outcome Run(int interval) {
    ScopedGameState fresh;
    // Both runs need the same starting point, or the effects with random parts would differ for
    // reasons that have nothing to do with drawing.
    System::SeedRand(7);
    Testing::FakeStageDrawContext world;
    world.fields.chipGroups.magma = true;
    world.fields.flicker = 1;
    world.setChip(Draw::ChipLayer::Back, 3, 4, -190001);
    world.setChip(Draw::ChipLayer::Front, 5, 5, 10001);
    world.setAttribute(7, 6, Draw::kAttributeShutterTopUp);
    world.layers.longLayer = {.picture = 3, .secondPicture = 4, .id = 6, .width = 640};
    world.bossAlive = true;
    world.fields.highCloud = 1;
    world.fields.perspectiveLines = 0;
    world.fields.risingWaves = {1, 0};
    world.fields.specialLongLayer = 1;
    world.fields.specialPiece = 1;
    world.fields.longPictureReplaced = 1;
    world.fields.specialSpeed = 3.0;
    world.pictures.special = 3;
    State().enemy.currentBoss.kind = 11500;
    auto& player = State().player;
    player.kind = PlayerKind::Second;
    player.record.damageCount = 40;
    // The loop adds 1 per frame, which alone takes the count from 470 to 570, so the steps that
    // follow it see a hundred different values.
    player.record.chargeCount = 470;
    player.record.reversedGravityF = true;
    SpriteFields enemy;
    // The sprite keeps a pointer to this local, which therefore has to outlive the loop.
    int picture = 9;
    enemy.picture = &picture;
    enemy.sizeX = enemy.sizeY = 32;
    enemy.blend = ALPHA_DELETE_ADD;
    for (int frame = 0; frame < 100; ++frame) {
      // At interval 3 frames 0, 3, 6 up to 99 are drawn, 34 in all. At interval 1 the remainder is
      // 0 every time and no frame is skipped.
      State().shell.frameSkipFlag = frame % interval != 0 ? 1 : 0;
      State().stage.drawValues.animationCounter = frame;
      // The steps run before the draws and on every frame, whatever the flag says: they are what
      // moves the state forward.
      Draw::AdvanceLongEffects(world);
      // The offset runs from -3 to 3 and starts over every seven frames. The layer draws further
      // down get the same value, so step and draw agree on the frame.
      Draw::AdvanceMiddleEffects(world, frame % 7 - 3);
      Draw::AdvanceShortEffects(world, frame % 7 - 3);
      Draw::MagmaSparks(world, true);
      Draw::AdvancePlayerFigure();
      Draw::AdvanceChargeGlow();
      Draw::AdvancePlayerPose(world, 0, 0);
      Draw::AdvanceMapLayer(world, Draw::LayerKind::Long);
      Draw::MapLayer(world, Draw::LayerKind::Long, 0, 0);
      Draw::StageChips(world, 0, 0, 0);
      Draw::StageChips(world, 1, 0, 0);
      Draw::PlayerSprite(world, 0, 0);
      Draw::PlayerEffect(world);
      Draw::EnemySprite(enemy, world);
      for (const auto layer : {Draw::MapEffectLayer::LongLong, Draw::MapEffectLayer::Long,
                               Draw::MapEffectLayer::Middle, Draw::MapEffectLayer::Chip, Draw::MapEffectLayer::Short}) {
        Draw::MapEffect(world, layer, 0, 0, 0, frame % 7 - 3);
      }
      // Set after the draws, so the lines are first seen in frame 61 and their fade has the last
      // 39 frames to move.
      world.fields.perspectiveLines = frame >= 60 ? 1 : 0;
      // Must be saved before the scroll moves. The other way round both values would be equal and
      // the map would seem to stand still.
      State().stage.drawValues.previousScrollX = State().stage.drawValues.scrollX;
      State().stage.drawValues.scrollX -= 5.0;
      ++player.record.chargeCount;
      // Turns the gravity over in mid-run, so frames 0 to 50 run reversed and 51 to 99 upright.
      if (frame == 50) player.record.reversedGravityF = false;
    }
    // The values follow the member order of Outcome. A braced list is evaluated from left to
    // right, so System::Rand comes last and cannot disturb what is read before it. Everything is
    // copied out before the scoped state ends.
    return {world.effects,
            world.trails,
            world.fields.crossFade,
            world.fields.flickerValue,
            player.record.chargeCount,
            player.record.blinkCount,
            player.record.lastRow,
            player.record.lastFrame,
            State().stage.drawValues.shutter.active,
            State().stage.gameMode,
            world.attribute(8, 6),
            world.fields.perspectiveFade,
            world.fields.highCloudFade,
            world.fields.highCloudHeight,
            world.fields.wavePosition,
            waveBands(),
            world.fields.specialPosition,
            System::Rand()};
  }
};

TEST_F(DrawIntervalTest, EveryThirdFrameDrawnEndsInTheSameState) {
  // Seeds the kit's own generator, which is separate from the one Run seeds. It is seeded again
  // before the second run for the same reason.
  KitSeedRandom(4357);
  const Outcome everyFrame = Run(1);
  // Guards against an empty comparison: two runs that fired no effects would agree and prove
  // nothing.
  EXPECT_FALSE(everyFrame.effects.empty());
  EXPECT_FALSE(everyFrame.shutterActive);
  EXPECT_EQ(everyFrame.gameMode, GameMode::Play);
  // Kept as a number because the log is emptied before the second run.
  const std::size_t drawnCalls = calls().size();
  kit.clearCalls();
  KitSeedRandom(4357);
  const Outcome everyThird = Run(3);
  // Fewer kit calls show that frames really were skipped. Without this the equality below could
  // hold just because both runs drew everything.
  EXPECT_LT(calls().size(), drawnCalls);
  EXPECT_TRUE(everyThird == everyFrame);
  // Already part of the comparison above, but on a failure this one prints the entries that
  // differ.
  EXPECT_EQ(everyThird.effects, everyFrame.effects);
}

// What the step leaves for the layers (the long and short effects' fades, the
// near clouds' height, the player's last pose) comes out alike whether the
// layers draw on every frame or only on every third: the draws change nothing.
struct StepOutcome {
  float perspectiveFade = 0.0f;
  float highCloudFade = 0.0f;
  int highCloudHeight = 0;
  int highCloudLastOffset = 0;
  int lastRow = 0;
  int lastFrame = 0;
  bool operator==(const StepOutcome&) const = default;
};

class DrawSkippedTest : public Testing::DrawingFixture {
 protected:
  // Unlike the Run above, a skipped frame here does not call the draws at all, so a change made
  // inside a draw would go missing from the result.
  StepOutcome Run(int interval) {
    ScopedGameState fresh;
    Testing::FakeStageDrawContext world;
    world.fields.highCloud = 1;
    world.fields.perspectiveLines = 1;
    auto& player = State().player;
    player.kind = PlayerKind::Third;
    player.record.walking = true;
    for (int frame = 0; frame < 100; ++frame) {
      // Climbs from 0 to 95 in steps of 5 over 20 frames, then rests at 0 for 20 more, so the
      // clouds' height has both a rise and a return to follow.
      const int offsetY = frame % 40 < 20 ? frame % 20 * 5 : 0;
      player.record.walkAnime = frame;
      // Ten frames in the air with a running action timer, then twenty on the ground, so the pose
      // changes several times in a run.
      player.record.moveState = frame % 30 < 10 ? Player::MoveState::Airborne : Player::MoveState::Ground;
      player.record.actionTimer = frame % 30 < 10 ? 3 : 0;
      Draw::AdvanceLongEffects(world);
      Draw::AdvanceShortEffects(world, offsetY);
      Draw::AdvancePlayerPose(world, 0, 0);
      // Comes after the steps, which every frame must get. At interval 7 only frames 0, 7 up to 98
      // are drawn, 15 in all.
      if (frame % interval != 0) continue;
      Draw::MapEffect(world, Draw::MapEffectLayer::Long, 0, 0, 0, offsetY);
      Draw::MapEffect(world, Draw::MapEffectLayer::Short, 0, 0, 0, offsetY);
      Draw::PlayerSprite(world, 0, 0);
    }
    return {world.fields.perspectiveFade, world.fields.highCloudFade, world.fields.highCloudHeight,
            world.fields.highCloudLastOffset, player.record.lastRow, player.record.lastFrame};
  }
};

TEST_F(DrawSkippedTest, LayersDrawnOnEveryThirdFrameOnlyLeaveTheSameState) {
  const StepOutcome everyFrame = Run(1);
  // The steps must have moved something, or the comparisons would only match starting values. The
  // fade is expected to have run all the way to 1.
  EXPECT_GT(everyFrame.highCloudHeight, 0);
  EXPECT_FLOAT_EQ(everyFrame.perspectiveFade, 1.0f);
  EXPECT_TRUE(Run(3) == everyFrame);
  // 7 shares no factor with the cycles of 30 and 40 frames, so the drawn frames fall on changing
  // points of both.
  EXPECT_TRUE(Run(7) == everyFrame);
}

// The background layers' step (the flicker of every pass, boss 11500's
// cross-fade, the special layer's position and its noise rows' random
// shifts) leaves the same state whether the layers draw on every frame, on
// every third or twice a frame; the draws take nothing from the generator.
struct LayerOutcome {
  float flicker = 0.0f;
  float flickerAfterMiddle = 0.0f;
  float crossFade = 0.0f;
  double specialPosition = 0.0;
  std::vector<int> noiseShifts;
  int nextRand = 0;
  bool operator==(const LayerOutcome&) const = default;
};

class LayerDrawSkippedTest : public Testing::DrawingFixture {
 protected:
  // The steps and the draws both go through the layers in this order.
  static constexpr Draw::LayerKind kLayers[] = {Draw::LayerKind::Long, Draw::LayerKind::MiddleLong,
                                                Draw::LayerKind::Middle, Draw::LayerKind::Short};
  // Draws each chosen frame drawsPerFrame times. The steps run once per frame regardless, so
  // neither number may show in the result.
  LayerOutcome Run(int interval, int drawsPerFrame) {
    ScopedGameState fresh;
    System::SeedRand(5);
    Testing::FakeStageDrawContext world;
    world.fields.flicker = 1;
    world.fields.ending = 1;
    world.fields.specialLongLayer = 1;
    world.fields.specialPiece = 1;
    world.fields.longPictureReplaced = 1;
    world.fields.specialSpeed = 7.0;
    world.fields.specialValue = 0.25f;
    world.layers.longLayer = {.picture = 3, .secondPicture = 4, .id = 6, .width = 640};
    world.layers.middleLayer = {.picture = 5, .secondPicture = 8, .id = 302, .width = 640};
    world.layers.shortLayer = {.picture = 9, .id = 303, .width = 640};
    world.pictures.special = 3;
    world.bossAlive = true;
    State().enemy.currentBoss.kind = 11500;
    for (int frame = 0; frame < 120; ++frame) {
      State().stage.drawValues.animationCounter = frame;
      // Reversed in frames 0 to 29, 50 to 79 and 100 to 119, so the slide into the next room
      // happens entirely under reversed gravity.
      State().player.record.reversedGravityF = frame % 50 < 30;
      // Frames 60 to 79 slide into the room on the right.
      world.scrolling = frame >= 60 && frame < 80;
      // The world and the game state each tell of the slide, so the two are set together and
      // cannot contradict each other.
      State().stage.gameMode = world.scrolling ? GameMode::TransitionRight : GameMode::Play;
      for (const Draw::LayerKind kind : kLayers) Draw::AdvanceMapLayer(world, kind);
      // Frame 0 passes this for any interval, even 1000. A run without draws therefore also needs
      // drawsPerFrame at 0.
      if (frame % interval != 0) continue;
      for (int pass = 0; pass < drawsPerFrame; ++pass) {
        for (const Draw::LayerKind kind : kLayers) Draw::MapLayer(world, kind, 0, 0);
      }
    }
    // The generator is asked last: a draw that took a random number would shift this value.
    return {world.fields.flickerValue, world.fields.flickerAfterMiddle, world.fields.crossFade,
            world.fields.specialPosition, world.fields.layerDisplay[0].noiseShifts, System::Rand()};
  }
};

TEST_F(LayerDrawSkippedTest, LayersDrawnOnEveryThirdFrameOrTwiceLeaveTheSameState) {
  const LayerOutcome everyFrame = Run(1, 1);
  // The cross-fade and the noise rows must have come into play, or the runs would agree on
  // untouched values.
  EXPECT_GT(everyFrame.crossFade, 0.0f);
  EXPECT_FALSE(everyFrame.noiseShifts.empty());
  EXPECT_TRUE(Run(3, 1) == everyFrame);
  EXPECT_TRUE(Run(1, 2) == everyFrame);
  // With no draws at all the steps alone must reach the same state, which is the strictest form of
  // the rule.
  const LayerOutcome neverDrawn = Run(1000, 0);
  EXPECT_TRUE(neverDrawn == everyFrame);
}

}  // namespace
}  // namespace YMB
