/*
 * Records made-up sessions frame by frame, saves them, and plays them back or lists them, using
 * real files in a scoped data folder. Recording writes to replay.cache, saving compresses that
 * cache into a slot file, and loading inflates a slot back into the cache for playback. Mode, open
 * file, frame counter and header live in the shared state, so the fixture resets them before each
 * test. Playback needs the stage starts at the same frames as in the recording, because the random
 * generators are set there. The later tests feed damaged files and failing disks and check the
 * warnings.
 */
#include "app/replay/ReplayRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "../DrawingFixture.h"
#include "../ModalScene.h"
#include "../ScopedDataFolder.h"
#include "app/input/InputButtons.h"
#include "app/draw/OnScreenMessages.h"
#include "app/Random.h"
#include "app/replay/ReplayFiles.h"
#include "app/replay/ReplayMessages.h"
#include "app/replay/ReplayPlayback.h"
#include "app/replay/ReplayState.h"
#include "app/Settings.h"
#include "app/state/GameState.h"

namespace YMB {
namespace {

namespace fs = std::filesystem;
using Testing::ModalScene;
using Testing::ScopedDataFolder;

// A file that cannot be opened gives an empty vector, so the size checks in the tests catch it.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& packed) {
  // The output is limited to 1 MiB. Larger or damaged data gives an empty result instead of a
  // partial one.
  std::vector<std::uint8_t> out(1 << 20);
  uLongf size = out.size();
  if (uncompress(out.data(), &size, packed.data(), packed.size()) != Z_OK) return {};
  out.resize(size);
  return out;
}

std::string Deflate(const std::vector<std::uint8_t>& bytes) {
  // zlib's bound covers data that does not shrink, so the output always has room.
  std::vector<std::uint8_t> out(compressBound(bytes.size()));
  uLongf size = out.size();
  compress(out.data(), &size, bytes.data(), bytes.size());
  return std::string(out.begin(), out.begin() + static_cast<long>(size));
}

std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::int32_t value;
  // Copying the bytes allows offsets that are not aligned for an int. The value is read in the
  // machine's byte order.
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

class ReplayTest : public Testing::DrawingFixture {
 protected:
  ReplayTest() {
    // Closes whatever an earlier test left open before the mode and counters are reset.
    Replay::CloseFile();
    State().replay.mode = Replay::kNone;
    State().replay.activeFlag = 0;
    State().replay.frameCounter = 0;
    State().replay.stageCount = 0;
    State().replay.header = Replay::Header{};
    State().replay.currentPage = 0;
    State().replay.timeDisplay = 1;
    State().input.buttons.fill(Input::KEY_FREE);
    State().player.stageStartMark = false;
    State().shell.warning = System::OnScreenText{};
    State().shell.settings = System::Settings{};
    kit.setTimeMs(5000);
  }
  // The destructor body runs before the members are destroyed, so the file is closed while the
  // data folder still exists.
  ~ReplayTest() override { Replay::CloseFile(); }

  // One frame of the input layer's replay hooks.
  int Frame() {
    // The stage start comes before the frame is recorded or read, since it stores or restores the
    // random seeds that the frame's draws depend on.
    if (State().player.stageStartMark) Replay::BeginStage(scene);
    if (State().replay.mode == Replay::kRecording) return Replay::RecordFrame();
    // A -1 here means the playback was stopped by a key, and the frame is then not read.
    if (Replay::HandleReplayKeys(scene) == -1) return -1;
    return Replay::ReadFrame(scene);
  }

  // Records the given number of frames with changing buttons.
  void Record(int frames) {
    Replay::StartRecording();
    for (int f = 0; f < frames; ++f) {
      State().input.buttons.fill(Input::KEY_FREE);
      // Walks through the twelve buttons and the three states other than free: frame 0 sets button
      // 0 to 1, frame 13 sets button 1 to 2.
      State().input.buttons[static_cast<std::size_t>(f % 12)] = 1 + f % 3;
      Frame();
      kit.advanceTimeMs(16);
    }
  }

  ScopedDataFolder folder;
  ModalScene scene{kit};
};

TEST_F(ReplayTest, TheCacheHoldsTheHeaderAndTwelveBytesPerFrame) {
  Replay::StartRecording();
  // The stage data goes into the record with this index, so the checks below read stage 1 and not
  // stage 0.
  State().replay.stageCount = 1;
  State().player.stageStartMark = true;
  State().player.lives = 7;
  scene.progress = 0x1234;
  for (int f = 0; f < 5; ++f) Frame();
  State().replay.header.name = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
  ASSERT_EQ(Replay::SaveReplay(scene, 0), 0);
  const auto cache = ReadAll("replay.cache");
  ASSERT_EQ(cache.size(), Replay::kHeaderSize + 5 * Replay::kFrameRecordSize);
  EXPECT_EQ(Int32At(cache, 0), 10400);  // the game's version, 1.04a
  EXPECT_EQ(Int32At(cache, 4), 5);
  // The stage count is at byte 28. The stage records start at byte 36 and take 108 bytes each, so
  // the progress of stage 1 is at 36 + 108 + 8 = 152 and its lives at 244.
  EXPECT_EQ(Int32At(cache, 28), 1);
  EXPECT_EQ(Int32At(cache, 36 + 108 * 1 + 8), 0x1234);
  EXPECT_EQ(Int32At(cache, 36 + 108 * 1 + 100), 7);
  EXPECT_FALSE(State().player.stageStartMark);
  // Saving also keeps the name in the settings.
  EXPECT_EQ(State().shell.settings.replayName, "ABCDEFGH");
  // The constructor does not reset the lives, so the test puts them back itself.
  State().player.lives = 2;
}

TEST_F(ReplayTest, LeftHeldWithShotPushedRecordsTheWord1027) {
  Replay::StartRecording();
  State().input.buttons[Input::kLeft] = Input::KEY_HOLD;
  State().input.buttons[Input::kShot] = Input::KEY_PUSH;
  Frame();
  // Closing writes out the buffered bytes; the file is read directly afterwards.
  Replay::CloseFile();
  const auto cache = ReadAll("replay.cache");
  ASSERT_EQ(cache.size(), Replay::kHeaderSize + 12);
  // 1027 is 1024 + 3, so the states of both buttons share the first word of the frame record.
  EXPECT_EQ(Int32At(cache, Replay::kHeaderSize), 1027);
}

TEST_F(ReplayTest, ASavedSlotInflatesToTheCacheByteForByte) {
  Record(40);
  ASSERT_EQ(Replay::SaveReplay(scene, 0), 0);
  ASSERT_TRUE(fs::exists("replay/ymb001.rpy"));
  // Index 0 is slot 1, hence ymb001. The file is the whole cache, header included, as a single
  // zlib stream.
  EXPECT_EQ(Inflate(ReadAll("replay/ymb001.rpy")), ReadAll("replay.cache"));
}

TEST_F(ReplayTest, PlayingBackReproducesButtonsAndRandomDraws) {
  constexpr int kFrames = 90;
  std::vector<std::array<int, 12>> buttons;
  std::vector<std::pair<int, int>> draws;
  Replay::StartRecording();
  for (int f = 0; f < kFrames; ++f) {
    // Frame 50 starts a second stage, so the test also covers setting the generators again in the
    // middle of a replay.
    if (f == 0 || f == 50) {  // stage starts
      State().player.stageStartMark = true;
      State().replay.stageCount = f == 0 ? 0 : 1;
    }
    State().input.buttons.fill(Input::KEY_FREE);
    // 7 and 12 have no common factor, so the steps of 7 reach all twelve buttons.
    State().input.buttons[static_cast<std::size_t>(f * 7 % 12)] = 1 + f % 3;
    Frame();
    buttons.push_back(State().input.buttons);
    // One draw from each generator per frame. A single extra or missing draw in playback would
    // shift all later values up to the next stage start.
    draws.emplace_back(KitRandom(1000), System::Rand());
    kit.advanceTimeMs(16 + f % 2);
  }
  ASSERT_EQ(Replay::SaveReplay(scene, 0), 0);

  // Another session: the generators run on from elsewhere.
  KitSeedRandom(99);
  // Other seeds and another clock time make sure that equal draws can only come from the replay.
  System::SeedRand(99);
  kit.advanceTimeMs(123456);
  Replay::PreparePlayback();
  Replay::LoadListing(0, -1);
  ASSERT_EQ(Replay::LoadReplay(0), 0);
  EXPECT_EQ(State().replay.totalFrames, kFrames);
  for (int f = 0; f < kFrames; ++f) {
    if (f == 0 || f == 50) {
      State().player.stageStartMark = true;
      State().replay.stageCount = f == 0 ? 0 : 1;
    }
    // The live buttons are read as playback keys first, so they must be free, or the buttons of
    // the frame before would stop or speed up the replay.
    State().input.buttons.fill(Input::KEY_FREE);
    ASSERT_EQ(Frame(), 0) << "frame " << f;
    EXPECT_EQ(State().input.buttons, buttons[static_cast<std::size_t>(f)]) << "frame " << f;
    const int kitDraw = KitRandom(1000), ownDraw = System::Rand();
    EXPECT_EQ(std::make_pair(kitDraw, ownDraw), draws[static_cast<std::size_t>(f)]) << "frame " << f;
  }
  // Reading past the end closes the playback: the mode changes and the replay scene is opened
  // once.
  EXPECT_EQ(Frame(), -1);  // past the last frame
  EXPECT_EQ(State().replay.mode, Replay::kPlaybackEnded);
  EXPECT_EQ(scene.replayScenesOpened, 1);
}

TEST_F(ReplayTest, TheLiveKeysStopSeekAndFastForward) {
  Record(3);
  ASSERT_EQ(Replay::SaveReplay(scene, 0), 0);
  Replay::PreparePlayback();
  ASSERT_EQ(Replay::LoadReplay(0), 0);
  // A value other than the fast-forward's own 1, so that the check after the release shows the old
  // mode coming back.
  State().shell.frameTiming.pacingMode = 2;

  // Holding shot drops the frame period to 0, and letting go restores 16.
  State().input.buttons[Input::kShot] = Input::KEY_PUSH;
  EXPECT_EQ(Replay::HandleReplayKeys(scene), 0);
  EXPECT_EQ(State().shell.frameTiming.framePeriod, 0);
  EXPECT_EQ(State().shell.frameTiming.pacingMode, 1);
  State().input.buttons[Input::kShot] = Input::KEY_PULL;  // releasing toggles it back
  Replay::HandleReplayKeys(scene);
  EXPECT_EQ(State().shell.frameTiming.framePeriod, 16);
  EXPECT_EQ(State().shell.frameTiming.pacingMode, 2);

  // Shot is freed first so that only the key under test acts.
  State().input.buttons.fill(Input::KEY_FREE);
  State().input.buttons[Input::kWeaponChangeL] = Input::KEY_PUSH;
  Replay::HandleReplayKeys(scene);
  EXPECT_EQ(State().replay.seekFlag, 1);
  State().input.buttons[Input::kWeaponChangeL] = Input::KEY_FREE;
  State().input.buttons[Input::kPause] = Input::KEY_PUSH;
  Replay::HandleReplayKeys(scene);
  EXPECT_EQ(State().replay.timeDisplay, 0);

  State().input.buttons.fill(Input::KEY_FREE);
  // Start wins over a seek under way: it clears the flag and ends the playback.
  State().input.buttons[Input::kStart] = Input::KEY_PUSH;
  EXPECT_EQ(Replay::HandleReplayKeys(scene), -1);
  EXPECT_EQ(State().replay.mode, Replay::kPlaybackEnded);
  EXPECT_EQ(State().replay.seekFlag, 0);
  EXPECT_EQ(State().replay.frameCounter, 0);  // the frame of the press is not read
}

TEST_F(ReplayTest, UserReplaysAreListedWhateverTheCaseOfTheirExtension) {
  Record(2);
  ASSERT_EQ(Replay::SaveReplay(scene, 0), 0);
  const auto packed = ReadAll("replay/ymb001.rpy");
  const std::string bytes(packed.begin(), packed.end());
  // Removes the slot file so that only user files are left to list.
  fs::remove("replay/ymb001.rpy");
  for (const char* name : {"UPPER.RPY", "Mixed.rPy", "lower.rpy", "notes.rpy.txt", "rpy", "plain.rp"})
    folder.write(std::string("replay/") + name, bytes);
  // Three names count. The other three fail because the text after the last dot is not rpy, or
  // because there is no dot.
  EXPECT_EQ(Replay::ListFiles(0), 3);
  // The names are sorted by byte value, which puts capitals before small letters: M, U, l.
  EXPECT_EQ(State().replay.listing[0].path, "replay/Mixed.rPy");
  EXPECT_EQ(State().replay.listing[1].path, "replay/UPPER.RPY");
  Replay::LoadListing(0, -1);
  // The frame count comes from the file's header, which is read only by loading the listing.
  EXPECT_EQ(State().replay.listing[1].frames, 2);
  EXPECT_EQ(State().replay.listing[2].path, "replay/lower.rpy");
}

TEST_F(ReplayTest, TwentyReplaysListAsFifteenAndFive) {
  Record(2);
  ASSERT_EQ(Replay::SaveReplay(scene, 0), 0);
  const auto packed = ReadAll("replay/ymb001.rpy");
  const std::string bytes(packed.begin(), packed.end());
  for (int slot = 2; slot <= 6; ++slot) folder.write("replay/ymb00" + std::to_string(slot) + ".rpy", bytes);
  for (int user = 0; user < 14; ++user) folder.write("replay/u" + std::to_string(100 + user) + ".rpy", bytes);
  folder.write("replay/YMB007.rpy", bytes);  // not a slot name: a user file
  folder.write("replay/notes.txt", "x");

  // Six slots, fourteen u files and YMB007 make 21. Page -1 counts them all.
  EXPECT_EQ(Replay::ListFiles(-1), 21);
  // 16 is one more than the fifteen rows of a page, which shows that another page follows.
  EXPECT_EQ(Replay::ListFiles(0), 16);
  EXPECT_EQ(State().replay.listing[5].slot, 6);
  // Slots come first, then user files by byte order, so the capital Y stands before u100.
  EXPECT_EQ(State().replay.listing[6].path, "replay/YMB007.rpy");
  EXPECT_EQ(State().replay.listing[6].slot, 0);
  EXPECT_EQ(State().replay.listing[7].path, "replay/u100.rpy");
  // 21 files less the fifteen on page 0. The rows after them are emptied, so nothing from page 0
  // remains.
  EXPECT_EQ(Replay::ListFiles(1), 6);
  EXPECT_EQ(State().replay.listing[5].path, "replay/u113.rpy");
  EXPECT_TRUE(State().replay.listing[6].path.empty());

  fs::remove("replay/YMB007.rpy");
  EXPECT_EQ(Replay::ListFiles(1), 5);
  State().replay.currentPage = 1;
  Replay::LoadListing(0, -1);
  // Twenty files are left, so row 4 is the last one filled and row 5 must show no frames.
  EXPECT_EQ(State().replay.listing[4].frames, 2);
  EXPECT_EQ(State().replay.listing[5].frames, 0);
}

TEST_F(ReplayTest, ACorruptFileListsEmptyAndWarnsOnPlay) {
  folder.write("replay/bad.rpy", "this is not a zlib stream at all");
  Replay::LoadListing(0, -1);
  EXPECT_EQ(State().replay.listing[0].path, "replay/bad.rpy");
  // A damaged file keeps its place in the list with 0 frames, and no warning is needed until it is
  // played.
  EXPECT_EQ(State().replay.listing[0].frames, 0);
  EXPECT_EQ(Replay::LoadReplay(0), -1);
  EXPECT_EQ(State().shell.warning.text, Replay::Messages::kInflateFailed);
  EXPECT_EQ(State().shell.warning.frames, 100);
}

TEST_F(ReplayTest, HeaderValuesThatCannotBelongToAReplayAreRefused) {
  struct Case {
    int frames, stageCount, playerKind;
    bool accepted;
  };
  // The accepted cases sit on the limits: frames from 0, stage count 0 to 17, kind 0 to 2. The
  // refused ones lie just outside, apart from -157.
  for (const Case& c : {Case{0, 0, 0, true}, Case{5, 17, 2, true}, Case{-1, 0, 0, false}, Case{-157, 0, 0, false},
                        Case{0, -1, 0, false}, Case{0, 18, 0, false}, Case{0, 0, -1, false}, Case{0, 0, 3, false}}) {
    Replay::Header header;
    header.frames = c.frames;
    header.stageCount = c.stageCount;
    header.playerKind = c.playerKind;
    // Encoding does not check the values, so the bad ones reach the decoder as they would from a
    // file.
    const auto bytes = Replay::EncodeHeader(header);
    Replay::Header read;
    EXPECT_EQ(Replay::DecodeHeader(bytes.data(), read), c.accepted) << c.frames << " " << c.stageCount << " " << c.playerKind;
  }
}

TEST_F(ReplayTest, HostileHeadersAndOversizedStreamsAreRefused) {
  // A header, then far more frame records than it says.
  auto withTrail = [](const Replay::Header& header) {
    const auto bytes = Replay::EncodeHeader(header);
    std::vector<std::uint8_t> replay(bytes.begin(), bytes.end());
    // A thousand empty frame records behind a header that claims one at most.
    replay.resize(replay.size() + 12 * 1000, 0);
    return Deflate(replay);
  };
  Replay::Header header;
  header.frames = 1;
  folder.write("replay/a-long.rpy", withTrail(header));
  // 12 x 157 is 1,884, so the sum would be -12.
  header.frames = -157;  // 1,872 + 12 x frames would wrap round to no limit at all
  folder.write("replay/b-negative.rpy", withTrail(header));
  header.frames = 1;
  header.stageCount = 18;
  folder.write("replay/c-stages.rpy", withTrail(header));
  header.stageCount = 0;
  header.playerKind = 5;
  folder.write("replay/d-kind.rpy", withTrail(header));
  // A whole zlib stream that ends before the header does.
  folder.write("replay/e-short.rpy", Deflate(std::vector<std::uint8_t>(100, 0)));

  Replay::LoadListing(0, -1);
  EXPECT_EQ(State().replay.listing[0].path, "replay/a-long.rpy");
  EXPECT_EQ(State().replay.listing[0].frames, 1);  // its header is fine
  for (int row = 1; row < 5; ++row) EXPECT_EQ(State().replay.listing[static_cast<std::size_t>(row)].frames, 0) << row;
  for (int row = 0; row < 5; ++row) {
    // Cleared for each row, so a warning left by the row before cannot satisfy the check.
    State().shell.warning = System::OnScreenText{};
    EXPECT_EQ(Replay::LoadReplay(row), -1) << row;
    EXPECT_EQ(State().shell.warning.text, Replay::Messages::kInflateFailed) << row;
    // Inflating has to stop early: the limit is 1,872 + 12 + 1,024 = 2,908 bytes, while the long
    // files hold 13,872.
    EXPECT_LE(fs::file_size("replay.cache"), Replay::kHeaderSize + 12 + 1024) << row;
  }
}

TEST_F(ReplayTest, AFrameCountBeyondTheRecordedFramesIsRefusedBeforePlayback) {
  auto replayOf = [](int claimed, int recorded) {
    Replay::Header header;
    header.frames = claimed;
    const auto bytes = Replay::EncodeHeader(header);
    std::vector<std::uint8_t> replay(bytes.begin(), bytes.end());
    // The claimed and the real number of frames are set apart here; the stream itself stays a
    // valid one.
    replay.resize(replay.size() + Replay::kFrameRecordSize * static_cast<std::size_t>(recorded), 0);
    return Deflate(replay);
  };
  folder.write("replay/a-exact.rpy", replayOf(40, 40));
  folder.write("replay/b-beyond.rpy", replayOf(41, 40));
  folder.write("replay/c-partial.rpy", replayOf(2, 1));
  Replay::LoadListing(0, -1);
  ASSERT_EQ(State().replay.listing[1].path, "replay/b-beyond.rpy");
  Replay::PreparePlayback();
  EXPECT_EQ(Replay::LoadReplay(0), 0);
  EXPECT_EQ(State().replay.totalFrames, 40);
  for (int row : {1, 2}) {
    State().shell.warning = System::OnScreenText{};
    EXPECT_EQ(Replay::LoadReplay(row), -1) << row;
    // These files inflate without error, so the refusal comes from the later check of the cache,
    // with a different message than for a damaged stream.
    EXPECT_EQ(State().shell.warning.text, Replay::Messages::kTemporaryFailed) << row;
    // The refused file must be closed again, or playback could go on from it.
    EXPECT_EQ(State().replay.file, nullptr) << row;
  }
}

TEST_F(ReplayTest, AFailedSaveKeepsTheOldReplay) {
  folder.write("replay/ymb001.rpy", "old");
  // A directory cannot be opened for writing, so the save fails before the old slot file is
  // replaced.
  fs::create_directories("replay/ymb001.rpy.part");  // the new file cannot be written
  Record(2);
  EXPECT_EQ(Replay::SaveReplay(scene, 0), -1);
  EXPECT_EQ(State().shell.warning.text, Replay::Messages::kSaveFailed);
  const auto kept = ReadAll("replay/ymb001.rpy");
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
}

// A disk that fills while a long recording is saved: the compression's
// writes fail part way, the failure is logged under the compressor's name,
// the save warns and the replay already in the slot is kept.
TEST_F(ReplayTest, ASaveThatFillsTheDiskLogsTheCompressionFailureAndKeepsTheOldReplay) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no full device here";
  folder.write("replay/ymb001.rpy", "old");
  // Opening this file works but writing to it fails for lack of space, so the error comes up
  // during the compression and not at the start.
  fs::create_symlink("/dev/full", "replay/ymb001.rpy.part");
  Record(50000);  // far more than the writer's buffer once compressed
  EXPECT_EQ(Replay::SaveReplay(scene, 0), -1);
  EXPECT_EQ(State().shell.warning.text, Replay::Messages::kSaveFailed);
  int compressLines = 0;
  for (const std::string& line : kit.logLines())
    compressLines += line.find("Replay::do_compress") != std::string::npos ? 1 : 0;
  // The failure is logged exactly once, not once per failed write.
  EXPECT_EQ(compressLines, 1);
  const auto kept = ReadAll("replay/ymb001.rpy");
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
}

TEST_F(ReplayTest, ANewRecordingThatCannotCreateItsFileWarns) {
  // A directory with the cache's name keeps the file from being created.
  fs::create_directories("replay.cache");
  Replay::StartRecording();
  EXPECT_EQ(State().replay.mode, Replay::kRecordingImpossible);
  EXPECT_EQ(State().shell.warning.frames, 50);
}

// A disk that fills while a stage is recorded: the frame whose bytes no
// longer fit stops the recording with its warning, the game plays on, and
// later frames write nothing. The cache is the full device itself here.
TEST_F(ReplayTest, ADiskThatFillsStopsTheRecordingWithItsWarning) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no full device here";
  fs::create_symlink("/dev/full", "replay.cache");
  Replay::StartRecording();
  ASSERT_EQ(State().replay.mode, Replay::kRecording);
  int frames = 0;
  // Writes are buffered, so the error shows only when the buffer is written out, some frames in.
  // The limit of 100000 ends the loop if the recording never stops.
  while (State().replay.mode == Replay::kRecording && frames < 100000) {
    EXPECT_EQ(Frame(), 0) << "the game plays on";
    ++frames;
  }
  EXPECT_EQ(State().replay.mode, Replay::kRecordingStopped);
  EXPECT_EQ(State().replay.activeFlag, 0);
  EXPECT_EQ(State().replay.file, nullptr);
  EXPECT_EQ(State().shell.warning.text, Replay::Messages::kRecordingStopped);
  EXPECT_EQ(State().shell.warning.frames, 300);
  const int recorded = State().replay.frameCounter;
  EXPECT_LT(recorded, frames) << "the frame that failed is not counted";
  // Calls the recorder directly, because Frame() takes the playback path once the mode is no
  // longer recording.
  EXPECT_EQ(Replay::RecordFrame(), 0);
  EXPECT_EQ(State().replay.frameCounter, recorded);
}

}  // namespace
}  // namespace YMB
