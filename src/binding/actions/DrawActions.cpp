/*
 * Carries out a script's drawing requests in two ways. Some actions only change state that is
 * kept: the sprite fields of the task, its image list or the stage's draw fields. Others draw at
 * once through the Draw helpers and the Kit. Pictures are named by their index in the target's
 * image list, so images must be loaded before an action can refer to them, and Entry is the one
 * place where such an index is checked. Actions on a target without a task change and draw
 * nothing.
 */
#include "binding/actions/DrawActions.h"

#include <string>

#include "app/FrameTiming.h"
#include "app/draw/Draw3D.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/DrawTiles.h"
#include "app/state/GameState.h"
#include "binding/ScriptPathCheck.h"
#include "binding/ScriptValues.h"
#include "enemy/EnemyScriptFields.h"
#include "platform/Kit.h"
#include "world/ICtx.h"
#include "world/StageData.h"

namespace YMB::Action {
namespace {

// What a refused or failed image entry refers to: no picture.
const int kNoPicture = -1;

// Passed as alphaMode, this makes the polygon set no blend mode of its own before it is drawn.
constexpr int kBlendUntouched = 9999;

// Written so that NaN fails the first comparison and gives 0, which keeps the caller's cast to int
// defined. An alpha of 0.5 gives 127.5, which that cast cuts to 127.
float ClampedAlpha255(float alpha) {
  const float v = alpha * 255.0f;
  return v >= 0.0f ? (v <= 255.0f ? v : 255.0f) : 0.0f;
}

}  // namespace

// Null means the index is negative or past the end, and callers then leave the old picture in
// place or draw nothing. The result points at the handle variable, not at a copy of its value.
const int* Entry(const HandleList& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

void LoadImage(ActionTarget& target, std::string_view path) {
  ICtx* ctx = target.context();
  if (target.task() == nullptr || ctx == nullptr) return;
  static constexpr const char* kPlace = "c_load_image";
  if (!Script::CheckScriptPath(path, path, Script::PathPiece::RelativeFile, kPlace)) {
    // A refused path still takes up a place in the list. Without it every image loaded later would
    // move down by one and the script's image numbers would name the wrong pictures.
    target.appendImage(&kNoPicture);
    return;
  }
  const int* variable = ctx->loadStageGraphic(std::string(path));
  target.appendImage(variable == nullptr ? &kNoPicture : variable);
}

void SetImages(ActionTarget& target, int number, int damageNumber) {
  ITaskDrawable* task = target.task();
  if (task == nullptr) return;
  if (const int* picture = Entry(target.images(), number)) task->sprite.picture = picture;
  Enemy::ScriptFields* fields = target.kind() == ScriptKind::Enemy ? target.enemy() : nullptr;
  // A damage number of -1 asks for no damage picture. Any other number without an entry also
  // leaves damagePicture and notBlinkF as they were, and the normal picture set above stays either
  // way.
  if (fields == nullptr || damageNumber == -1) return;
  if (const int* damage = Entry(target.images(), damageNumber)) {
    fields->damagePicture = damage;
    fields->notBlinkF = true;
  }
}

void SetGraphicPos(ActionTarget& target, int x, int y) {
  if (ITaskDrawable* task = target.task()) {
    task->sprite.anime = x;
    task->sprite.graphic = y;
  }
}

// Plays the frames forward and back without repeating either end. With max 4, speed 1 and plus 0
// the cycle is 6 and n from 0 to 5 gives 0, 1, 2, 3, 2, 1. Fewer than two frames or a speed below
// 1 returns false and leaves anime alone, which also keeps both divisors above zero.
bool LoopAnimeFrame(std::int64_t n, int max, int speed, int plus, int& anime) {
  if (speed < 1 || max < 2) return false;
  const std::int64_t cycle = 2 * static_cast<std::int64_t>(max) - 2;
  const std::int64_t b = (n / speed) % cycle;
  anime = Wrap(b <= max - 2 ? plus + b : plus + (cycle - b));
  return true;
}

void LoopAnime(ActionTarget& target, int max, int speed, int plus, int counter) {
  ITaskDrawable* task = target.task();
  if (task == nullptr) return;
  // A counter of -1 selects the task's own count, so a script cannot pass -1 as a real count.
  const std::int64_t n = counter == -1 ? task->c_count : counter;
  LoopAnimeFrame(n, max, speed, plus, task->sprite.anime);
}

// Hidden comes first in each period: with period 10 and on 4, counts 0 to 3 are hidden and 4 to 9
// are shown. A period below 1 returns false, and LoopBlink then keeps the sprite's current
// notDraw.
bool LoopBlinkHidden(std::int64_t n, int period, int on, bool& hidden) {
  if (period < 1) return false;
  hidden = n % period < on;
  return true;
}

int BlinkPeriod() { return System::BlinkPeriod(); }

void LoopBlink(ActionTarget& target, int counter, int max, int border) {
  ITaskDrawable* task = target.task();
  if (task == nullptr) return;
  const int p = BlinkPeriod();
  const std::int64_t n = counter == -1 ? task->c_count : counter;
  // Left at their defaults, max and border give equal halves: hidden for p counts, then shown for
  // p counts.
  const int period = max == -1 ? 2 * p : max;
  const int on = border == -1 ? p : border;
  bool hidden = false;
  if (LoopBlinkHidden(n, period, on, hidden)) task->sprite.notDraw = hidden ? 1 : 0;
}

void SetDrawType(ActionTarget& target, int type) {
  if (ITaskDrawable* task = target.task()) task->sprite.drawType = type;
}

void SetBlend(ActionTarget& target, int blend) {
  if (ITaskDrawable* task = target.task()) task->sprite.blend = blend;
}

void SetWhiteAlpha(ActionTarget& target, float alpha) {
  // The value belongs to the stage, not to the calling task, so the last caller to write it wins.
  // The task is tested only so that a detached object has no effect.
  if (target.task() != nullptr && target.context() != nullptr) target.context()->stageData().drawFields.whiteAlpha = alpha;
}

void SetAllWhiteAlpha(ActionTarget& target, float alpha) {
  if (target.task() != nullptr && target.context() != nullptr) target.context()->stageData().drawFields.allWhiteAlpha = alpha;
}

void SetDrawArea(ActionTarget& target, const Square& area) {
  if (target.task() == nullptr) return;
  KitSetDrawArea(area.x1, area.y1, area.x2, area.y2);
}

void DrawLayer(ActionTarget& target, const Script::Pair& pos, int imageNum, const Square& rect,
               const moss::Any& flags, bool tiled) {
  const int* picture = Entry(target.images(), imageNum);
  if (target.task() == nullptr || picture == nullptr) return;
  const int trans = Script::BoolOption(true, "trans", flags) ? 1 : 0;
  const int flipX = Script::BoolOption(false, "horizon_turn", flags) ? 1 : 0;
  const int flipY = Script::BoolOption(false, "vertical_turn", flags) ? 1 : 0;
  // Positions are cut toward zero to whole pixels, so 10.9 becomes 10 and -0.5 becomes 0.
  const int x = Truncate(pos.x);
  const int y = Truncate(pos.y);
  // The tile_x option is read only for the tiled form; the plain form ignores it.
  if (tiled)
    Draw::LoopedRectGraph(Script::IntOption(0, "tile_x", flags), rect.x1, rect.y1, rect.x2, rect.y2, x, y, *picture,
                          trans, flipX, flipY);
  else
    Draw::RectGraph(rect.x1, rect.y1, rect.x2, rect.y2, x, y, *picture, trans, flipX, flipY);
}

void DrawBillboard3D(ActionTarget& target, const Script::Triple& at, const Script::Triple& rotation, int imageNum,
                     float size, float angle, const moss::Any& flags) {
  const int* picture = Entry(target.images(), imageNum);
  if (target.task() == nullptr || picture == nullptr) return;
  const int trans = Script::BoolOption(true, "trans", flags) ? 1 : 0;
  const int flip = Script::BoolOption(false, "horizon_turn", flags) ? 1 : 0;
  Draw::Billboard3D(static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.z),
                    static_cast<float>(rotation.x), static_cast<float>(rotation.y), static_cast<float>(rotation.z),
                    *picture, size, angle, trans, flip);
}

void DrawPolygonIndexed(ActionTarget& target, const PolygonArguments& a) {
  if (target.task() == nullptr) return;
  // Blend calls are limited to frames that are really drawn, while the polygon call below is made
  // on every frame.
  const bool drawn = System::IsFrameDrawn();
  if (drawn && a.alphaMode != kBlendUntouched)
    KitSetBlendMode(a.alphaMode, static_cast<int>(ClampedAlpha255(a.alpha)));
  const int* picture = Entry(target.images(), a.imageNum);
  Draw::QuadSpec quad;
  quad.x = static_cast<float>(a.pos.x);
  quad.y = static_cast<float>(a.pos.y);
  quad.z = static_cast<float>(a.pos.z);
  quad.normalX = static_cast<float>(a.norm.x);
  quad.normalY = static_cast<float>(a.norm.y);
  quad.normalZ = static_cast<float>(a.norm.z);
  quad.rotationX = static_cast<float>(a.rot.x);
  quad.rotationY = static_cast<float>(a.rot.y);
  quad.rotationZ = static_cast<float>(a.rot.z);
  quad.graph = picture == nullptr ? -1 : *picture;
  quad.width = static_cast<float>(a.size.x);
  quad.height = static_cast<float>(a.size.y);
  quad.uSpan = static_cast<float>(a.textureRate.x);
  quad.vSpan = static_cast<float>(a.textureRate.y);
  quad.uOrigin = static_cast<float>(a.textureShift.x);
  quad.vOrigin = static_cast<float>(a.textureShift.y);
  quad.diffuse = {a.difColor.r, a.difColor.g, a.difColor.b, a.difColor.a};
  quad.specular = {a.spcColor.r, a.spcColor.g, a.spcColor.b, a.spcColor.a};
  quad.rotationOrder = a.rotOrder;
  if (picture != nullptr) Draw::Polygon3D(quad);
  // Runs even when no picture was found or alphaMode was 9999, so a blend mode set before this
  // call does not outlast it on a drawn frame.
  if (drawn) KitSetBlendMode(0, 255);
}

int LoadModel(std::string_view name) {
  static constexpr const char* kPlace = "c_load_model";
  // No separator is added, so the name has to bring its own: "/boss" gives "data/model/boss", but
  // "boss" gives "data/modelboss". A name that fails the check answers -1 and never reaches the
  // Kit.
  const std::string path = "data/model" + std::string(name);
  if (!Script::CheckScriptPath(name, path, Script::PathPiece::ScriptName, kPlace)) return -1;
  return KitLoadModel(path.c_str());
}

}  // namespace YMB::Action
