#pragma once
// Stand-in for the talk system until it lands: the start-up load of the
// speaker table and the re-render of the talk window's text.

namespace YMB::Talk {

void LoadTalkIni();
// In story mode stores n as the talk to run and answers 1; otherwise, or for
// n = -1, clears the talk state and answers 0.
int RequestTalk(int n);
// The talk that runs or is pending, else -1.
int CurrentTalk();
void RenderText();

}  // namespace YMB::Talk
