/*
 * Keeps the current talk as a number and a running flag in the stage state; loading and rendering
 * do nothing.
 */
#include "scene/TalkStandIn.h"

#include "app/state/GameState.h"

namespace YMB::Talk {

void LoadTalkIni() {}
void RenderText() {}

int RequestTalk(int n) {
  auto& stage = State().stage;
  if (State().shell.progressFlags.storyMode != 0 && n != -1) {
    stage.talkId = n;
    stage.talkRunning = true;
    return 1;
  }
  stage.talkId = -1;
  stage.talkRunning = false;
  stage.talkPending = 0;
  return 0;
}

// talkId counts only while talkRunning is set.
int CurrentTalk() { return State().stage.talkRunning ? State().stage.talkId : -1; }

}  // namespace YMB::Talk
