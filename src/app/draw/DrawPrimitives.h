#pragma once
// The thin layer every game draw goes through. Each wrapper makes its one kit
// call only on a frame that is drawn (System::IsFrameDrawn), so a skipped frame
// or a replay seek costs no drawing at all while the logic runs in full.
//
// Conventions: source rectangles by their edges (right and bottom exclusive),
// flips by flags (vertical flip mode 1 turns the picture upside down), alpha as
// a fraction 0..1 (the kit gets alpha x 255 truncated), blend modes as the
// scripts' ALPHA_* values.

#include <utility>

#include "platform/Kit.h"
#include "platform/KitTypes.h"

namespace YMB::Draw {

// Texture filters of KitSetTextureFilter.
inline constexpr int kFilterNearest = 0;
inline constexpr int kFilterBilinear = 1;

void RectGraph(int left, int top, int right, int bottom, int x, int y, int graph, int transparent,
               int flipX, int flipY);
void StretchRectGraph(int x, int y, int width, int height, int left, int top, int right, int bottom,
                      int graph, int transparent, int flipX, int flipY);
void StretchGraph(int x, int y, int width, int height, int graph, int transparent, int flipX, int flipY);
void RotatedRectGraph(double centerX, double centerY, int left, int top, int right, int bottom, double angle,
                      int graph, int flipX);
// Scaled so that the source width becomes targetWidth.
void RotatedStretchRectGraph(double centerX, double centerY, int left, int top, int right, int bottom,
                             double angle, int graph, double targetWidth, int flipX);
void FillScreen(int red, int green, int blue);

// Mode ALPHA_DELETE_ADD (9999) keeps the current mode.
void SetBlendAlpha(int mode, float alpha);
void SetBlend(int parameter, int mode);
void ResetBlend();
// -1 (and nothing done) on a frame that is not drawn, else the kit's result.
int SetBright(float red, float green, float blue);
void SetBrightGray(float level);
void ResetBright();
void SetTextureFilter(int mode);

// The same primitives on a kit already looked up, for a frame known to be
// drawn: a caller that makes several kit calls for one sprite (or many
// sprites) tests the frame once and takes the kit once instead of per call.
// The kit calls are those the free functions above make.
class Pen {
 public:
  explicit Pen(IKit& kit) : kit_(kit) {}

  void rectGraph(int left, int top, int right, int bottom, int x, int y, int graph, int transparent, int flipX,
                 int flipY) {
    const int width = right - left;
    const int height = bottom - top;
    if (flipY != 1) {
      kit_.DrawImagePart(x, y, left, top, width, height, graph, transparent, flipX);
      return;
    }
    int x1 = x, x2 = x + width;
    if (flipX) std::swap(x1, x2);
    kit_.DrawImagePartStretched(x1, y + height, x2, y, left, top, width, height, graph, transparent);
  }
  void stretchRectGraph(int x, int y, int width, int height, int left, int top, int right, int bottom, int graph,
                        int transparent, int flipX, int flipY) {
    int x1 = x, x2 = x + width, y1 = y, y2 = y + height;
    if (flipX) std::swap(x1, x2);
    if (flipY) std::swap(y1, y2);
    kit_.DrawImagePartStretched(x1, y1, x2, y2, left, top, right - left, bottom - top, graph, transparent);
  }
  void stretchGraph(int x, int y, int width, int height, int graph, int transparent, int flipX, int flipY) {
    int x1 = x, x2 = x + width, y1 = y, y2 = y + height;
    if (flipX) std::swap(x1, x2);
    if (flipY) std::swap(y1, y2);
    kit_.DrawImageStretched(x1, y1, x2, y2, graph, transparent);
  }
  void rotatedRectGraph(double centerX, double centerY, int left, int top, int right, int bottom, double angle,
                        int graph, int flipX) {
    kit_.DrawImagePartRotated(centerX, centerY, left, top, right - left, bottom - top, 1.0, angle, graph, 1, flipX);
  }
  void rotatedStretchRectGraph(double centerX, double centerY, int left, int top, int right, int bottom,
                               double angle, int graph, double targetWidth, int flipX) {
    const int width = right - left;
    kit_.DrawImagePartRotated(centerX, centerY, left, top, width, bottom - top, targetWidth / width, angle, graph, 1,
                              flipX);
  }
  void setBlendAlpha(int mode, float alpha) {
    if (mode != ALPHA_DELETE_ADD) kit_.SetBlendMode(mode, ToByte(alpha));
  }
  void resetBlend() { kit_.SetBlendMode(ALPHA_NONE, 255); }
  int setBright(float red, float green, float blue) {
    return kit_.SetBright(ToByte(red), ToByte(green), ToByte(blue));
  }
  void resetBright() { kit_.SetBright(255, 255, 255); }
  void setTextureFilter(int mode) { kit_.SetTextureFilter(mode); }

  // Alpha as the kit takes it: x 255, truncated.
  static int ToByte(float fraction) { return static_cast<int>(fraction * 255.0f); }

 private:
  IKit& kit_;
};

}  // namespace YMB::Draw
