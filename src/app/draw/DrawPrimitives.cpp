#include "app/draw/DrawPrimitives.h"

#include <utility>

#include "app/FrameTiming.h"
#include "app/draw/WorkScreens.h"
#include "platform/Kit.h"

namespace YMB::Draw {

using System::IsFrameDrawn;

namespace {

int ToByte(float fraction) { return static_cast<int>(fraction * 255.0f); }

}  // namespace

void RectGraph(int left, int top, int right, int bottom, int x, int y, int graph, int transparent, int flipX,
               int flipY) {
  if (!IsFrameDrawn()) return;
  const int width = right - left;
  const int height = bottom - top;
  if (flipY != 1) {
    KitDrawImagePart(x, y, left, top, width, height, graph, transparent, flipX);
    return;
  }
  int x1 = x, x2 = x + width;
  if (flipX) std::swap(x1, x2);
  KitDrawImagePartStretched(x1, y + height, x2, y, left, top, width, height, graph, transparent);
}

void StretchRectGraph(int x, int y, int width, int height, int left, int top, int right, int bottom, int graph,
                      int transparent, int flipX, int flipY) {
  if (!IsFrameDrawn()) return;
  int x1 = x, x2 = x + width, y1 = y, y2 = y + height;
  if (flipX) std::swap(x1, x2);
  if (flipY) std::swap(y1, y2);
  KitDrawImagePartStretched(x1, y1, x2, y2, left, top, right - left, bottom - top, graph, transparent);
}

void StretchGraph(int x, int y, int width, int height, int graph, int transparent, int flipX, int flipY) {
  if (!IsFrameDrawn()) return;
  int x1 = x, x2 = x + width, y1 = y, y2 = y + height;
  if (flipX) std::swap(x1, x2);
  if (flipY) std::swap(y1, y2);
  KitDrawImageStretched(x1, y1, x2, y2, graph, transparent);
}

void RotatedRectGraph(double centerX, double centerY, int left, int top, int right, int bottom, double angle,
                      int graph, int flipX) {
  if (!IsFrameDrawn()) return;
  KitDrawImagePartRotated(centerX, centerY, left, top, right - left, bottom - top, 1.0, angle, graph, 1, flipX);
}

void RotatedStretchRectGraph(double centerX, double centerY, int left, int top, int right, int bottom,
                             double angle, int graph, double targetWidth, int flipX) {
  if (!IsFrameDrawn()) return;
  const int width = right - left;
  KitDrawImagePartRotated(centerX, centerY, left, top, width, bottom - top, targetWidth / width, angle, graph, 1,
                          flipX);
}

void FillScreen(int red, int green, int blue) {
  if (!IsFrameDrawn()) return;
  KitDrawBox(0, 0, Graphic::kScreenWidth, Graphic::kScreenHeight, KitGetColor(red, green, blue), 1);
}

void SetBlendAlpha(int mode, float alpha) {
  if (!IsFrameDrawn() || mode == ALPHA_DELETE_ADD) return;
  KitSetBlendMode(mode, ToByte(alpha));
}

void SetBlend(int parameter, int mode) {
  if (!IsFrameDrawn()) return;
  KitSetBlendMode(mode, parameter);
}

void ResetBlend() {
  if (!IsFrameDrawn()) return;
  KitSetBlendMode(ALPHA_NONE, 255);
}

int SetBright(float red, float green, float blue) {
  if (!IsFrameDrawn()) return -1;
  return KitSetBright(ToByte(red), ToByte(green), ToByte(blue));
}

void SetBrightGray(float level) {
  if (!IsFrameDrawn()) return;
  const int value = ToByte(level);
  KitSetBright(value, value, value);
}

void ResetBright() {
  if (!IsFrameDrawn()) return;
  KitSetBright(255, 255, 255);
}

void SetTextureFilter(int mode) {
  if (!IsFrameDrawn()) return;
  KitSetTextureFilter(mode);
}

}  // namespace YMB::Draw
