#pragma once
// Images, animation, draw types and blends, the draw natives a script calls
// inside its draw callback, and the 3-D models. A list index outside its
// list, or an entry whose load failed, draws and sets nothing.

#include <string_view>

#include "app/state/Square.h"
#include "binding/actions/ActionTarget.h"
#include "binding/actions/ValueBridge.h"
#include "script/runtime/values/Any.h"

namespace YMB::Action {

// The handle variable of list entry index, or null.
const int* Entry(const HandleList& list, int index);

// Appends a reference to the stage's variable for the picture; a path the
// path checker refuses (it must lie under "data/") appends a failed entry.
void LoadImage(ActionTarget& target, std::string_view path);
void SetImages(ActionTarget& target, int number, int damageNumber);
void SetGraphicPos(ActionTarget& target, int x, int y);

// The ping-pong frame of count n: nothing for speed below 1 or max below 2.
bool LoopAnimeFrame(std::int64_t n, int max, int speed, int plus, int& anime);
void LoopAnime(ActionTarget& target, int max, int speed, int plus, int counter);
// Hidden for the first `on` counts of every period; nothing for a period below 1.
bool LoopBlinkHidden(std::int64_t n, int period, int on, bool& hidden);
// The game's blink period (1, 2 or 3), as start-up set it.
int BlinkPeriod();
void LoopBlink(ActionTarget& target, int counter, int max, int border);

void SetDrawType(ActionTarget& target, int type);
void SetBlend(ActionTarget& target, int blend);
void SetWhiteAlpha(ActionTarget& target, float alpha);
void SetAllWhiteAlpha(ActionTarget& target, float alpha);

void SetDrawArea(ActionTarget& target, const Square& area);
void DrawLayer(ActionTarget& target, const Script::Pair& pos, int imageNum, const Square& rect,
               const moss::Any& flags, bool tiled);
void DrawBillboard3D(ActionTarget& target, const Script::Triple& at, const Script::Triple& rotation, int imageNum,
                     float size, float angle, const moss::Any& flags);

struct PolygonArguments {
  Script::Triple pos, norm, rot;
  int imageNum = 0;
  Script::Pair size, textureRate, textureShift;
  int alphaMode = 1;
  float alpha = 1.0f;
  Script::Rgba difColor, spcColor;
  int rotOrder = 0;
};
void DrawPolygonIndexed(ActionTarget& target, const PolygonArguments& arguments);

// "data/model" + name, no separator between; -1 for a name the path checker refuses.
int LoadModel(std::string_view name);

}  // namespace YMB::Action
