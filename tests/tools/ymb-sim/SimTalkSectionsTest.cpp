// The sample talk text holds a section for every talk the story events ask
// (the companion's, the openings'), in both scenario files, each ending in
// "@end" with a page the player closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "scene/talk/TalkIds.h"

namespace YMB {
namespace {

using SimTalkSectionsTest = Testing::SimFixture;

// A section of a talk text (UTF-8, as the sample keeps it): the tokens after
// its label, up to its "@end".
std::vector<std::string> StoryTalkSection(const std::string& text, const std::string& label) {
  std::istringstream words(text);
  std::vector<std::string> tokens;
  bool inside = false;
  for (std::string word; words >> word;) {
    if (!inside) {
      inside = word == label;
      continue;
    }
    tokens.push_back(word);
    if (word == "@end") break;
  }
  return tokens;
}

std::string ScenarioText(const char* file) {
  std::ifstream in(std::string(YMB_SAMPLE_REPLAYS_DIR) + "/../data/common/scenario/" + file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every talk of `asked` has its section in `file`, which ends in "@end" and
// has a page the player closes.
void ExpectSections(const char* file, const std::vector<int>& asked) {
  const std::string text = ScenarioText(file);
  ASSERT_FALSE(text.empty()) << file;
  for (int id : asked) {
    const auto& labels = Talk::TalkLabels();
    const auto label =
        std::find_if(labels.begin(), labels.end(), [id](const Talk::TalkLabel& row) { return row.id == id; });
    ASSERT_NE(label, labels.end()) << id;
    const std::vector<std::string> tokens = StoryTalkSection(text, label->label);
    ASSERT_GE(tokens.size(), 2u) << file << " " << id << " has no section";
    EXPECT_EQ(tokens.back(), "@end") << file << " " << id;
    // Each says something the player pages on from.
    EXPECT_NE(std::find(tokens.begin(), tokens.end(), "@c"), tokens.end()) << file << " " << id;
  }
}

TEST_F(SimTalkSectionsTest, EveryTalkTheStoryEventsAskHasItsSectionForEveryPlayerKind) {
  std::vector<int> asked = {102};
  for (int id = 10011; id <= 10021; ++id) asked.push_back(id);
  for (const char* file : {"talk.txt", "talk_ombrea.txt"}) ExpectSections(file, asked);
}

// Kind 0's story game (game-kind0.txt) pages through these: the sample
// bosses' talk, the defeat talks of bosses 10600, 10800 and 10300, and the
// flying ship's two; a talk without its section would end before it showed.
TEST_F(SimTalkSectionsTest, EveryTalkKindZerosStoryGameAsksHasItsSection) {
  ExpectSections("talk.txt", {101, 1060, 1080, 2030, 20001, 20002});
}

}  // namespace
}  // namespace YMB
