/*
 * Tests whether the frame is drawn and only then passes a call on, mostly through a temporary Pen
 * on the current kit. The setters for blend, brightness and filter are held back as well, so a
 * skipped frame leaves the kit's drawing state as it was. A set and its matching reset stay paired
 * as long as IsFrameDrawn gives the same answer for both.
 */
#include "app/draw/DrawPrimitives.h"

#include <utility>

#include "app/FrameTiming.h"
#include "app/draw/WorkScreens.h"
#include "platform/Kit.h"

namespace YMB::Draw {

using System::IsFrameDrawn;

// Only flipY == 1 turns the picture over here, while the stretching variants accept any non-zero
// flag.
void RectGraph(int left, int top, int right, int bottom, int x, int y, int graph, int transparent, int flipX,
               int flipY) {
  if (IsFrameDrawn()) Pen(CurrentKit()).rectGraph(left, top, right, bottom, x, y, graph, transparent, flipX, flipY);
}

void StretchRectGraph(int x, int y, int width, int height, int left, int top, int right, int bottom, int graph,
                      int transparent, int flipX, int flipY) {
  if (!IsFrameDrawn()) return;
  Pen(CurrentKit()).stretchRectGraph(x, y, width, height, left, top, right, bottom, graph, transparent, flipX, flipY);
}

void StretchGraph(int x, int y, int width, int height, int graph, int transparent, int flipX, int flipY) {
  if (IsFrameDrawn()) Pen(CurrentKit()).stretchGraph(x, y, width, height, graph, transparent, flipX, flipY);
}

// Pen fixes the scale at 1.0 and transparency at 1, so the caller chooses neither.
void RotatedRectGraph(double centerX, double centerY, int left, int top, int right, int bottom, double angle,
                      int graph, int flipX) {
  if (!IsFrameDrawn()) return;
  Pen(CurrentKit()).rotatedRectGraph(centerX, centerY, left, top, right, bottom, angle, graph, flipX);
}

// One scale serves both directions: a source 32 wide with targetWidth 48 is drawn at 1.5, height
// included. right must differ from left, because their difference is the divisor.
void RotatedStretchRectGraph(double centerX, double centerY, int left, int top, int right, int bottom,
                             double angle, int graph, double targetWidth, int flipX) {
  if (!IsFrameDrawn()) return;
  Pen(CurrentKit()).rotatedStretchRectGraph(centerX, centerY, left, top, right, bottom, angle, graph, targetWidth,
                                            flipX);
}

void FillScreen(int red, int green, int blue) {
  if (!IsFrameDrawn()) return;
  KitDrawBox(0, 0, Graphic::kScreenWidth, Graphic::kScreenHeight, KitGetColor(red, green, blue), 1);
}

void SetBlendAlpha(int mode, float alpha) {
  if (IsFrameDrawn()) Pen(CurrentKit()).setBlendAlpha(mode, alpha);
}

// Takes the kit's raw strength rather than a fraction, and the mode comes second. Unlike
// SetBlendAlpha, it passes every mode on, ALPHA_DELETE_ADD included.
void SetBlend(int parameter, int mode) {
  if (!IsFrameDrawn()) return;
  KitSetBlendMode(mode, parameter);
}

void ResetBlend() {
  if (IsFrameDrawn()) Pen(CurrentKit()).resetBlend();
}

int SetBright(float red, float green, float blue) {
  if (!IsFrameDrawn()) return -1;
  return Pen(CurrentKit()).setBright(red, green, blue);
}

void SetBrightGray(float level) {
  if (!IsFrameDrawn()) return;
  // Converted once and used for all three channels, so level 0.5 gives 127 in each.
  const int value = Pen::ToByte(level);
  KitSetBright(value, value, value);
}

void ResetBright() {
  if (IsFrameDrawn()) Pen(CurrentKit()).resetBright();
}

void SetTextureFilter(int mode) {
  if (IsFrameDrawn()) Pen(CurrentKit()).setTextureFilter(mode);
}

}  // namespace YMB::Draw
