#include "Sim.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "app/state/BossPhase.h"
#include "ScratchFolder.h"
#include "SimKit.h"
#include "StageStart.h"
#include "WorldDigest.h"
#include "app/App.h"
#include "app/DebugConsole.h"
#include "app/ExecShortCut.h"
#include "app/FileReplace.h"
#include "app/FrameTiming.h"
#include "app/GameServices.h"
#include "app/LoadFailures.h"
#include "app/Random.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "app/replay/ReplayFiles.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/ReplayStartStage.h"
#include "app/replay/ReplayState.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"
#include "app/stagedraw/StageDrawValues.h"
#include "app/state/GameState.h"
#include "archive/ArchiveLayer.h"
#include "binding/ScriptErrorLog.h"
#include "platform/ShiftJis.h"
#include "scene/GameLibraryServices.h"
#include "app/state/Progress.h"
#include "scene/MainScene.h"
#include "scene/WorldSceneImpl.h"
#include "scene/replay/PlaybackStart.h"
#include "player/ITaskNPC.h"
#include "world/ITask.h"

namespace YMB::Sim {
namespace {

namespace fs = std::filesystem;

// A run fed by nothing at all stops here: ten seconds of the stage.
constexpr long long kFramesWithoutInput = 600;
// A run whose input ends in a stage's clear goes on, unfed, until the scene
// after the clear is entered (past the weapon get, which plays by itself);
// the clear's run-out and the weapon get are far shorter than this.
constexpr long long kFramesAfterClear = 1800;
// The run plays the saved replay from this slot of its own working folder.
constexpr int kReplaySlotIndex = 0;
// The boss-entry step its defeat starts (the flashes, then the run-out).
constexpr char kRecordingName[Replay::kNameLength + 1] = "ymb-sim ";
// The runtime-library generator's state in a fresh process; every run starts
// from it, so runs in one process (the tests) repeat as separate ones do.
constexpr std::uint32_t kFreshProcessRandState = 1;

// The game's scene services, noting which id each scene was made for.
class SimServices : public GameLibraryServices {
 public:
  std::shared_ptr<IScene> createScene(SceneId id) override {
    // Before the scene is made: its load is the stage's start.
    if (id == SceneId::MainScene && onStageStart_) onStageStart_();
    std::shared_ptr<IScene> scene = GameLibraryServices::createScene(id);
    if (scene) ids_[scene.get()] = id;
    if (scene) entered_.push_back(ToInt(id));
    if (scene) progress_.push_back(Progress::GetBits());
    return scene;
  }
  // Called as each stage-play scene is about to be made.
  void setStageStartListener(std::function<void()> listener) { onStageStart_ = std::move(listener); }
  const std::vector<int>& entered() const { return entered_; }
  const std::vector<int>& progress() const { return progress_; }
  int idOf(const IScene* scene) const {
    const auto found = ids_.find(scene);
    return found == ids_.end() ? 0 : ToInt(found->second);
  }

 private:
  std::map<const IScene*, SceneId> ids_;
  std::vector<int> entered_;
  std::vector<int> progress_;
  std::function<void()> onStageStart_;
};

// Ends the application object while the kit, the services and the game state
// it leaves through are still installed.
struct AppEnd {
  ~AppEnd() {
    Replay::CloseFile();
    App::instance().reset();
    Archive::CloseAll();
  }
};

const char* KindFlag(int kind) { return kind == 0 ? "/t" : kind == 1 ? "/g" : "/f"; }

// The scene context a playback starts from, as the replay list's own: the
// default progress operations.
class PlaybackContext final : public SceneBase::Impl {
 public:
  void load() override {}
  void leave() override {}
  void update(int& result) override { result = 0; }
  void draw() override {}
};

// The start-up shortcut's words for the run's first scene; none starts at the logo.
std::string StartWords(const Options& options) {
  switch (options.start) {
    case StartScene::Stage:
      // A stage started inside a game begins where its file puts the player.
      if (options.stageStart) return " /s stage " + std::to_string(options.stage);
      return " /s stage " + std::to_string(options.stage) + " " + options.startPoint;
    case StartScene::Title:
      return " /s title";
    case StartScene::Get:
      return " /s get " + std::to_string(options.stage) + " " + options.startPoint;
    case StartScene::Opening:
      return " /s opening";
    case StartScene::Epilogue:
      return " /s epilogue";
    case StartScene::Logo:
      break;
  }
  return {};
}

// The world of the top scene when it owns one (the title, the boss
// presentation, the story scenes), else null.
TaskSystem::Impl* TopSceneWorld(SceneMaster::Impl& scenes) {
  if (scenes.stack().empty()) return nullptr;
  auto* base = dynamic_cast<SceneBase*>(scenes.stack().back().get());
  if (base == nullptr) return nullptr;
  auto* owner = dynamic_cast<WorldSceneImpl*>(&base->impl());
  return owner != nullptr ? &owner->world() : nullptr;
}

// The stage-play scene nearest the top of the stack, or null.
MainScene::Impl* FindStage(SceneMaster::Impl& scenes) {
  const auto& stack = scenes.stack();
  for (auto scene = stack.rbegin(); scene != stack.rend(); ++scene) {
    auto* base = dynamic_cast<SceneBase*>(scene->get());
    if (base == nullptr) continue;
    if (auto* stage = dynamic_cast<MainScene::Impl*>(&base->impl())) return stage;
  }
  return nullptr;
}

// A stage-start line printed while a replay played back: the stage's input
// and its generators' seed were the replay's, which no buttons file gives,
// so a run started on it would part from the game at the stage's first
// draw. False, with the reason told, for such a line.
bool StageStartPlayable(const Options& options, std::ostream& err) {
  if (!options.stageStart || options.stageStart->playback == 0) return true;
  err << "ymb-sim: --stage-start: the line was printed while a replay played back (playback=1): the stage's input "
         "and its generators' seed were the replay's, which no buttons file gives; play that replay with --replay\n";
  return false;
}

// The words of the options' buttons file (none without one); false, with
// the reason told, when it cannot be read or is no buttons file. With a
// stage start the file is the input of the game that printed it: the frames
// that game read before the stage began are passed over.
bool ReadButtons(const Options& options, std::vector<std::uint32_t>& words, std::ostream& err) {
  if (options.buttonsFile.empty()) return true;
  std::string text, error;
  if (!ReadWholeFile(options.buttonsFile, text)) {
    err << "ymb-sim: cannot read " << options.buttonsFile << '\n';
    return false;
  }
  if (!ParseButtonsText(text, words, error)) {
    err << "ymb-sim: " << options.buttonsFile << ": " << error << '\n';
    return false;
  }
  if (options.stageStart) {
    const auto before = static_cast<std::size_t>(options.stageStart->input);
    if (words.size() < before) {
      err << "ymb-sim: " << options.buttonsFile << ": " << words.size() << " frames, but the stage began after input="
          << before << " (give the whole game's buttons file)\n";
      return false;
    }
    words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(before));
  }
  return true;
}

// The life left in every live enemy of the world (mid-bosses, which are no
// current boss, among them).
int EnemyLife(TaskSystem::Impl& world) {
  int life = 0;
  world.forEachTask(
      [&](ITask& task) {
        if (task.isDead() || !task.isEnemy()) return;
        if (const auto* npc = dynamic_cast<const ITaskNPC*>(&task)) life += std::max(npc->c_life, 0);
      },
      nullptr);
  return life;
}

// An ERROR or WARN line: something went wrong, or may have.
bool IsFaultLine(const std::string& line) { return line.rfind("ERROR", 0) == 0 || line.rfind("WARN", 0) == 0; }

// Log lines a level author needs to see as they happen: errors (script
// errors with their back trace, a script's error stream, load errors),
// warnings and the texts of message boxes.
bool IsRelayed(const std::string& line) {
  static const char* const kPlaces[] = {" System::MessageWarn - ", " System::MessageInfo - ",
                                        " System::DrawWarning - "};
  if (IsFaultLine(line)) return true;
  for (const char* place : kPlaces)
    if (line.find(place) != std::string::npos) return true;
  return false;
}

std::string WithoutTrailingNewlines(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The scripts' standard output, a line at a time, each prefixed by the frame
// it was written in. Their error stream reaches the log as ERROR lines,
// which are relayed on their own.
class ScriptConsole : public Debug::IConsole {
 public:
  ScriptConsole(std::ostream& out, const long long& frame) : out_(out), frame_(frame) {}
  ~ScriptConsole() override { flush(); }

  int write(const char* text) override {
    const std::string piece = text != nullptr ? text : "";
    pending_ += piece;
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
      out_ << "script " << frame_ << ": " << pending_.substr(0, end) << '\n';
    return static_cast<int>(piece.size());
  }
  int writeError(const char* text) override { return text != nullptr ? static_cast<int>(std::strlen(text)) : 0; }
  std::string read() override { return {}; }

  // A last line the script did not end.
  void flush() {
    if (!pending_.empty()) out_ << "script " << frame_ << ": " << pending_ << '\n';
    pending_.clear();
    out_.flush();
  }

 private:
  std::ostream& out_;
  const long long& frame_;
  std::string pending_;
};

// Why a run ends with no game being recorded: what --record is refused with.
std::string NotRecordedReason() {
  switch (State().replay.mode) {
    case Replay::kNone:
      return "no game was being recorded when the run ended: a recording begins when a game starts (a stage, "
             "or a new game from the title), and the run started none";
    case Replay::kPlayback:
    case Replay::kPlaybackEnded:
      return "the run ended playing a replay back, not in a game being recorded";
    default: {
      const std::string warning = Utf8FromShiftJis(State().shell.warning.text);
      return "the game's recording failed" + (warning.empty() ? std::string() : ": " + warning);
    }
  }
}

class Runner {
 public:
  Runner(const Options& options, std::ostream& out, std::ostream& err, SimKit& kit, SimServices& services)
      : options_(options), out_(out), err_(err), kit_(kit), services_(services) {
    kit_.setLogListener([this](const std::string& line) {
      if (!IsRelayed(line)) return;
      const std::string told =
          "frame " + std::to_string(frame_) + ": " + WithoutTrailingNewlines(Utf8FromShiftJis(line));
      err_ << told << '\n';
      if (IsFaultLine(line)) faultLines_.push_back(told);
    });
    // A box stops a player, whatever level its log line has: its line was
    // relayed above, so it is only noted here.
    kit_.setMessageBoxListener([this](const std::string& text) {
      faultLines_.push_back("frame " + std::to_string(frame_) + ": message box: " + Utf8FromShiftJis(text));
    });
    services_.setStageStartListener([this] {
      const StageStart start = CaptureStageStart(kit_);
      err_ << "frame " << frame_ << ": stage-start " << StageStartText(start) << '\n';
      stageStarts_.push_back({frame_, start});
    });
  }
  ~Runner() {
    kit_.setLogListener(nullptr);
    kit_.setMessageBoxListener(nullptr);
    services_.setStageStartListener(nullptr);
  }
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // The frame being run; 0 while the game starts.
  const long long& frame() const { return frame_; }

  int run(const fs::path& recordPath, Outcome& outcome);
  bool startGame(int playerKind);
  // Before the first frame: the world the stage starts with is not a step.
  void beginFrames();
  // One frame of the scene stack, noted in `outcome`; false, with the
  // reason in `outcome.endReason`, when the run ends there.
  bool stepFrame(Outcome& outcome);
  // The next frame, counted and stepped as stepFrame.
  bool playFrame(Outcome& outcome);
  // Frames until the kit has read every word it was fed; false as stepFrame.
  bool playFedWords(Outcome& outcome);

 private:
  // The replay's header, checked as the replay layer checks it; -1 refused.
  int loadReplay();
  // The options as the run starts: a replay starts as its game began, inside
  // its stage or before any.
  Options startOptions() const;
  // As the replay list starts a playback from the recording's first stage.
  bool startPlayback(SceneMaster::Impl& scenes);
  // The stage just pushed was loaded; else its loader's reasons are told.
  bool stageLoaded(SceneMaster::Impl& scenes, std::size_t firstLoadLine);
  void playFrames(Outcome& outcome);
  void noteDigest(long long frame, Outcome& outcome);
  void noteSceneDigest(long long frame, Outcome& outcome);
  void noteStageProgress(TaskSystem::Impl& world, Outcome& outcome);
  void noteTalk(Outcome& outcome);
  // True, with the reason told, when the game starts playing back the
  // recording a --stage-start run made: the run recorded the game as one
  // begun at its stage, without the frames and stage records the game took
  // before it, so the playback opens elsewhere than the game's.
  bool playsUnrecordedStages();
  int saveRecording(const fs::path& recordPath);
  int topSceneId() const;
  void notePlayer(Outcome& outcome) const;
  // Hands the ERROR and WARN lines and boxes since the last call to `outcome`.
  void takeFaultLines(Outcome& outcome);
  void refuse(const std::string& message) { err_ << "ymb-sim: " << message << '\n'; }

  const Options& options_;
  std::ostream& out_;
  std::ostream& err_;
  SimKit& kit_;
  SimServices& services_;
  std::shared_ptr<IScene> lastTop_;
  const TaskSystem::Impl* lastWorld_ = nullptr;
  long long lastWorldFrame_ = -1;
  // A world frame of stage play was seen.
  bool stageSeen_ = false;
  long long frame_ = 0;
  bool stageNotLoaded_ = false;
  bool talkActive_ = false;
  int talkId_ = -1;
  // Where the replay's game began: inside this stage, or (-1) before any.
  int replayStage_ = -1;
  std::vector<Outcome::StageStartSeen> stageStarts_;
  // The ERROR and WARN lines logged and the boxes shown since they were last
  // handed to an outcome.
  std::vector<std::string> faultLines_;
  // The first stage record of the game this run records, as last seen, and
  // the replay mode of the frame before.
  std::optional<Replay::StageRecord> recordedFirst_;
  int replayModeBefore_ = Replay::kNone;
  bool playbackRefused_ = false;
};

int Runner::loadReplay() {
  State().replay.currentPage = 0;
  if (Replay::LoadReplay(kReplaySlotIndex) != 0) {
    refuse("replay refused: " + Utf8FromShiftJis(State().shell.warning.text));
    return -1;
  }
  return 0;
}

Options Runner::startOptions() const {
  Options start = options_;
  if (options_.replayFile.empty()) return start;
  if (replayStage_ >= 0) start.stage = replayStage_;
  else start.start = StartScene::Title;  // no shortcut: the game's own start
  return start;
}

bool Runner::startGame(int playerKind) {
  App::Impl& app = *App::instance();
  app.commandLine = std::make_shared<Debug::CommandLine>();
  const std::string commandLine =
      std::string("ymb-sim ") + KindFlag(playerKind) + (options_.story ? " /story" : "") + StartWords(startOptions());
  Debug::ReadCommandLine(*app.commandLine, commandLine);
  System::SeedRand(kFreshProcessRandState);
  if (Start::YMB_Init() != 0) {
    refuse("the kit did not start");
    return false;
  }
  app.scriptManager = services_.createScriptHost();
  services_.registerScriptLibrary();
  app.sceneMaster = std::make_shared<SceneMaster>([](SceneId id) { return GameServices::Current().createScene(id); });

  // Full speed: no frame waits for a deadline. The draw interval as asked
  // changes only which frames are drawn: the blink period stays what
  // start-up took from the stored setting, as when a player changes the
  // draw frequency in play.
  auto& timing = State().shell.frameTiming;
  State().shell.settings.pacingMode = System::kTimerPacing;
  timing.pacingMode = System::kTimerPacing;
  timing.vsyncPacing = 0;
  timing.framePeriod = 0;
  if (options_.drawInterval != 0) {
    timing.drawInterval = options_.drawInterval;
    if (timing.drawInterval == 1) State().shell.frameSkipFlag = 0;
  }

  SceneMaster::Impl& scenes = app.sceneMaster->impl();
  auto& shortcut = Debug::ExecShortCut::instance();
  scenes.game().chosenKind = shortcut.startKind;
  if (options_.start == StartScene::Logo) {
    // As the game starts without a shortcut.
    scenes.pushScene(SceneId::LogoScene);
    return !scenes.stack().empty();
  }
  shortcut.execute();
  if (options_.stageStart) ApplyStageStart(*options_.stageStart, kit_);
  if (!options_.replayFile.empty()) return startPlayback(scenes);
  const std::size_t firstLoadLine = kit_.logLines().size();
  scenes.pushScene(shortcut.startScene);
  if (options_.start != StartScene::Stage) return !scenes.stack().empty();
  return stageLoaded(scenes, firstLoadLine);
}

bool Runner::startPlayback(SceneMaster::Impl& scenes) {
  Replay::PreparePlayback();
  if (loadReplay() != 0) return false;
  PlaybackContext context;
  const SceneId first = PlaybackStart::PlaceAtStageRecord(context, 0);
  if (first == SceneId::None) {
    refuse("replay refused: its first stage lies outside its frames");
    return false;
  }
  State().replay.mode = Replay::kPlayback;
  State().replay.activeFlag = 1;
  const std::size_t firstLoadLine = kit_.logLines().size();
  scenes.pushScene(first);
  if (first != SceneId::MainScene) return !scenes.stack().empty();
  return stageLoaded(scenes, firstLoadLine);
}

bool Runner::stageLoaded(SceneMaster::Impl& scenes, std::size_t firstLoadLine) {
  const MainScene::Impl* stage = FindStage(scenes);
  if (stage != nullptr && stage->stageLoadResult() == StageLoadResult::Loaded) return true;
  // The loader's reasons; its errors went out as they were logged.
  for (std::size_t line = firstLoadLine; line < kit_.logLines().size(); ++line)
    if (!IsRelayed(kit_.logLines()[line]))
      err_ << WithoutTrailingNewlines(Utf8FromShiftJis(kit_.logLines()[line])) << '\n';
  refuse("stage " + std::to_string(State().stage.number) + " did not load");
  stageNotLoaded_ = true;
  return false;
}

int Runner::topSceneId() const {
  const auto& stack = App::instance()->sceneMaster->impl().stack();
  return stack.empty() ? 0 : services_.idOf(stack.back().get());
}

void Runner::noteStageProgress(TaskSystem::Impl& world, Outcome& outcome) {
  const StageData& data = world.stageData();
  outcome.score = data.drawFields.score;
  outcome.coins = data.drawFields.coins;
  if (CurrentBossPhase() >= BossPhase::Defeated) outcome.bossDefeated = true;
  outcome.bossLife = State().enemy.currentBoss.present ? State().enemy.currentBoss.life : -1;
  outcome.enemyLife = EnemyLife(world);
  outcome.bossPhase = std::max(outcome.bossPhase, State().enemy.bossBattleStep);
  if (State().stage.gameMode == GameMode::StageClear) outcome.stageCleared = true;
  notePlayer(outcome);
  stageSeen_ = true;
}

void Runner::noteTalk(Outcome& outcome) {
  const TalkState& talk = State().talk;
  if (talk.active && (!talkActive_ || talk.id != talkId_)) outcome.talks.push_back(talk.id);
  talkActive_ = talk.active;
  talkId_ = talk.id;
}

void Runner::notePlayer(Outcome& outcome) const {
  outcome.life = State().player.record.life;
  outcome.lives = State().player.lives;
  outcome.weaponEnergies.clear();
  for (const WeaponRecord& weapon : State().player.weaponRecords) outcome.weaponEnergies.push_back(weapon.energy);
}

void Runner::noteDigest(long long frame, Outcome& outcome) {
  SceneMaster::Impl& scenes = App::instance()->sceneMaster->impl();
  MainScene::Impl* stage = FindStage(scenes);
  if (stage == nullptr) {
    // A finished playback has left the game; its run ends with this frame.
    const bool playbackOver = !options_.replayFile.empty() && State().replay.mode != Replay::kPlayback;
    if (!playbackOver) noteSceneDigest(frame, outcome);
    return;
  }
  TaskSystem::Impl& world = stage->world();
  const long long worldFrame = world.stageData().worldFrame;
  if (&world == lastWorld_ && worldFrame == lastWorldFrame_) return;  // no world step this frame
  lastWorld_ = &world;
  lastWorldFrame_ = worldFrame;
  noteStageProgress(world, outcome);
  const RandomStates randoms{kit_.randomSeed(), kit_.randomDraws(), System::RandState()};
  const std::string line = MakeDigest(frame, topSceneId(), &world, randoms).text();
  outcome.digests.push_back(line);
  if (options_.digest) out_ << line << '\n';
}

// A frame without a stage-play world: the scene id, both generators, the
// progress mask and the top scene's own world if it has one.
void Runner::noteSceneDigest(long long frame, Outcome& outcome) {
  SceneMaster::Impl& scenes = App::instance()->sceneMaster->impl();
  if (scenes.stack().empty()) return;
  lastWorld_ = nullptr;
  const RandomStates randoms{kit_.randomSeed(), kit_.randomDraws(), System::RandState()};
  const std::string line =
      MakeSceneDigest(frame, topSceneId(), TopSceneWorld(scenes), randoms, Progress::GetBits()).text();
  outcome.digests.push_back(line);
  if (options_.digest) out_ << line << '\n';
}

void Runner::beginFrames() {
  if (MainScene::Impl* stage = FindStage(App::instance()->sceneMaster->impl())) {
    lastWorld_ = &stage->world();
    lastWorldFrame_ = lastWorld_->stageData().worldFrame;
  }
}

bool Runner::playsUnrecordedStages() {
  const ReplayState& replay = State().replay;
  const bool playbackStarts = replay.mode == Replay::kPlayback && replayModeBefore_ != Replay::kPlayback;
  replayModeBefore_ = replay.mode;
  if (!options_.stageStart) return false;
  if (replay.mode == Replay::kRecording) {
    recordedFirst_ = replay.header.stages[0];
    return false;
  }
  const Replay::StageRecord& first = replay.header.stages[0];
  if (!playbackStarts || !recordedFirst_ || first.frameIndex != recordedFirst_->frameIndex ||
      first.seed != recordedFirst_->seed || first.progress != recordedFirst_->progress)
    return false;
  refuse("the game plays back the recording it made, but this run began at stage " +
         std::to_string(options_.stageStart->stage) +
         " and recorded the game from there only, as a game begun there, without what the game recorded before "
         "it (records=" + std::to_string(options_.stageStart->records) +
         "), so the playback cannot play as the game's did; the run ends here");
  playbackRefused_ = true;
  return true;
}

bool Runner::stepFrame(Outcome& outcome) {
  SceneMaster::Impl& scenes = App::instance()->sceneMaster->impl();
  if (scenes.stack().empty()) {
    outcome.endReason = "scenes";
    return false;
  }
  if (State().shell.quitFlag != 0) {
    outcome.endReason = "quit";
    return false;
  }
  if (KitProcessMessage() != 0) {
    outcome.endReason = "window";
    return false;
  }
  lastTop_ = scenes.stack().back();
  const int result = scenes.update();
  outcome.frames = frame_;
  takeFaultLines(outcome);
  if (playsUnrecordedStages()) {
    outcome.endReason = "refused";
    return false;
  }
  noteDigest(frame_, outcome);
  noteTalk(outcome);
  if (result != 0) {
    outcome.endReason = "scenes";
    return false;
  }
  if (!options_.replayFile.empty() && State().replay.mode != Replay::kPlayback) {
    outcome.endReason = "replay";
    return false;
  }
  return true;
}

bool Runner::playFrame(Outcome& outcome) {
  ++frame_;
  return stepFrame(outcome);
}

bool Runner::playFedWords(Outcome& outcome) {
  while (kit_.wordsLeft() > 0)
    if (!playFrame(outcome)) return false;
  return true;
}

void Runner::playFrames(Outcome& outcome) {
  const bool replaying = !options_.replayFile.empty();
  const bool fedButtons = !options_.buttonsFile.empty();
  const long long limit = options_.frames ? *options_.frames
                          : (replaying || fedButtons) ? -1
                                                      : kFramesWithoutInput;
  beginFrames();
  // Past the end of the input a cleared stage runs on into the scene after it.
  long long clearedAtFrame = -1;
  const std::size_t scenesAtStart = services_.entered().size();
  outcome.endReason = "frames";
  for (frame_ = 1; limit < 0 || frame_ <= limit; ++frame_) {
    if (!stepFrame(outcome)) break;
    if (fedButtons && kit_.inputExhausted()) {
      // The weapon get runs by itself: the run follows it into the clear screen.
      const bool sceneFollowed =
          services_.entered().size() > scenesAtStart && topSceneId() != ToInt(SceneId::GetScene);
      if (!outcome.stageCleared || sceneFollowed) {
        outcome.endReason = "input";
        break;
      }
      if (clearedAtFrame < 0) clearedAtFrame = frame_;
      if (frame_ - clearedAtFrame >= kFramesAfterClear) {
        outcome.endReason = "input";
        break;
      }
    }
  }
  outcome.lastScene = topSceneId();
  outcome.scenesEntered = services_.entered();
  outcome.progressAtScenes = services_.progress();
  outcome.talkPending = State().talk.active;
  outcome.stageStarts = stageStarts_;
  for (const std::string& line : kit_.logLines())
    if (line.find("LoadError") != std::string::npos) outcome.loadErrors.push_back(Utf8FromShiftJis(line));
  // The list the loaders keep, not the log's words.
  for (const std::string& path : System::LoadFailures()) outcome.missingFiles.push_back(Utf8FromShiftJis(path));
  for (const std::string& message : kit_.messageBoxes()) outcome.messageBoxes.push_back(Utf8FromShiftJis(message));
  // The screens after a stage reset the player; a run that saw the stage
  // reports the player as the stage left it.
  if (!stageSeen_) notePlayer(outcome);
}

void Runner::takeFaultLines(Outcome& outcome) {
  outcome.faultLines.insert(outcome.faultLines.end(), faultLines_.begin(), faultLines_.end());
  faultLines_.clear();
}

int Runner::saveRecording(const fs::path& recordPath) {
  if (State().replay.mode != Replay::kRecording) {
    refuse("the run was not recorded: " + NotRecordedReason());
    return kExitRefused;
  }
  Replay::Header& header = State().replay.header;
  std::copy(kRecordingName, kRecordingName + Replay::kNameLength, header.name.begin());
  KitDateTime now{};
  KitGetLocalDateTime(&now);
  header.date = now.year * 100000 + now.month * 1000 + now.day * 10;
  header.timeOfDay = now.hour * 3600 + now.minute * 60 + now.second;
  Replay::CloseFile();
  std::shared_ptr<IScene> scene = lastTop_;
  auto* base = dynamic_cast<SceneBase*>(scene.get());
  if (base == nullptr || Replay::SaveReplay(base->impl(), kReplaySlotIndex) != 0) {
    refuse("the replay was not saved: " + Utf8FromShiftJis(State().shell.warning.text));
    return kExitRefused;
  }
  std::string bytes;
  if (!ReadWholeFile(Replay::SlotPath(kReplaySlotIndex), bytes) ||
      !System::WriteFileReplacing(recordPath.string(), [&](std::FILE* file) {
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
      })) {
    refuse("cannot write " + recordPath.string());
    return kExitBadInput;
  }
  return kExitOk;
}

int Runner::run(const fs::path& recordPath, Outcome& outcome) {
  int playerKind = options_.playerKind;
  if (!options_.replayFile.empty()) {
    // The replay's own player kind plays it.
    if (loadReplay() != 0) {
      outcome.endReason = "refused";
      return kExitRefused;
    }
    playerKind = State().replay.header.playerKind;
    const int firstProgress = State().replay.header.stages[0].progress;
    replayStage_ = Replay::BeganInTheStage(firstProgress) ? Replay::StartStageOf(firstProgress) : -1;
    Replay::CloseFile();
  }
  if (!startGame(playerKind)) {
    outcome.endReason = stageNotLoaded_ ? "not-loaded" : "refused";
    return kExitRefused;
  }
  playFrames(outcome);
  // The script errors and warnings counted since the last stage load, told
  // as a stage load tells them.
  if (Script::ScriptErrorLog* log = Script::ScriptErrorLog::current()) log->flush();
  takeFaultLines(outcome);
  // Load errors, warnings and boxes (answered OK) went to `err` as they came.
  if (!options_.digest && !outcome.digests.empty()) out_ << outcome.digests.back() << '\n';
  KitEnd();
  if (playbackRefused_) return kExitRefused;
  if (!recordPath.empty()) return saveRecording(recordPath);
  return kExitOk;
}

// Discards what is written to it.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

}  // namespace

struct Session::Parts {
  Parts(const Options& given, std::ostream& err)
      : options(given), scratch(given.dataDir, given.savedReplays), runner(options, nullOut, err, kit, services) {}

  Options options;
  NullBuffer nullBuffer;
  std::ostream nullOut{&nullBuffer};
  ScratchFolder scratch;
  ScopedGameState gameState;
  SimKit kit{{}};
  ScopedKit installedKit{kit};

  SimServices services;
  ScopedGameServices installedServices{services};
  AppEnd appEnd;
  Runner runner;
  Outcome outcome;
  bool ok = false;
};

Session::Session(const Options& options, std::ostream& err) : parts_(std::make_unique<Parts>(options, err)) {
  if (!parts_->scratch.error().empty()) {
    err << "ymb-sim: " << parts_->scratch.error() << '\n';
    return;
  }
  std::vector<std::uint32_t> words;
  if (!StageStartPlayable(options, err) || !ReadButtons(options, words, err)) return;
  // Fed before the game starts: start-up reads input as a run's does.
  parts_->kit.setPadInput(options.pad);
  parts_->kit.feed(words);
  parts_->ok = parts_->runner.startGame(options.playerKind);
  if (parts_->ok) parts_->runner.beginFrames();
}

Session::~Session() = default;

bool Session::ok() const { return parts_->ok; }

bool Session::step() {
  SceneMaster::Impl& scenes = App::instance()->sceneMaster->impl();
  if (scenes.stack().empty()) return false;
  return scenes.update() == 0;
}

bool Session::play(const std::vector<std::uint32_t>& words) {
  parts_->kit.feed(words);
  return parts_->runner.playFedWords(parts_->outcome);
}

bool Session::playFrame() { return parts_->runner.playFrame(parts_->outcome); }

const Outcome& Session::outcome() const { return parts_->outcome; }

bool Session::inputRanOut() const { return parts_->kit.inputExhausted(); }

TaskSystem::Impl* Session::world() {
  if (!App::instance()->sceneMaster) return nullptr;
  MainScene::Impl* stage = FindStage(App::instance()->sceneMaster->impl());
  return stage != nullptr ? &stage->world() : nullptr;
}

namespace {

// One name of a list the outcome line gives: as it is, unless a blank, a
// comma, a quote, a backslash or a control byte in it (or a name that is
// empty or "-") could read otherwise; then in double quotes, a quote or a
// backslash after a backslash, a control byte as \xHH.
std::string ListedName(const std::string& name) {
  const bool plain = !name.empty() && name != "-" && std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7f || c == ',' || c == '"' || c == '\\';
  });
  if (plain) return name;
  std::string quoted = "\"";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < ' ' || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// The names joined by commas, or "-" for none.
std::string ListedNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty()) joined += ',';
    joined += ListedName(name);
  }
  return joined.empty() ? "-" : joined;
}

std::vector<std::string> NamesOf(const std::map<std::string, std::string>& files) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  return names;
}

}  // namespace

std::string OutcomeLine(const Outcome& outcome) {
  const auto yesNo = [](bool value) { return value ? "yes" : "no"; };
  return "outcome frames=" + std::to_string(outcome.frames) + " scene=" + std::to_string(outcome.lastScene) +
         " stage_cleared=" + yesNo(outcome.stageCleared) + " boss_defeated=" + yesNo(outcome.bossDefeated) +
         " end=" + outcome.endReason + " written=" + ListedNames(NamesOf(outcome.writtenFiles)) +
         " boss_life=" + std::to_string(outcome.bossLife) + " missing=" + ListedNames(outcome.missingFiles);
}

namespace {

Outcome RunGame(const Options& options, std::ostream& out, std::ostream& err, SimKit& kit) {
  Outcome outcome;
  outcome.endReason = "bad-input";
  std::vector<std::uint32_t> words;
  std::error_code failure;
  if (!StageStartPlayable(options, err) || !ReadButtons(options, words, err)) {
    outcome.exitCode = kExitBadInput;
    return outcome;
  }
  std::string replayBytes;
  if (!options.replayFile.empty() && !ReadWholeFile(options.replayFile, replayBytes)) {
    err << "ymb-sim: cannot read " << options.replayFile << '\n';
    outcome.exitCode = kExitBadInput;
    return outcome;
  }
  const fs::path recordPath = options.recordFile.empty() ? fs::path() : fs::absolute(options.recordFile, failure);
  // Opened before the run moves into its own folder, so a relative name is the caller's.
  std::ofstream scriptFile;
  if (!options.scriptOutputFile.empty()) {
    scriptFile.open(options.scriptOutputFile, std::ios::binary | std::ios::trunc);
    if (!scriptFile) {
      err << "ymb-sim: cannot write " << options.scriptOutputFile << '\n';
      outcome.exitCode = kExitBadInput;
      return outcome;
    }
  }
  std::ostream& scriptOut = options.scriptOutputFile.empty() ? out : scriptFile;

  ScratchFolder scratch(options.dataDir, options.savedReplays);
  if (!scratch.error().empty()) {
    err << "ymb-sim: " << scratch.error() << '\n';
    outcome.exitCode = kExitBadInput;
    return outcome;
  }
  if (!options.replayFile.empty()) {
    fs::create_directory(Replay::kFolder, failure);
    std::ofstream copy(Replay::SlotPath(kReplaySlotIndex), std::ios::binary);
    copy.write(replayBytes.data(), static_cast<std::streamsize>(replayBytes.size()));
    if (!copy) {
      err << "ymb-sim: cannot copy " << options.replayFile << '\n';
      outcome.exitCode = kExitBadInput;
      return outcome;
    }
  }

  ScopedGameState gameState;
  kit.setPadInput(options.pad);
  kit.feed(words);
  ScopedKit installedKit(kit);
  SimServices services;
  ScopedGameServices installedServices(services);
  try {
    AppEnd appEnd;
    Runner runner(options, out, err, kit, services);
    // Taken out again before the runner whose frame it reads ends.
    struct ConsoleInstall {
      explicit ConsoleInstall(std::shared_ptr<ScriptConsole> given) : console(std::move(given)) {
        State().shell.console = console;
      }
      ~ConsoleInstall() {
        console->flush();
        State().shell.console.reset();
      }
      std::shared_ptr<ScriptConsole> console;
    } install(std::make_shared<ScriptConsole>(scriptOut, runner.frame()));
    outcome.exitCode = runner.run(recordPath, outcome);
  } catch (const std::exception& error) {
    err << "ymb-sim: " << error.what() << '\n';
    outcome.exitCode = kExitRefused;
    outcome.endReason = "refused";
  }
  outcome.writtenFiles = scratch.writtenFiles();
  return outcome;
}

RunObserver& Observer() {
  static RunObserver observer;
  return observer;
}

}  // namespace

void SetRunObserver(RunObserver observer) { Observer() = std::move(observer); }

Outcome Run(const Options& options, std::ostream& out, std::ostream& err, SimKit& kit) {
  Outcome outcome = RunGame(options, out, err, kit);
  out << OutcomeLine(outcome) << '\n';
  if (Observer()) Observer()(options, outcome);
  return outcome;
}

Outcome Run(const Options& options, std::ostream& out, std::ostream& err) {
  SimKit kit({});
  return Run(options, out, err, kit);
}

}  // namespace YMB::Sim
