// The replay scene over a folder of recordings: choosing where a playback
// starts, the start itself, coming back, and saving a recorded game.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "SceneDriver.h"
#include "app/replay/ReplayFiles.h"
#include "app/replay/ReplayHeader.h"
#include "app/replay/ReplayMessages.h"
#include "app/replay/ReplayStartStage.h"
#include "app/replay/ReplayState.h"
#include "app/state/Progress.h"
#include "scene/StageJump.h"
#include "scene/replay/ReplayScene.h"
#include "support/TestWorkingFolder.h"

namespace YMB {
namespace {

// Long enough for the fade into the playback, which reads frames.
constexpr int kRecordedFrames = 400;

// A header with three stage records, although stageCount says 2: the field holds the index of the
// last record. The stages start at frames 0, 50 and 90 with seeds 1000, 1700 and 2400, and each
// carries the same progress, from which the start of a playback is worked out.
Replay::Header ThreeStages(int progress) {
  Replay::Header header;
  header.versionCode = 10400;
  header.frames = kRecordedFrames;
  header.name = {'T', 'H', 'R', 'E', 'E', ' ', ' ', ' '};
  header.date = 201212290;
  header.stageCount = 2;
  header.playerKind = 0;
  const int starts[] = {0, 50, 90};
  for (int stage = 0; stage < 3; ++stage) {
    Replay::StageRecord& record = header.stages[static_cast<std::size_t>(stage)];
    record.frameIndex = starts[stage];
    record.seed = 1000u + 700u * static_cast<unsigned>(stage);
    record.progress = progress;
    record.lives = 3;
  }
  return header;
}

// The plain form of a recording: the encoded header, then one record of 12 bytes per frame. The
// tests that check the file position rely on this layout.
std::string FileBytes(const Replay::Header& header) {
  const Replay::HeaderBytes bytes = Replay::EncodeHeader(header);
  std::string file(bytes.begin(), bytes.end());
  for (int frame = 0; frame < header.frames; ++frame) {
    const auto record = Replay::EncodeFrame({static_cast<std::uint32_t>(frame), static_cast<std::uint32_t>(16 * frame), 60.0f});
    file.append(record.begin(), record.end());
  }
  return file;
}

// Packs the bytes with zlib, the form in which the slot files are stored. compressBound gives the
// room for the worst case, compress sets size to the length really used, and the rest is cut off.
std::string Deflated(const std::string& bytes) {
  std::vector<Bytef> out(compressBound(bytes.size()));
  uLongf size = out.size();
  compress(out.data(), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
  return std::string(out.begin(), out.begin() + static_cast<long>(size));
}

class ReplaySceneTest : public Testing::SceneDriver {
 protected:
  ReplaySceneTest() {
    State().replay.mode = Replay::kNone;
    State().replay.currentPage = 0;
    State().replay.currentRow = 0;
    State().replay.keptPlayerKind.reset();
  }
  // The body runs before the members are destroyed, so the replay file is closed before the
  // working folder goes away.
  ~ReplaySceneTest() override { Replay::CloseFile(); }

  void writeSlot(int slotIndex, const Replay::Header& header) { folder.write(Replay::SlotPath(slotIndex), Deflated(FileBytes(header))); }
  ReplayScene::Impl& replay() { return topAs<ReplayScene::Impl>(); }
  void push(int button) {
    // The button is scripted for the coming frame; the second frame lets the scene settle before
    // the test looks at it.
    pushAt(button, scriptFrame);
    run(2);
  }
  // The list, then the stage window of the first row.
  void openWindow() {
    // Slot 0 has to be written before this, as the list is read from the folder and its first row
    // is chosen.
    start(SceneId::ReplayScene);
    run(2);
    push(Input::kOk);
    ASSERT_EQ(replay().state, ReplayScene::Impl::kStageWindow);
  }

  Testing::TestWorkingFolder folder{"replay_scene"};
};

TEST_F(ReplaySceneTest, TheStageWindowStopsAtTheLastRecord) {
  writeSlot(0, ThreeStages(0));
  openWindow();
  push(Input::kRight);
  // Right moves further than Down, which goes one row at a time: from 0 it lands on 2 at once, and
  // it is held at the last record.
  EXPECT_EQ(replay().startIndex, 2);
  push(Input::kDown);
  EXPECT_EQ(replay().startIndex, 2);
  push(Input::kLeft);
  EXPECT_EQ(replay().startIndex, 0);
}

// Where the window draws the chosen stage's row of the stage times: the
// screen y of the times' row 28 * index, from the last draw of that picture.
int ChosenRowY(const RecordingKit& kit, int startIndex) {
  const auto draws = kit.callsStartingWith({"KitDrawImagePart(115, "});
  if (draws.empty()) return -1;
  int x = 0, y = 0, left = 0, top = 0;
  // The arguments are the screen position, then the source position. A picture drawn at y 201 from
  // source row 140 has stage 6's row, 168 pixels down, at 201 + 168 - 140 = 229.
  std::sscanf(draws.back().c_str(), "KitDrawImagePart(%d, %d, %d, %d", &x, &y, &left, &top);
  return y + 28 * startIndex - top;
}

TEST_F(ReplaySceneTest, TheChosenStageStandsOnTheShadesClearBandAtEveryIndex) {
  // Seven records, so that the first rows' window starts above the times.
  Replay::Header header = ThreeStages(0);
  // Again the last index: records 0 to 6, the added ones being copies of record 2.
  header.stageCount = 6;
  for (int stage = 3; stage <= 6; ++stage) header.stages[static_cast<std::size_t>(stage)] = header.stages[2];
  writeSlot(0, header);
  openWindow();
  for (int index = 0; index <= 6; ++index) {
    if (index > 0) push(Input::kDown);
    ASSERT_EQ(replay().startIndex, index);
    run(40);  // the window stands and its scroll has arrived
    // Only the one frame that follows is measured, not those in which the window was still
    // scrolling.
    kit.clearCalls();
    run(1);
    // The same y for every index: the times scroll while the chosen row stays in place.
    EXPECT_EQ(ChosenRowY(kit, index), 229) << "stage index " << index;
  }
}

// A game that cleared one stage and lost the next holds two stage records
// (the second taken as the clear screen went on): the window lists both,
// counted from the select's first choice.
TEST_F(ReplaySceneTest, TheWindowListsEveryStageTheGameStarted) {
  Replay::Header header = ThreeStages(0);
  header.stageCount = 1;
  writeSlot(0, header);
  // Cleared before the window opens, as the rows are written once at that point and not again in
  // every frame.
  kit.clearCalls();
  openWindow();
  EXPECT_EQ(countCalls("KitDrawText(5, 5, \"Stage 1   00'00'00\""), 1);
  EXPECT_EQ(countCalls("KitDrawText(5, 33, \"Stage 2   00'00'70\""), 1);
  // Rows are 28 pixels apart, so a third one would stand at 5 + 2 * 28 = 61.
  EXPECT_EQ(countCalls("KitDrawText(5, 61, "), 0);
}

TEST_F(ReplaySceneTest, ADamagedReplayIsToldWhenChosen) {
  writeSlot(0, ThreeStages(0));
  // No zlib stream, so unpacking fails. The slot keeps its row in the list all the same, and the
  // damage is reported on choosing it.
  folder.write(Replay::SlotPath(1), "not a replay at all");
  start(SceneId::ReplayScene);
  run(2);
  push(Input::kDown);
  ASSERT_EQ(replay().cursor, 1);
  // Emptied first, so that the warning checked below must come from this push.
  State().shell.warning = {};
  push(Input::kOk);
  EXPECT_EQ(replay().state, ReplayScene::Impl::kList);
  EXPECT_GT(State().shell.warning.frames, 0);
  EXPECT_EQ(State().shell.warning.text, Replay::Messages::kInflateFailed);
}

TEST_F(ReplaySceneTest, ThePageCounterNamesThePageAndTheLastPage) {
  // Fifteen slots and five user files: two pages, counted from 0.
  for (int slot = 0; slot < Replay::kSlotCount; ++slot) writeSlot(slot, ThreeStages(0));
  for (const char* name : {"a", "b", "c", "d", "e"})
    folder.write(std::string(Replay::kFolder) + "/" + name + ".rpy", Deflated(FileBytes(ThreeStages(0))));
  kit.clearCalls();
  start(SceneId::ReplayScene);
  run(2);
  EXPECT_EQ(countCalls("KitDrawText(500, 440, \"0 / 1\""), 1);
  // Cancel does not leave the scene at once: it first goes to the last page, where the way back
  // is.
  push(Input::kCancel);  // the back field of the last page
  EXPECT_EQ(State().replay.currentPage, 1);
  EXPECT_GE(countCalls("KitDrawText(500, 440, \"1 / 1\""), 1);
}

TEST_F(ReplaySceneTest, AStartSeeksToItsStageSeedsTheGeneratorsAndGoesToTheSelect) {
  writeSlot(0, ThreeStages(0));
  openWindow();
  push(Input::kDown);
  push(Input::kDown);
  kit.clearCalls();
  // Scripted without push(), whose two frames would already run into the scene change that
  // runUntilChange has to see.
  pushAt(Input::kOk, scriptFrame);
  EXPECT_GT(runUntilChange(4), 0);
  EXPECT_EQ(topId(), SceneId::SelectScene);
  ASSERT_NE(State().replay.file, nullptr);
  // The fade into the stage select already plays frames from the stage's own.
  EXPECT_GE(State().replay.frameCounter, 90);
  // The file must stand at the frame the counter names. At frame 90 that is 12 * 90 = 1080 bytes
  // behind the header, and each frame played moves both on.
  EXPECT_EQ(std::ftell(State().replay.file.get()),
            static_cast<long>(Replay::kHeaderSize + 12 * static_cast<std::size_t>(State().replay.frameCounter)));
  // The seed comes from the chosen record, 1000 + 700 * 2, not from the first one.
  EXPECT_EQ(countCalls("KitSeedRandom(2400)"), 1);
  EXPECT_EQ(State().replay.mode, Replay::kPlayback);
  EXPECT_EQ(State().replay.stageCount, 2);
  EXPECT_EQ(player().lives, 3);
}

TEST_F(ReplaySceneTest, AFlagBRecordingFromItsFirstStageStartsAtTheOpening) {
  writeSlot(0, ThreeStages(Progress::kFlagBBit));
  openWindow();
  pushAt(Input::kOk, scriptFrame);
  EXPECT_GT(runUntilChange(4), 0);
  EXPECT_EQ(topId(), SceneId::OpeningScene);
  // The position is exactly the end of the header: unlike the way to the stage select, no frame
  // has been played yet when the opening begins.
  EXPECT_EQ(std::ftell(State().replay.file.get()), static_cast<long>(Replay::kHeaderSize));
}

TEST_F(ReplaySceneTest, APlaybackFromTheFirstRecordOpensWhereTheGameBegan) {
  struct Case {
    const char* began;
    int progress;
    SceneId first;
    int stage;  // -1: left as it was
  };
  // The progress word in the first record decides the scene. Where it also carries a stage, that
  // number has to arrive in the stage state.
  for (const Case& c : {Case{"select", 0, SceneId::SelectScene, -1},
                        Case{"opening stage", Progress::kFlagBBit, SceneId::OpeningScene, -1},
                        Case{"jump to 11", StageJump::WithStage(0, 11), SceneId::SelectScene, 11},
                        Case{"jump to 14", StageJump::WithStage(0, 14), SceneId::ZerlaStartScene, 14},
                        Case{"jump to 16", StageJump::WithStage(0, 16), SceneId::MapScene, 16},
                        Case{"inside stage 3", Replay::WithStartStage(0, 3, true), SceneId::MainScene, 3},
                        Case{"inside stage 12", Replay::WithStartStage(0x7ff, 12, true), SceneId::MainScene, 12}}) {
    State().replay.mode = Replay::kNone;
    writeSlot(0, ThreeStages(c.progress));
    openWindow();
    // A value no case uses, set after the window is open, so that a start which leaves the number
    // alone can be told from one which sets it.
    State().stage.number = 99;
    pushAt(Input::kOk, scriptFrame);
    EXPECT_GT(runUntilChange(4), 0) << c.began;
    EXPECT_EQ(topId(), c.first) << c.began;
    EXPECT_EQ(State().stage.number, c.stage < 0 ? 99 : c.stage) << c.began;
    EXPECT_EQ(State().replay.mode, Replay::kPlayback) << c.began;
    // Each case needs an empty stack and a closed file, as the next one writes slot 0 again and
    // opens a new list.
    master.popAll();
    Replay::CloseFile();
  }
}

TEST_F(ReplaySceneTest, StartValuesTenToTwelveAreRefused) {
  // Four stages further for the later part, five weapons owned: stage 10.
  writeSlot(0, ThreeStages(Progress::kFlagCBit | 0x1f));
  openWindow();
  const int jump = State().sound.jumpSound;
  // The sound may have been played before, so only the increase is checked.
  const int before = plays(jump);
  push(Input::kOk);
  EXPECT_EQ(replay().state, ReplayScene::Impl::kStageWindow);
  EXPECT_EQ(plays(jump), before + 1);
}

TEST_F(ReplaySceneTest, AStageFramePastTheRecordingWarnsAndStays) {
  Replay::Header header = ThreeStages(0);
  // Frame 440 of a recording with 400 frames: there is nothing to seek to.
  header.stages[2].frameIndex = kRecordedFrames + 40;
  writeSlot(0, header);
  openWindow();
  push(Input::kRight);
  push(Input::kOk);
  EXPECT_EQ(topId(), SceneId::ReplayScene);
  EXPECT_EQ(replay().state, ReplayScene::Impl::kList);
  EXPECT_EQ(State().replay.mode, Replay::kNone);
  // The refused start has to undo itself: no file left open and no playback mode that later frames
  // would act on.
  EXPECT_EQ(State().replay.file, nullptr);
  EXPECT_GT(State().shell.warning.frames, 0);
}

TEST_F(ReplaySceneTest, BackFromAPlaybackKeepsThePageAndRow) {
  writeSlot(0, ThreeStages(0));
  writeSlot(1, ThreeStages(0));
  // The mode marks the return from a playback. The scene then takes over the kept row and player
  // kind and sets the mode back to kNone.
  State().replay.mode = Replay::kPlaybackEnded;
  State().replay.currentRow = 1;
  State().replay.keptPlayerKind = PlayerKind::Third;
  start(SceneId::ReplayScene);
  EXPECT_EQ(replay().cursor, 1);
  EXPECT_EQ(State().replay.mode, Replay::kNone);
  EXPECT_EQ(player().kind, PlayerKind::Third);
}

class ReplaySaveTest : public ReplaySceneTest {
 protected:
  ReplaySaveTest() {
    // Runs after the base constructor, which set kNone. Recording mode on entry is what makes the
    // scene offer saving.
    State().replay.mode = Replay::kRecording;
    Replay::Header header = ThreeStages(0);
    // The cache file holds the plain bytes; unlike the slot files it is not deflated.
    folder.write(Replay::kCacheFile, FileBytes(header));
    State().replay.header = header;
    State().replay.frameCounter = kRecordedFrames;
    State().replay.stageCount = 2;
  }
  std::string slotName(int slotIndex) {
    // Reads the listing anew from the folder, so the name returned is the one really saved. The
    // shared listing is changed by it too, which the date check after the first call relies on.
    Replay::LoadListing(-2, -1);
    return State().replay.listing[static_cast<std::size_t>(slotIndex)].name.data();
  }
};

TEST_F(ReplaySaveTest, AnEmptySlotGoesStraightToTheNameAndSaves) {
  start(SceneId::ReplayScene);
  run(2);
  push(Input::kOk);
  EXPECT_EQ(replay().state, ReplayScene::Impl::kNameEntry);
  EXPECT_EQ(State().replay.header.date, 201212290);
  push(Input::kOk);  // "A"
  push(Input::kRight);
  push(Input::kOk);  // "B"
  // The first Start only moves the cursor to the done field, the second one there saves.
  push(Input::kStart);
  EXPECT_EQ(replay().characterCursor, ReplayNames::kDoneFirst);
  push(Input::kStart);
  // The name is filled up to 8 characters with blanks, and nothing is left of the THREE in the
  // recorded header.
  EXPECT_EQ(slotName(0), "AB      ");
  EXPECT_EQ(State().replay.listing[0].date, 201212290);
  EXPECT_EQ(replay().state, ReplayScene::Impl::kList);
}

TEST_F(ReplaySaveTest, AnOccupiedSlotAsksFirstWithNoChosen) {
  writeSlot(0, ThreeStages(0));
  start(SceneId::ReplayScene);
  run(2);
  push(Input::kOk);
  EXPECT_EQ(replay().state, ReplayScene::Impl::kOverwrite);
  // Choice 1 is No, so a repeated OK goes back to the list and leaves the slot as it is. Left
  // moves to Yes.
  EXPECT_EQ(replay().choice, 1);
  push(Input::kOk);
  EXPECT_EQ(replay().state, ReplayScene::Impl::kList);
  push(Input::kOk);
  push(Input::kLeft);
  push(Input::kOk);
  EXPECT_EQ(replay().state, ReplayScene::Impl::kNameEntry);
  EXPECT_EQ(std::string(State().replay.header.name.begin(), State().replay.header.name.end()), "THREE   ");
}

TEST(ReplayNamesTest, MovesSkipTheUnusedPositions) {
  using namespace ReplayNames;
  struct Case {
    int (*move)(int);
    int from, to;
  };
  // The rows hold 21 positions and wrap at every edge: left of 0 is 20, up from 0 is 63. Down from
  // 52 would be 73, an unused position, so the move goes on to the top row: 73 + 21 wraps to 10.
  for (const Case& c : {Case{MoveLeft, 0, 20}, Case{MoveLeft, 77, 72}, Case{MoveLeft, 81, 79}, Case{MoveLeft, 63, 83},
                        Case{MoveRight, 72, 78}, Case{MoveRight, 20, 0}, Case{MoveRight, 83, 63}, Case{MoveRight, 79, 80},
                        Case{MoveUp, 0, 63}, Case{MoveUp, 52, 31}, Case{MoveDown, 52, 10}, Case{MoveDown, 63, 0}}) {
    EXPECT_EQ(c.move(c.from), c.to) << c.from;
  }
  // Every position is tried with every move, even the unused 73 to 76, so no start can lead
  // outside the grid or onto them.
  for (int c = 0; c < kGridSize; ++c)
    for (int (*move)(int) : {MoveLeft, MoveRight, MoveUp, MoveDown}) {
      const int to = move(c);
      EXPECT_TRUE(to >= 0 && to < kGridSize && (to < 73 || to > 76)) << c << " -> " << to;
    }
  EXPECT_EQ(CharacterAt(0), 'A');
  EXPECT_EQ(CharacterAt(28), 'a');
  EXPECT_EQ(CharacterAt(62), '?');
  // The last character before the unused positions.
  EXPECT_EQ(CharacterAt(72), '9');
  EXPECT_EQ(CharacterAt(26), ' ');
}

}  // namespace
}  // namespace YMB
