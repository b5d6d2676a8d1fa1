#pragma once
// Stand-in for the talk system until it lands: the start-up load of the
// speaker table and the re-render of the talk window's text.

namespace YMB::Talk {

// 1 while the talk window's text is shown.
extern int textShown;

void LoadTalkIni();
void RenderText();

}  // namespace YMB::Talk
