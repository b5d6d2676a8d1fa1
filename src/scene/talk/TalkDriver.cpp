#include "scene/talk/TalkDriver.h"

#include <algorithm>

#include "app/draw/Graphic.h"
#include "app/input/InputButtons.h"
#include "app/sound/SoundEffect.h"
#include "app/state/GameState.h"
#include "scene/talk/TalkData.h"
#include "scene/talk/TalkInterpreter.h"
#include "scene/talk/TalkText.h"
#include "scene/talk/TalkWindow.h"
#include "world/ICtx.h"
#include "world/StageData.h"

namespace YMB::Talk {

namespace {

constexpr char kWindowPicture[] = "data/common/graphic/system/talkwin.bmp";
// The opening and closing animations run until their counter passes this.
constexpr int kAnimationFrames = 75;
// A page end slides the page out until its counter passes this.
constexpr int kPageEndFrames = 20;
// Closing skipped to its end (START, or a section that is only "@end").
constexpr int kClosedCounter = 100;

TalkState& Talk() { return State().talk; }

bool Pushed(int button) { return State().input.buttons[static_cast<std::size_t>(button)] == Input::KEY_PUSH; }

void Close(ICtx& ctx) {
  TalkState& talk = Talk();
  talk.windowVisible = false;
  talk.windowState = WindowState::Idle;
  talk.pageRendered = false;
  StageData& stage = ctx.stageData();
  if (stage.talkWindowLoaded) {
    Graphic::Release(&talk.windowImage);
    for (FaceSlot& slot : talk.faces) {
      Graphic::Release(&slot.image);
      Graphic::Release(&slot.pendingImage);
      slot.pendingPath.clear();
    }
    Sound::ReleaseTalkEffects();
    stage.talkWindowLoaded = false;
  }
  talk.id = -1;
  talk.active = false;
  // A scene that waits for its talk (-1) goes on.
  if (State().player.record.controlStop == -1) State().player.record.controlStop = 0;
}

bool Start(ICtx& ctx) {
  TalkState& talk = Talk();
  if (!TalkLoad(talk.id)) {
    talk.active = false;
    talk.id = -1;
    talk.windowVisible = false;
    return false;
  }
  talk.pageOpacity = 0.2f;
  talk.windowState = WindowState::Opening;
  talk.counter = 0;
  if (!talk.tokens.empty() && talk.tokens.front() == "@end") {
    talk.windowState = WindowState::Closing;
    talk.counter = kClosedCounter;
  }
  StageData& stage = ctx.stageData();
  if (!stage.talkWindowLoaded) Graphic::Reload(kWindowPicture, &talk.windowImage);
  stage.talkWindowLoaded = true;
  talk.pageRendered = false;
  return true;
}

// Releases the first stop entry whose flag has its value; any other waiting
// entry holds the talk. Runs every frame of a talk, mostly with none waiting:
// the standard search skips the others (in the fuzz build without a counted
// branch for each, since the standard library is left out of coverage).
void ScanStopEntries() {
  TalkState& talk = Talk();
  const auto end = talk.stopWaiting.end();
  for (auto waiting = std::find(talk.stopWaiting.begin(), end, true); waiting != end;
       waiting = std::find(waiting + 1, end, true)) {
    const auto index = static_cast<std::size_t>(waiting - talk.stopWaiting.begin());
    if (talk.flags[index] == talk.stopValues[index]) {
      *waiting = false;
      talk.windowState = WindowState::Ready;
      return;
    }
    talk.windowState = WindowState::WaitingForFlag;
  }
}

void RunReady(ICtx& ctx) {
  TalkState& talk = Talk();
  talk.counter = std::max(talk.counter, 10);
  const int result = RunCommands(RunMode::Execute, ShouldMirror(ctx));
  talk.lastResult = result;
  if (result == kStop) {
    talk.windowState = WindowState::WaitingForFlag;
  } else if (result == kPage || result == kEnd) {
    talk.windowState = WindowState::PageEnd;
    talk.counter = 0;
  } else if (!talk.pageRendered) {
    talk.windowState = WindowState::RenderPage;
  } else if (result > kPage) {
    talk.windowState = WindowState::TextAdded;
  }
}

// One character of the reveal; false once the page is out.
bool RevealStep() {
  TalkState& talk = Talk();
  const std::string& text = talk.displayText;
  // A speaker change inside a page may shorten the text before the reveal.
  auto position = std::min(static_cast<std::size_t>(std::max(talk.revealPosition, 0)), text.size());
  if (IsLineBreakAt(text, position)) {
    ++talk.currentLine;
    talk.column = 0;
    position += kLineBreak.size();
  }
  if (position < text.size()) position += static_cast<std::size_t>(CharacterBytes(text, position));
  while (IsLineBreakAt(text, position)) {
    ++talk.currentLine;
    talk.column = -1;
    position += kLineBreak.size();
  }
  ++talk.column;
  talk.revealPosition = static_cast<int>(position);
  if (position >= text.size()) {
    if (talk.lastResult == kWaitOk) {
      talk.windowState = WindowState::WaitingForOk;
      talk.blinkCounter = 0;
    } else if (talk.lastResult == kWait) {
      talk.windowState = WindowState::Waiting;
    } else {
      talk.windowState = WindowState::Ready;
    }
    return false;
  }
  const int first = std::max(talk.currentLine - 3, 0);
  talk.firstVisibleLine = first;
  if (first != talk.previousFirstVisibleLine) {
    talk.counter = 0;  // the lines slide up
    talk.previousFirstVisibleLine = first;
  }
  return true;
}

void Reveal() {
  TalkState& talk = Talk();
  const bool ok = Pushed(Input::kOk);
  const bool whole = talk.textSpeed == -1;
  if (!whole && !ok && (talk.textSpeed <= 0 || talk.counter % talk.textSpeed != 0)) return;
  while (RevealStep() && (ok || whole)) {
  }
}

// The state's own step; true when the talk closed.
bool RunHandler(ICtx& ctx) {
  TalkState& talk = Talk();
  switch (talk.windowState) {
    case WindowState::Opening:
      if (talk.counter > kAnimationFrames) talk.windowState = WindowState::Ready;
      talk.counter += 2;
      break;
    case WindowState::RenderPage:
      RunCommands(RunMode::Measure, ShouldMirror(ctx));
      RenderText();
      talk.lastResult = 0;
      talk.windowState = WindowState::Ready;
      break;
    case WindowState::Reveal: Reveal(); break;
    case WindowState::Closing:
      if (talk.counter > kAnimationFrames) {
        Close(ctx);
        return true;
      }
      talk.counter += 2;
      break;
    case WindowState::PageEnd:
      if (talk.counter > kPageEndFrames) {
        talk.pageOpacity = 0.2f;
        talk.pageRendered = false;
        talk.firstVisibleLine = 0;
        talk.previousFirstVisibleLine = 0;
        talk.windowState = WindowState::Ready;
        if (talk.lastResult == kEnd) {
          talk.windowState = WindowState::Closing;
          talk.counter = 0;
        }
      }
      ++talk.counter;
      break;
    case WindowState::Waiting:
      if (talk.waitCounter > 0) {
        --talk.waitCounter;
      } else {
        talk.windowState = WindowState::Ready;
        talk.waitCounter = -1;
      }
      break;
    case WindowState::TextAdded:
      ComposeDisplayText();
      talk.windowState = talk.lastResult < kColor ? WindowState::Reveal : WindowState::Ready;
      break;
    case WindowState::WaitingForOk:
      ++talk.blinkCounter;
      if (Pushed(Input::kOk)) {
        talk.blinkCounter = 0;
        talk.windowState = WindowState::Ready;
      }
      break;
    case WindowState::Idle:
    case WindowState::Ready:
    case WindowState::WaitingForFlag: break;
  }
  return false;
}

}  // namespace

int RequestTalk(int id) {
  TalkState& talk = Talk();
  if (State().shell.progressFlags.storyMode != 0 && id != -1) {
    talk.id = id;
    talk.active = true;
    return 1;
  }
  talk.id = -1;
  talk.active = false;
  talk.windowVisible = false;
  return 0;
}

int CurrentTalk() { return Talk().active ? Talk().id : -1; }
bool IsTalkActive() { return Talk().active; }
bool IsTalkWindowShown() { return Talk().windowVisible; }

bool UpdateTalk(ICtx& ctx) {
  TalkState& talk = Talk();
  if (State().shell.progressFlags.storyMode == 0) {
    // The window goes with the talk, so nothing is left on the screen.
    if (talk.windowState != WindowState::Idle || talk.windowVisible) Close(ctx);
    talk.active = false;
    talk.id = -1;
    return true;
  }
  State().stage.menuBlock = true;  // START belongs to the talk this frame
  talk.windowVisible = true;
  if (talk.windowState == WindowState::Idle && !Start(ctx)) return true;

  if (Pushed(Input::kStart) && talk.windowState != WindowState::Closing) {
    Sound::PlayEffect(-1, &State().sound.menuSound, -1.0f);
    talk.facesSettled = true;
    talk.windowState = WindowState::Closing;
    talk.counter = kClosedCounter;
  } else if (!talk.facesSettled) {
    if (talk.windowState == WindowState::WaitingForOk) ++talk.counter;
    return false;
  }

  if (talk.windowState != WindowState::Closing) ScanStopEntries();
  if (talk.windowState == WindowState::Ready) RunReady(ctx);
  if (RunHandler(ctx)) return true;

  ++talk.counter;
  if (talk.windowState != WindowState::Opening && talk.windowState != WindowState::Closing)
    talk.pageOpacity = std::min(talk.pageOpacity + 0.05f, 1.0f);
  State().input.buttons[Input::kOk] = Input::KEY_FREE;
  State().input.buttons[Input::kCancel] = Input::KEY_FREE;
  return false;
}

}  // namespace YMB::Talk
