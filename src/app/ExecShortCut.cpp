/*
 * Keeps the start-up choices and starts a game from them. setStage runs while the command line is
 * read and looks up the start point at once, through ReadStartPoint for the file and
 * FindStartPoint for the line and columns. execute comes later: it puts the choices into the game
 * state and opens the replay recording with matching start progress. Both work on the one record
 * inside the game state.
 */
#include "app/ExecShortCut.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "app/FileHelpers.h"
#include "app/FileNotFoundException.h"
#include "app/GameServices.h"
#include "app/Log.h"
#include "app/Version.h"
#include "app/input/InputButtons.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/ReplayStartStage.h"
#include "app/replay/ReplayState.h"
#include "app/resources/CommonResources.h"
#include "app/state/GameState.h"
#include "app/state/Progress.h"

namespace YMB::Debug {
namespace {

constexpr const char* kSetStagePlace = "YMB::Debug::ExecShortCut::Impl::setStage";

// The first column of a point's x; its y follows.
int PointColumn(const std::string& pointName) {
  // For "p3" k is 2, so x is in column 6 and y in column 7.
  for (std::size_t k = 0; k < kStartPointNames.size(); ++k)
    if (pointName == kStartPointNames[k]) return 2 + 2 * static_cast<int>(k);
  return -1;
}

// The leading number of a field, 0 for none, held within int.
int LeadingInt(const std::string& field) {
  // strtoll stops at its own limits and the clamp at those of int, so 3000000000 becomes
  // 2147483647 instead of wrapping.
  const long long value = std::strtoll(field.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    // Without a further comma the count is still larger than what remains, so substr takes the
    // rest of the line. A trailing comma gives an empty last field.
    fields.push_back(line.substr(start, comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

}  // namespace

ExecShortCut::Impl& ExecShortCut::instance() { return State().shell.startShortcut; }

void ExecShortCut::Impl::setStage(int stageNumber, const std::string& pointName) {
  stage = stageNumber;
  point = pointName;
  ReadStartPoint(startKind, stageNumber, pointName, startX, startY);
}

void ReadStartPoint(PlayerKind kind, int stageNumber, const std::string& pointName, int& x, int& y) {
  const std::string path =
      kind == PlayerKind::Third ? System::ChooseExistingPath("stage_point.csv", "data/common/stage/", "data/stage/")
                                : std::string("data/common/stage/stage_point.csv");
  std::string text;
  try {
    // A damaged archive ends here as well, since its exception derives from FileNotFoundException.
    text = System::ReadTextFile(path);
  } catch (const Exception::FileNotFoundException& missing) {
    Log::Info(kSetStagePlace, "%s\n", missing.what());
    return;
  }
  FindStartPoint(text, stageNumber, pointName, x, y);
}

bool FindStartPoint(const std::string& text, int stageNumber, const std::string& pointName, int& x, int& y) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (LeadingInt(line.substr(0, line.find(','))) != stageNumber) continue;
    const std::vector<std::string> fields = SplitFields(line);
    for (const std::string& field : fields) Log::Output(Log::FormatLine("INFO ", kSetStagePlace, field));
    const int column = PointColumn(pointName);
    if (column < 0) return false;
    // Both columns must be there: "p3" needs at least 8 fields. An empty field passes this test
    // and reads as 0.
    if (static_cast<int>(fields.size()) <= column + 1) {
      Log::Info(kSetStagePlace, "stage %d has no point %s\n", stageNumber, pointName.c_str());
      return false;
    }
    x = LeadingInt(fields[static_cast<std::size_t>(column)]);
    y = LeadingInt(fields[static_cast<std::size_t>(column + 1)]);
    return true;
  }
  return false;
}

void ExecShortCut::Impl::execute() {
  // For the title scene only the story mode below is applied.
  if (startScene != SceneId::TitleScene) {
    State().replay.header.versionCode = Start::kVersionCode;
    Start::ChangePlayerKind(startKind);
    State().replay.frameCounter = 0;
    Input::ClearButtons(0);
    GameServices::Current().resetWeapons();
    GameServices::Current().resetGameState();
    if (stage > 9 || allWeapons)
      for (auto& weapon : State().player.weaponRecords) weapon.owned = 1;
    Replay::StartRecording();
    // The bits are read after resetGameState, so they describe the new game and not the state
    // before it.
    int startProgress = Progress::GetBits();
    // A game begun inside a stage plays back from inside that stage, at the
    // same start point.
    if (startScene == SceneId::MainScene)
      startProgress = Replay::WithStartPoint(Replay::WithStartStage(startProgress, stage, true), point);
    Replay::SetStartProgress(startProgress);
  }
  if (startScene == SceneId::MainScene || startScene == SceneId::GetScene) State().stage.number = stage;
  Progress::SetStoryMode(storyMode);
}

}  // namespace YMB::Debug
