#pragma once
// The thin layer every game draw goes through. Each wrapper makes its one kit
// call only on a frame that is drawn (System::IsFrameDrawn), so a skipped frame
// or a replay seek costs no drawing at all while the logic runs in full.
//
// Conventions: source rectangles by their edges (right and bottom exclusive),
// flips by flags (vertical flip mode 1 turns the picture upside down), alpha as
// a fraction 0..1 (the kit gets alpha x 255 truncated), blend modes as the
// scripts' ALPHA_* values.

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

}  // namespace YMB::Draw
