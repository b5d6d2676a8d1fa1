#pragma once
// The talk window on screen: the page text rendered once into the text canvas,
// the window with its opening and closing animation, the revealed lines, the
// next-page mark and the two faces with their fades.
//
// Layout: the window picture (375 x 137) at (125, 66); text line n at
// x 155, y 88 + 24n, 14 pixels a full-width character, four lines shown;
// faces (512 x 512) at (128 x slot, -32).

namespace YMB {
class ICtxDraw;
}

namespace YMB::Talk {

// Draws the measured page into the text canvas, even on a frame that is not drawn.
void RenderText();
// The face fades' step, once a world frame while the window shows and is
// neither opening nor closing, drawn or not: the fades, the settling and the
// swap of a settled new face. The talk reads whether they settled.
void AdvanceFaces();
// The window, faces and text as the step left them.
void DrawTalk(ICtxDraw& ctx);
// One step of the face fades; true when both slots are done. A skipped slot counts as done.
bool StepFaceFades(int step, bool skipLeft, bool skipRight);
// Settled fades: a new face becomes the shown one, a faded-out slot empty.
void SwapFaceImages();

}  // namespace YMB::Talk
