// Saving a game twice into one slot and moving about the replay list
// (sample/replays/save-twice-kind1.txt): the name typed with every cursor
// move, the question before a slot is written over, and the list's rows and
// a recording's stage window.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "DrawLog.h"
#include "Sim.h"
#include "app/replay/ReplayMessages.h"
#include "app/scene/SceneId.h"
#include "tools/ymb-sim/SimFixture.h"

namespace YMB::Testing {
namespace {

// The name field of a saved replay (bytes 8 to 15 of its inflated header).
std::string SavedName(const std::string& packed) {
  std::vector<Bytef> plain(16);
  z_stream stream{};
  if (packed.empty() || inflateInit(&stream) != Z_OK) return {};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = plain.data();
  stream.avail_out = static_cast<uInt>(plain.size());
  inflate(&stream, Z_SYNC_FLUSH);
  const bool whole = stream.avail_out == 0;
  inflateEnd(&stream);
  return whole ? std::string(plain.begin() + 8, plain.end()) : std::string();
}

class SimReplaySaveTest : public SimFixture {
 protected:
  Sim::Options saveTwice() const {
    Sim::Options given = sampleStart(Sim::StartScene::Title, "save-twice-kind1.txt");
    given.playerKind = 1;
    return given;
  }
};

TEST_F(SimReplaySaveTest, TheSlotIsWrittenOverAfterTheQuestionAndTheListIsWalked) {
  DrawLog kit;
  const Sim::Outcome outcome = Sim::Run(saveTwice(), out, err, kit);
  ASSERT_EQ(outcome.exitCode, Sim::kExitOk) << err.str();
  const std::vector<SceneId> scenes = {SceneId::TitleScene,  SceneId::OpeningScene, SceneId::PrologueScene,
                                       SceneId::MainScene,   SceneId::PauseScene,   SceneId::ReplayScene,
                                       SceneId::TitleScene,  SceneId::ReplayScene,  SceneId::TitleScene};
  std::vector<int> ids;
  for (const SceneId scene : scenes) ids.push_back(ToInt(scene));
  EXPECT_EQ(outcome.scenesEntered, ids);

  // The name typed with left, down and up, kept when the slot was written over.
  const auto saved = outcome.writtenFiles.find("replay/ymb001.rpy");
  ASSERT_NE(saved, outcome.writtenFiles.end());
  EXPECT_EQ(SavedName(saved->second), "UnU     ");
  // The question was shown with its answers, between the two saves, each
  // announced with "NOW SAVING...".
  const DrawLog::Seen question = kit.written(Replay::Messages::kOverwriteQuestion);
  ASSERT_GT(question.draws, 0);
  EXPECT_EQ(kit.written(Replay::Messages::kYes).firstRead, question.firstRead);
  const DrawLog::Seen saving = kit.written("NOW SAVING...");
  EXPECT_LT(saving.firstRead, question.firstRead);
  EXPECT_GT(saving.lastRead, question.lastRead);

  // The stage window of the sample's two-stage replay opened over the list.
  EXPECT_GT(kit.seen("data/common/graphic/system/replay_win.bmp").draws, 0);
}

TEST_F(SimReplaySaveTest, TheRunRepeatsFrameByFrameAtEveryDrawInterval) {
  const Sim::Outcome first = runRepeated(saveTwice());
  EXPECT_EQ(first.exitCode, Sim::kExitOk) << err.str();
}

}  // namespace
}  // namespace YMB::Testing
