// Trial stage 96 of the sample game: walking right through its row of
// one-screen rooms meets every background effect code the game handles, three
// a room (the long, middle and short command). A room transition applies the
// codes of the room being entered ("next"), its end applies them again for
// the room in view ("here"); each room then shows what its codes switched.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "app/state/GameState.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"
#include "world/resources/StageResources.h"

namespace YMB {
namespace {

using SimEffectCodesTest = Testing::SimFixture;

constexpr char kEffectCodesButtons[] = "stage96-kind0.txt";
constexpr int kRooms = 26;
constexpr int kRoomWidth = 640;
// Under the rooms the map holds a cell of this boss, so the stage loads its
// resources; code 699 releases them.
constexpr int kBoss = 10300;

// What one room shows once its transition has ended (for the start room,
// once READY has ended), and what the transition into it placed.
struct RoomView {
  bool seen = false;
  StageGimmicks gimmicks;
  int fog = 0;
  LongLayerOffset shift;
  int longPicture = -1;
  int longSecondPicture = -1;
  int middlePicture = -1;
  int shortPicture = -1;
  double playerX = 0.0;
  float musicFade = 1.0f;
  std::size_t bossVoices = 0;
  std::map<int, int> kinds;   // live tasks by kind, the player and the layers aside
  std::map<int, int> placed;  // tasks made on the transition's first frame, by kind
};

std::map<int, int> Kinds(TaskSystem::Impl& world) {
  std::map<int, int> kinds;
  world.forEachTask(
      [&](ITask& task) {
        if (!task.isDead() && !task.isPlayer() && task.c_num != 0) ++kinds[task.c_num];
      },
      nullptr);
  return kinds;
}

std::map<int, int> Made(const std::map<int, int>& before, const std::map<int, int>& after) {
  std::map<int, int> made;
  for (const auto& [kind, count] : after) {
    const auto old = before.find(kind);
    const int more = count - (old == before.end() ? 0 : old->second);
    if (more > 0) made[kind] = more;
  }
  return made;
}

RoomView Look(TaskSystem::Impl& world) {
  RoomView view;
  view.seen = true;
  view.gimmicks = world.stageData().gimmicks;
  view.fog = world.stageData().drawFields.fog;
  const BackgroundLayerRecord& layers = world.backgroundLayers();
  view.shift = layers.longOffset;
  view.longPicture = layers.longLayer.picture;
  view.longSecondPicture = layers.longLayer.secondPicture;
  view.middlePicture = layers.middleLayer.picture;
  view.shortPicture = layers.shortLayer.picture;
  view.playerX = State().player.record.x;
  view.musicFade = State().sound.bgmFadeFactor;
  view.kinds = Kinds(world);
  if (StageResources* resources = world.stageMap().resources())
    view.bossVoices = resources->handles(HandleTable::EnemyVoices, kBoss).size();
  return view;
}

int CountOfKind(const std::map<int, int>& kinds, int kind) {
  const auto found = kinds.find(kind);
  return found == kinds.end() ? 0 : found->second;
}

// Plays the sample file frame by frame; every room as the walk left it.
std::vector<RoomView> WalkThroughTheRooms(const Sim::Options& given, std::string& messages) {
  std::vector<RoomView> rooms(kRooms);
  std::ostringstream err;
  Sim::Session session(given, err);
  messages = err.str();
  if (!session.ok()) return rooms;
  constexpr int kReady = 2;
  constexpr int kRightTransition = 8;
  int room = 0;
  int lastMode = -1;
  std::map<int, int> before;
  std::map<int, int> placed;
  while (!session.inputRanOut() && session.step()) {
    TaskSystem::Impl* world = session.world();
    if (world == nullptr) continue;
    const int mode = ToInt(State().stage.gameMode);
    if (mode == kRightTransition && lastMode != kRightTransition) placed = Made(before, Kinds(*world));
    const bool entered = (lastMode == kReady || lastMode == kRightTransition) && mode != lastMode;
    if (entered) {
      if (lastMode == kRightTransition) ++room;
      if (room < kRooms) {
        rooms[static_cast<std::size_t>(room)] = Look(*world);
        rooms[static_cast<std::size_t>(room)].placed = placed;
      }
    }
    before = Kinds(*world);
    lastMode = mode;
  }
  return rooms;
}

TEST_F(SimEffectCodesTest, EachRoomSwitchesWhatItsCodesSayTheSameAtEveryDrawInterval) {
  // The walk plays the same frames twice and drawing every third frame, to
  // the middle of the last room, untouched, every picture found.
  const Sim::Outcome walked = runRepeated(sampleStage(96, kEffectCodesButtons));
  ASSERT_EQ(walked.exitCode, 0) << err.str();
  EXPECT_EQ(walked.endReason, "input");
  EXPECT_EQ(walked.missingFiles, std::vector<std::string>{});
  EXPECT_EQ(walked.loadErrors, std::vector<std::string>{});
  EXPECT_EQ(walked.life, 28);
  ASSERT_FALSE(walked.digests.empty());
  int lastX = 0;
  std::istringstream(walked.digests.back()) >> lastX >> lastX >> lastX;
  EXPECT_EQ(lastX / kRoomWidth, kRooms - 1);

  std::string messages;
  const std::vector<RoomView> rooms = WalkThroughTheRooms(sampleStage(96, kEffectCodesButtons), messages);
  for (int room = 0; room < kRooms; ++room) ASSERT_TRUE(rooms[static_cast<std::size_t>(room)].seen) << room << messages;

  const auto at = [&](int room) -> const RoomView& { return rooms[static_cast<std::size_t>(room)]; };
  const auto g = [&](int room) -> const StageGimmicks& { return at(room).gimmicks; };

  // 0, at READY: 202 the snow (mode 2: 60 + 30 + 15 + 5 flakes); 360 stands
  // the player at screen x 64; 1 on graphic 340 lights code 1's two candles.
  EXPECT_EQ(g(0).fields.snow, 2);
  EXPECT_EQ(CountOfKind(at(0).kinds, 107), 110);
  EXPECT_EQ(at(0).playerX, 64.0);
  EXPECT_TRUE(g(0).fixedSets.candles);
  EXPECT_EQ(CountOfKind(at(0).kinds, 5070), 2);
  // 1: 96 places its fourteen stars in the room being entered; 600 fog here
  // and in the next room; 101 sparks.
  EXPECT_EQ(at(1).placed, (std::map<int, int>{{6310, 8}, {6311, 3}, {6312, 3}}));
  EXPECT_EQ(at(1).fog, 1);
  EXPECT_TRUE(g(1).layers.fogNext);
  EXPECT_EQ(g(1).sparks.level, 1);
  EXPECT_TRUE(g(1).sparks.room.here);
  // 2: 97's nine lights; 601 fog in this room only; 103 brighter sparks, and
  // the transition fired its spark (kind 104).
  EXPECT_EQ(at(2).placed, (std::map<int, int>{{104, 1}, {6300, 3}, {6301, 4}, {6302, 2}}));
  EXPECT_EQ(at(2).fog, 1);
  EXPECT_FALSE(g(2).layers.fogNext);
  EXPECT_EQ(g(2).sparks.level, 2);
  EXPECT_FALSE(g(2).sparks.room.here);
  // 3: 98's nine stars; 602 no fog; 104 no sparks.
  EXPECT_EQ(CountOfKind(at(3).placed, 6310) + CountOfKind(at(3).placed, 6311) + CountOfKind(at(3).placed, 6312), 9);
  EXPECT_EQ(CountOfKind(at(3).placed, 104), 1);
  EXPECT_EQ(at(3).fog, 0);
  EXPECT_EQ(g(3).sparks.level, 0);
  // 4: 99's seven lights and the middle-long layer; 105 sparks; 199.
  EXPECT_EQ(at(4).placed, (std::map<int, int>{{6300, 3}, {6301, 2}, {6302, 2}}));
  EXPECT_TRUE(g(4).layers.middleLong.here);
  EXPECT_EQ(g(4).sparks.level, 2);
  EXPECT_EQ(g(4).levels.code199, 0.0f);
  // 5: 800 shifts the long layer by 16; 610's five flames; 102 the fire's mode 5.
  EXPECT_TRUE(at(5).shift.inUse);
  EXPECT_EQ(at(5).shift.current, 16);
  EXPECT_TRUE(g(5).layers.longShifted.here);
  EXPECT_EQ(CountOfKind(at(5).placed, 5080), 5);
  EXPECT_EQ(g(5).fire.modeHere, 5);
  // 6: 801 the shift 0; 611's six flames; 200 ends the snow.
  EXPECT_EQ(at(6).shift.current, 0);
  EXPECT_EQ(CountOfKind(at(6).placed, 5080), 6);
  EXPECT_EQ(g(6).fields.snow, 0);
  // 7: a room reset (the shift off, the middle-long layer gone); 804's five
  // torches; 806 the blaze.
  EXPECT_FALSE(at(7).shift.inUse);
  EXPECT_FALSE(g(7).layers.middleLong.here);
  EXPECT_EQ(CountOfKind(at(7).placed, 5020), 5);
  EXPECT_TRUE(g(7).fire.blaze.here);
  // 8: a room reset ends the blaze; 805's five torches; 660 nothing.
  EXPECT_FALSE(g(8).fire.blaze.here);
  EXPECT_EQ(CountOfKind(at(8).placed, 5020), 5);
  // 9: 100 lights the fire; 393 and 396 the sky.
  EXPECT_TRUE(g(9).fire.burning.here);
  EXPECT_TRUE(g(9).fire.lit);
  EXPECT_FALSE(g(9).sky.flagA);
  EXPECT_TRUE(g(9).sky.flagB);
  EXPECT_EQ(g(9).sky.value, 0);
  EXPECT_TRUE(g(9).sky.code396On);
  // 10: 140 burns with its own far and near pictures; 394; 397 the bats.
  EXPECT_TRUE(g(10).fire.burning.here);
  EXPECT_NE(at(10).longPicture, at(9).longPicture);
  EXPECT_NE(at(10).shortPicture, at(9).shortPicture);
  EXPECT_TRUE(g(10).sky.flagA);
  EXPECT_EQ(g(10).sky.value, 1);
  EXPECT_EQ(g(10).fields.kind109, 1);
  EXPECT_GT(CountOfKind(at(10).placed, 109), 0);
  // 11: 300 the blaze; 395; 398.
  EXPECT_TRUE(g(11).fire.blaze.here);
  EXPECT_EQ(g(11).sky.value, -1);
  EXPECT_TRUE(g(11).sky.code398.here);
  EXPECT_EQ(at(11).longPicture, at(10).longPicture);
  // 12: 301 the blaze rising; 399 excludes 398; 400.
  EXPECT_TRUE(g(12).fire.blazeRising.here);
  EXPECT_TRUE(g(12).sky.code399.here);
  EXPECT_FALSE(g(12).sky.code398.here);
  EXPECT_TRUE(g(12).scrolls.mirrorStill.here);
  // 13: 650 the rain; 401 excludes 400; 297 clears the kind-110 field.
  EXPECT_TRUE(g(13).rain.on);
  EXPECT_TRUE(g(13).rain.here);
  EXPECT_TRUE(g(13).scrolls.mirrorMoving.here);
  EXPECT_FALSE(g(13).scrolls.mirrorStill.here);
  EXPECT_EQ(g(13).fields.kind110, 0);
  // 14: 651 takes the rain from this room; 298 the ghosts (mode 2).
  EXPECT_FALSE(g(14).rain.here);
  EXPECT_EQ(g(14).fields.kind110, 2);
  // 15: 652 rain again, with its own far picture; 299 leaves the field be;
  // 599 the middle-long layer.
  EXPECT_TRUE(g(15).rain.here);
  EXPECT_NE(at(15).longPicture, at(14).longPicture);
  EXPECT_EQ(g(15).fields.kind110, 2);
  EXPECT_TRUE(g(15).layers.middleLong.here);
  // 16: 700 rain and the shift 64; 160 faded the music out on the way in;
  // 500 the slide anchored a screen to the left.
  EXPECT_TRUE(at(16).shift.inUse);
  EXPECT_EQ(at(16).shift.current, 64);
  EXPECT_TRUE(g(16).sky.flagA);
  EXPECT_LT(at(16).musicFade, 0.001f);
  EXPECT_TRUE(g(16).slide.on);
  EXPECT_EQ(g(16).slide.state, 0);
  EXPECT_EQ(g(16).slide.anchorX, -15 * kRoomWidth - kRoomWidth);
  // 17: 701 eases the rain, the shift off; 260 a second far picture; 501
  // anchors the slide four screens to the right.
  EXPECT_TRUE(g(17).rain.eased);
  EXPECT_FALSE(at(17).shift.inUse);
  EXPECT_NE(at(17).longSecondPicture, at(16).longSecondPicture);
  EXPECT_EQ(g(17).slide.anchorX, -16 * kRoomWidth + 4 * kRoomWidth);
  // 18: 702 rain again, the shift on at 0; 460 the middle-long layer; 502
  // stops the slide and runs the cloud band.
  EXPECT_TRUE(g(18).rain.here);
  EXPECT_FALSE(g(18).rain.eased);
  EXPECT_TRUE(at(18).shift.inUse);
  EXPECT_EQ(at(18).shift.current, 0);
  EXPECT_TRUE(g(18).layers.middleLong.here);
  EXPECT_EQ(g(18).slide.state, 2);
  EXPECT_FALSE(g(18).slide.on);
  EXPECT_TRUE(g(18).scrolls.cloudBand);
  // 19: 704 takes the rain from the room and keeps the shift; 540 another
  // second far picture; 699 releases the boss's resources.
  EXPECT_FALSE(g(19).rain.here);
  EXPECT_TRUE(at(19).shift.inUse);
  EXPECT_NE(at(19).longSecondPicture, at(18).longSecondPicture);
  EXPECT_GT(at(18).bossVoices, 0u);
  EXPECT_EQ(at(19).bossVoices, 0u);
  // 20: 703 the rain stays away and the shift goes; 560 its far and middle
  // pictures; 201 snow again (mode 1).
  EXPECT_FALSE(g(20).rain.here);
  EXPECT_FALSE(at(20).shift.inUse);
  EXPECT_NE(at(20).longPicture, at(19).longPicture);
  EXPECT_NE(at(20).middlePicture, at(19).middlePicture);
  EXPECT_EQ(g(20).fields.snow, 1);
  EXPECT_EQ(CountOfKind(at(20).kinds, 107), 110);
  // 21: 705 light rain; 640 its far picture; 760.
  EXPECT_TRUE(g(21).rain.here);
  EXPECT_NE(at(21).longPicture, at(20).longPicture);
  EXPECT_EQ(g(21).levels.code760, 1.0f);
  // 22: 802 the shift 128, anchored a screen back on the way in; 851 drops
  // the anchor; 940 its far picture.
  EXPECT_EQ(at(22).shift.current, 128);
  EXPECT_FALSE(g(22).layers.longAnchored);
  EXPECT_EQ(g(22).layers.longAnchorX, -640);
  EXPECT_NE(at(22).longPicture, at(21).longPicture);
  // 23: 803 the shift 256; 852 another far picture, anchored at 362 with its
  // fade started again.
  EXPECT_TRUE(at(23).shift.inUse);
  EXPECT_EQ(at(23).shift.current, 256);
  EXPECT_TRUE(g(23).layers.longAnchored);
  EXPECT_EQ(g(23).layers.longAnchorX, 362);
  EXPECT_EQ(g(23).layers.longFade, 0.0f);
  EXPECT_NE(at(23).longPicture, at(22).longPicture);
  // 24: a room reset takes the shift off; 840 its own far picture and the
  // shift 0, anchored at 362; 901 the time limit.
  EXPECT_TRUE(at(24).shift.inUse);
  EXPECT_EQ(at(24).shift.current, 0);
  EXPECT_TRUE(g(24).layers.longAnchored);
  EXPECT_EQ(g(24).layers.longAnchorX, 362);
  EXPECT_NE(at(24).longPicture, at(23).longPicture);
  EXPECT_TRUE(g(24).timeLimit.on);
  EXPECT_EQ(g(24).timeLimit.count, 300);
  EXPECT_FALSE(g(24).fire.burning.here);
  // 25: a room reset stops the time limit, which counted down in room 24.
  EXPECT_FALSE(g(25).timeLimit.on);
  EXPECT_LT(g(25).timeLimit.count, 300);
}

}  // namespace
}  // namespace YMB
