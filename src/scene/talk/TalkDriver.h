#pragma once
// The talk driver: requests, the per-frame step of the talk window's state
// machine (opening, pages typed out, waits, page ends, closing) and the close.
// The world's talk task calls UpdateTalk while a talk is active and DrawTalk
// (TalkWindow.h) while the window is visible.

namespace YMB {
class ICtx;
}

namespace YMB::Talk {

// In story mode and for an id other than -1: the talk is asked for (1).
// Otherwise the talk state is cleared and the window hidden (0).
int RequestTalk(int id);
// The talk's id while it is requested or running, else -1 (c_get_talk).
int CurrentTalk();
bool IsTalkActive();
bool IsTalkWindowShown();

// One frame of the talk; true when it is over or did not start.
bool UpdateTalk(ICtx& ctx);

}  // namespace YMB::Talk
