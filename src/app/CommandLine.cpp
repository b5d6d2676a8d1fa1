/*
 * Turns the process command line into start-up choices. ReadCommandLine wraps the text in one
 * stream and calls parseCmdLine until nothing but white space is left; an option with arguments
 * has its helper take them from that same stream, so whatever a helper leaves is parsed as the
 * next option. Most choices land in the start-up shortcut, while the debug view goes to the game
 * state and the window position straight to the kit.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <optional>
#include <sstream>

#include "app/ExecShortCut.h"
#include "app/Log.h"
#include "app/state/GameState.h"
#include "app/ShellMessages.h"
#include "platform/Kit.h"

namespace YMB::Debug {
namespace {

constexpr const char* kPlace = "YMB::Debug::CommandLine::parseCmdLine";
constexpr int kLastStageNumber = 999;
constexpr int kWindowPositionLimit = 32767;

void LogToken(const std::string& token) { Log::Output(Log::FormatLine("INFO ", kPlace, token)); }

void LogInvalid() { Log::Info(kPlace, "%s\n", ShellMessages::kBadCommandLine); }

// The next token as an integer within limits; nothing for a bad or missing one.
std::optional<int> ReadNumber(std::istream& tokens, int lowest, int highest) {
  std::string token;
  tokens >> token;
  int value = 0;
  // The whole token must be a number: for "12a" parsing stops before the a, so end falls short and
  // the token is refused. A value too large for int sets error and is refused too.
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (token.empty() || error != std::errc() || end != token.data() + token.size() || value < lowest ||
      value > highest)
    return std::nullopt;
  return value;
}

void ReadStageAndPoint(std::istream& tokens) {
  const std::optional<int> stage = ReadNumber(tokens, 0, kLastStageNumber);
  if (!stage) {
    LogInvalid();
    return;
  }
  Log::Info(kPlace, "%d", *stage);
  std::string point;
  tokens >> point;
  LogToken(point);
  // The number counts on its own: without a point the stage starts where it
  // always does.
  if (point.empty()) ExecShortCut::instance().stage = *stage;
  else ExecShortCut::instance().setStage(*stage, point);
}

void ReadStartScene(std::istream& tokens) {
  std::string word;
  tokens >> word;
  Log::InfoText(kPlace, word);
  auto& shortcut = ExecShortCut::instance();
  if (word.empty()) {
    LogInvalid();
  } else if (word == "title") {
    shortcut.startScene = SceneId::TitleScene;
  } else if (word == "select") {
    shortcut.startScene = SceneId::SelectScene;
  } else if (word == "opening") {
    shortcut.startScene = SceneId::OpeningScene;
  } else if (word == "epilogue") {
    shortcut.startScene = SceneId::EpilogueScene;
  } else if (word == "stage" || word == "get") {
    shortcut.startScene = word == "stage" ? SceneId::MainScene : SceneId::GetScene;
    ReadStageAndPoint(tokens);
  }
}

void ReadWindowPosition(std::istream& tokens) {
  const std::optional<int> x = ReadNumber(tokens, -kWindowPositionLimit, kWindowPositionLimit);
  // y is read only after a good x. In "/w abc 20" only abc is consumed here, and 20 goes back to
  // parseCmdLine, which logs it and matches no option.
  const std::optional<int> y = x ? ReadNumber(tokens, -kWindowPositionLimit, kWindowPositionLimit) : std::nullopt;
  if (!x || !y) {
    LogInvalid();
    return;
  }
  Log::Info(kPlace, "wx: %d", *x);
  Log::Info(kPlace, "wy: %d", *y);
  KitSetWindowPosition(*x, *y);
}

}  // namespace

void CommandLine::parseCmdLine(std::istream& tokens) {
  std::string token;
  if (!(tokens >> token)) return;
  LogToken(token);
  auto& shortcut = ExecShortCut::instance();
  // The kind has to come before "/s stage n point", because setStage picks the point's file by the
  // kind chosen so far; with no kind given that is PlayerKind::Third.
  if (token == "/t") {
    shortcut.startKind = PlayerKind::First;
  } else if (token == "/g") {
    shortcut.startKind = PlayerKind::Second;
  } else if (token == "/f") {
    shortcut.startKind = PlayerKind::Third;
  } else if (token == "/s") {
    ReadStartScene(tokens);
  } else if (token == "/story") {
    shortcut.storyMode = true;
  } else if (token == "/v") {
    State().stage.debugView = true;
  } else if (token == "/w") {
    ReadWindowPosition(tokens);
  } else if (token == "/z") {
    shortcut.allWeapons = true;
  }
}

void ReadCommandLine(CommandLine& commandLine, const std::string& text) {
  std::istringstream tokens(text);
  while (tokens >> std::ws && !tokens.eof()) commandLine.parseCmdLine(tokens);
}

}  // namespace YMB::Debug
