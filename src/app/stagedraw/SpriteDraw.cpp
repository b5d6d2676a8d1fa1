/*
 * Draws one sprite task at a time from its field record: enemies, both kinds of shot, particles
 * and screen layers. The enemy and shot entries cull first, work out a placement from scroll,
 * shift, facing and flips, and pass it through the brightness step to the switch on the draw type.
 * Particles join at that switch directly, under brightness and blend that their caller resets. The
 * type draws that change filter or blend put them back themselves, so one sprite's settings do not
 * leak into the next. Scroll and draw interval come from the shared game state.
 */
#include "app/stagedraw/SpriteDraw.h"

#include <cstdint>

#include "app/FrameTiming.h"
#include "app/draw/Cursor.h"
#include "app/draw/Draw3D.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/DrawTiles.h"
#include "app/draw/SystemPictures.h"
#include "app/draw/WorkScreens.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Draw {

namespace {

constexpr int kFlashSize = 64;
constexpr int kFlashLastCount = 59;
constexpr int kHitSparkShot = 100;

enum class Member { Enemy, PlayerShot, EnemyShot, Particle };

// Scroll, the mirrored shift and any quake offset are already added in, so a draw that uses it
// must not add them again.
struct Placement {
  int x;  // screen position of the cell
  int y;
  int graph;
  int flipX;
  int flipY;
};

// The scroll is cut to whole pixels towards zero for placing; the cull tests add the uncut value
// instead.
int ScrollX() { return static_cast<int>(State().stage.drawValues.scrollX); }
int ScrollY() { return State().stage.drawValues.scrollY; }
int DrawFrequency() { return State().shell.frameTiming.drawInterval; }

// Where a sheet's cell starts and ends. A script or a map can set the cell
// index and size to any int: the products and sums wrap at 32 bits as the
// game's ints always have (signed overflow is undefined in C++).
int CellStart(int index, int size, int shift = 0) {
  // Multiplied and added in 64 bits, then cut to the low 32. Cell 3 of size 32 with shift 8 starts
  // at 3 * 32 + 8 = 104.
  return static_cast<int>(static_cast<std::uint32_t>(std::int64_t{index} * size + shift));
}
// An index of 1 turns the product into the start itself, so the end is start + size and wraps just
// as the start does.
int CellEnd(int start, int size) { return CellStart(1, start, size); }

// The cell of the task's sheet.
void CellRect(const SpriteFields& task, int& left, int& top) {
  left = CellStart(task.anime, task.sizeX, task.shiftOX);
  top = CellStart(task.graphic, task.sizeY, task.shiftOY);
}

void PlainCell(Pen& pen, const SpriteFields& task, const Placement& at) {
  int left = 0, top = 0;
  CellRect(task, left, top);
  pen.rectGraph(left, top, CellEnd(left, task.sizeX), CellEnd(top, task.sizeY), at.x, at.y, at.graph, 1, at.flipX,
                at.flipY);
}

void Blend(Pen& pen, const SpriteFields& task) { pen.setBlendAlpha(task.blend, task.alpha); }

// Pair each call with EndBilinear, which restores the nearest filter and the blend together.
void Bilinear(Pen& pen, const SpriteFields& task) {
  pen.setTextureFilter(kFilterBilinear);
  Blend(pen, task);
}

void EndBilinear(Pen& pen) {
  pen.setTextureFilter(kFilterNearest);
  pen.resetBlend();
}

void Stretched(Pen& pen, const SpriteFields& task, const Placement& at) {
  Bilinear(pen, task);
  // One missing source size is enough to stretch the whole picture. Otherwise the source cell is
  // measured in orgX by orgY, and sizeX by sizeY is only the size on screen.
  if (task.orgX == -1 || task.orgY == -1) {
    pen.stretchGraph(at.x, at.y, task.sizeX, task.sizeY, at.graph, 1, at.flipX, at.flipY);
  } else {
    const int left = CellStart(task.anime, task.orgX);
    const int top = CellStart(task.graphic, task.orgY);
    pen.stretchRectGraph(at.x, at.y, task.sizeX, task.sizeY, left, top, CellEnd(left, task.orgX),
                         CellEnd(top, task.orgY), at.graph, 1, at.flipX, at.flipY);
  }
  EndBilinear(pen);
}

void Rotated(Pen& pen, const SpriteFields& task, const Placement& at) {
  Bilinear(pen, task);
  int left = 0, top = 0;
  CellRect(task, left, top);
  // Rotation takes the centre of the cell, not its corner, hence the half sizes. Only the
  // horizontal flip is passed on, so the upside-down flag does not show here.
  pen.rotatedRectGraph(at.x + task.sizeX / 2, at.y + task.sizeY / 2, left, top, CellEnd(left, task.sizeX),
                       CellEnd(top, task.sizeY), task.angle, at.graph, at.flipX);
  EndBilinear(pen);
}

void StretchRotated(Pen& pen, const SpriteFields& task, const Placement& at, int centerY) {
  Bilinear(pen, task);
  const int left = CellStart(task.anime, task.orgX);
  const int top = CellStart(task.graphic, task.orgY);
  // Only sizeX goes in as the drawn size; sizeY matters here just through the centre the caller
  // works out.
  pen.rotatedStretchRectGraph(at.x + task.sizeX / 2, centerY, left, top, CellEnd(left, task.orgX),
                              CellEnd(top, task.orgY),
                              task.angle, at.graph, task.sizeX, at.flipX);
  EndBilinear(pen);
}

// Works from the task's own position plus scroll, not from the placement, so shift, quake offset
// and flips do not reach it. Alpha goes in as an argument and no blend is set beforehand.
void Polygon(Pen& pen, const SpriteFields& task, int graph) {
  pen.setTextureFilter(kFilterBilinear);
  PolygonSprite(task.sizeX, task.sizeY, task.x + task.sizeX / 2 + ScrollX(), task.y + task.sizeY / 2 + ScrollY(),
                graph, task.alpha, task.zLeft, task.zRight, task.angle, task.drawAngle);
  pen.setTextureFilter(kFilterNearest);
}

void Looped(Pen& pen, const SpriteFields& task, const Placement& at, bool columns) {
  Blend(pen, task);
  const int left = CellStart(task.anime, task.orgX, task.shiftOX);
  const int top = CellStart(task.graphic, task.orgY, task.shiftOY);
  if (columns) {
    TileColumns(top, left, task.sizeX, task.orgX, task.orgY, at.x, at.y, at.graph, at.flipX, at.flipY);
  } else {
    TileRows(top, left, task.sizeY, task.orgX, task.orgY, at.x, at.y, at.graph, at.flipX, at.flipY);
  }
  pen.resetBlend();
}

// One draw of the cell by the draw type, as each member knows the types.
void ByType(Pen& pen, Member member, const SpriteFields& task, const Placement& at) {
  // The first switch settles what this member makes of the type, the second draws it. Shots turn
  // the loop types, the cursor and unknown values into the plain draw, and player shots also the
  // polygon. Particles draw nothing for those loops, the cursor or unknown values. Enemies keep
  // the type as it is, so a cursor or unknown type falls through to no draw.
  DrawType type = static_cast<DrawType>(task.drawType);
  const bool shot = member == Member::PlayerShot || member == Member::EnemyShot;
  switch (type) {
    case DrawType::Flat:
    case DrawType::Stretch:
    case DrawType::Rotate:
    case DrawType::StretchRotate:
      break;
    case DrawType::Polygon:
      if (member == Member::PlayerShot) type = DrawType::Plain;
      break;
    case DrawType::LoopX:
    case DrawType::LoopY:
      if (shot) type = DrawType::Plain;
      if (member == Member::Particle) return;
      break;
    default:
      if (member == Member::Particle) return;
      if (shot) type = DrawType::Plain;
      break;
  }
  switch (type) {
    // Sets no blend of its own, so a plain enemy or shot does not show its alpha; the flat type is
    // the same cell with the blend applied.
    case DrawType::Plain:
      PlainCell(pen, task, at);
      return;
    case DrawType::Flat:
      Blend(pen, task);
      PlainCell(pen, task, at);
      pen.resetBlend();
      return;
    case DrawType::Stretch:
      // At its natural size, say 64 x 64 from a 64 x 64 cell, an enemy is copied with the nearest
      // filter instead of being smoothed. This path also honours the sheet origin shift, which the
      // stretched draw does not read.
      if (member == Member::Enemy && task.sizeX == task.orgX && task.sizeY == task.orgY) {
        Blend(pen, task);
        PlainCell(pen, task, at);
        pen.resetBlend();
        return;
      }
      Stretched(pen, task, at);
      return;
    case DrawType::Rotate:
      Rotated(pen, task, at);
      return;
    case DrawType::StretchRotate:
      // A player shot turns about a point half its width below the top: for 32 x 64 that is 16
      // pixels down, where the others use 32.
      StretchRotated(pen, task, at, member == Member::PlayerShot ? at.y + task.sizeX / 2 : at.y + task.sizeY / 2);
      return;
    case DrawType::Polygon:
      Polygon(pen, task, at.graph);
      return;
    case DrawType::LoopX:
      Looped(pen, task, at, true);
      return;
    case DrawType::LoopY:
      Looped(pen, task, at, false);
      return;
    default:
      return;
  }
}

// With c_blend 9999 the cell is drawn twice, subtracted and then added; the
// field reads 9999 again afterwards.
void DrawWithBrightness(Pen& pen, Member member, SpriteFields& task, const Placement& at) {
  if (task.bright) pen.setBright(task.red, task.green, task.blue);
  if (task.blend == ALPHA_DELETE_ADD) {
    // The blend travels through the field because the draws below read it from the task; this is
    // why the task is not const here.
    task.blend = ALPHA_DELETE;
    ByType(pen, member, task, at);
    task.blend = ALPHA_ADD;
    ByType(pen, member, task, at);
    task.blend = ALPHA_DELETE_ADD;
  } else {
    ByType(pen, member, task, at);
  }
  if (task.bright) pen.resetBright();
}

// Tests the unshifted box, so a large draw shift does not keep a task alive on screen. A 32 pixel
// wide task is kept at x = -32 and culled at -33. Sizes below 1 are culled too, so later steps can
// count on positive sizes.
bool OffScreen(const SpriteFields& task) {
  const double x = task.x + State().stage.drawValues.scrollX;
  const int y = task.y + ScrollY();
  return x + task.sizeX < 0 || x >= Graphic::kScreenWidth || y + task.sizeY < 0 || y > Graphic::kScreenHeight - 1 ||
         task.sizeX < 1 || task.sizeY < 1;
}

void DamageFlash(Pen& pen, const SpriteFields& enemy, int shiftX, int shiftY) {
  if (enemy.damage != 1 || enemy.notBlink == 1) return;
  const double x = enemy.x + State().stage.drawValues.scrollX;
  const int y = enemy.y + ScrollY();
  if (x + enemy.sizeX < 0 || x > Graphic::kScreenWidth || y + enemy.sizeY < 0 || y > Graphic::kScreenHeight) return;
  const int count = enemy.damageCount;
  // The flash shows in the last counts of each six, as many as the draw interval. At interval 1
  // that is 5, 11 and so on up to 59; at interval 2 it is remainders 4 and 5, so a draw that sees
  // every second count still meets one.
  if (count <= 0 || count > kFlashLastCount || count % 6 <= 5 - DrawFrequency()) return;
  // Facing mirrors the hit point inside the enemy's box. With sizeX 128 and damageX 16 the 64
  // pixel flash starts 16 from the left for way 0, and 128 - 16 - 64 = 48 for way 1.
  const int flashX = enemy.x + (1 - enemy.way) * enemy.damageX + enemy.way * (enemy.sizeX - enemy.damageX - kFlashSize) +
                     ScrollX() + shiftX;
  const int flashY = enemy.y + ScrollY() + enemy.damageY + shiftY;
  pen.rectGraph(0, 0, kFlashSize, kFlashSize, flashX, flashY, State().graphics.damageEffect, 1, 0, 0);
}

void ShotSprite(Member member, SpriteFields& shot, int kind, int count) {
  if (shot.notDraw || shot.anime < 0 || !System::IsFrameDrawn() || OffScreen(shot)) return;
  Pen pen(CurrentKit());
  // Taken before the picture test, since the layer draw makes that test itself, but after the
  // cull, so the shot's own box must still touch the screen.
  if (shot.backEffect) {
    LayerEffect(shot, count);
    return;
  }
  if (shot.picture == nullptr) return;
  const int facing = shot.mirror ? (shot.way == 1 ? 0 : 1) : shot.way;
  int shiftX = shot.shiftX;
  int flipX = 0;
  // The shift turns with the picture: 8 pixels ahead of a shot stays ahead of it when it faces the
  // other way.
  if (facing == 1 && !shot.notDrawWay) {
    shiftX = -shiftX;
    flipX = 1;
  }
  const int flipY = shot.turnStatus == 2 ? 1 : 0;
  const Placement at{shot.x + ScrollX() + shiftX, shot.y + ScrollY() + shot.shiftY, *shot.picture, flipX, flipY};
  // The spark replaces the shot's own cell and returns early, so brightness, blend and draw type
  // do not apply to it.
  if (member == Member::PlayerShot && kind == kHitSparkShot && shot.hitStatus == 1) {
    pen.rectGraph(0, kFlashSize, kFlashSize, 2 * kFlashSize, at.x + 32, at.y, State().graphics.weapon00, 1, flipX,
                  0);
    return;
  }
  if (member == Member::EnemyShot && shot.string == 1) {
    // A rope: the bottom c_anime rows of the picture's first cell.
    if (shot.anime >= 1) {
      // With sizeY 128 and c_anime 32, rows 96 to 128 are drawn starting at the shot's own y, so
      // the rope's top stays put as it grows downwards.
      pen.rectGraph(0, shot.sizeY - shot.anime, shot.sizeX, shot.sizeY, at.x, at.y, at.graph, 1, flipX, flipY);
    }
    return;
  }
  DrawWithBrightness(pen, member, shot, at);
}

}  // namespace

void EnemySprite(SpriteFields& enemy, StageDrawContext& world, bool shakesWithScreen) {
  if (enemy.graphic == -1) return;
  // A dead enemy goes on being drawn only as a boss or while it explodes.
  if (enemy.life < 1 && !enemy.boss && !enemy.explosion) return;
  if (!System::IsFrameDrawn() || OffScreen(enemy)) return;
  Pen pen(CurrentKit());
  // While damaged, counts 0 to 2 of each six show and 3 to 5 hide; otherwise every third blink
  // value hides.
  const bool hidden = enemy.damage == 1 ? enemy.damageCount % 6 >= 3 : enemy.blink % 3 >= 2;
  const int* picture = hidden && enemy.blinkPicture != nullptr ? enemy.blinkPicture : enemy.picture;
  int shiftX = enemy.shiftX;
  int shiftY = enemy.shiftY;
  int flipX = 0;
  if (!enemy.notDrawWay && enemy.way == 1) {
    shiftX = -shiftX;
    flipX = 1;
  }
  // Added after the mirroring, so the shake has the same direction whichever way the enemy faces.
  if (shakesWithScreen) {
    shiftX += world.quakeOffsetX();
    shiftY += world.quakeOffsetY();
  }
  // In the hidden phase only an enemy with notBlink 1 is drawn, so the blink picture shows for
  // those alone.
  if ((!hidden || enemy.notBlink == 1) && !enemy.notDraw && picture != nullptr) {
    const Placement at{enemy.x + ScrollX() + shiftX, enemy.y + ScrollY() + shiftY, *picture, flipX,
                       enemy.turnStatus == 2 ? 1 : 0};
    DrawWithBrightness(pen, Member::Enemy, enemy, at);
  }
  // Runs even when the body was skipped, so the flash does not flicker with the blink.
  DamageFlash(pen, enemy, shiftX, shiftY);
}

void PlayerShotSprite(SpriteFields& shot, int kind, int count) { ShotSprite(Member::PlayerShot, shot, kind, count); }
void EnemyShotSprite(SpriteFields& shot, int count) { ShotSprite(Member::EnemyShot, shot, 0, count); }

void ParticleSprite(Pen& pen, const SpriteFields& particle, int graph, int flipX, int flipY) {
  Blend(pen, particle);
  const Placement at{particle.x + ScrollX(), particle.y + ScrollY(), graph, flipX, flipY};
  // The particle's flat type is the others' plain draw; its plain type draws nothing.
  if (particle.drawType == static_cast<int>(DrawType::Flat)) {
    PlainCell(pen, particle, at);
    return;
  }
  if (particle.drawType == static_cast<int>(DrawType::Plain)) return;
  ByType(pen, Member::Particle, particle, at);
}

void LayerEffect(const SpriteFields& task, int count) {
  if (task.picture == nullptr || !System::IsFrameDrawn()) return;
  Pen pen(CurrentKit());
  switch (static_cast<DrawType>(task.drawType)) {
    case DrawType::Flat: {
      Bilinear(pen, task);
      int left = 0, top = 0;
      CellRect(task, left, top);
      pen.stretchRectGraph(0, 0, Graphic::kScreenWidth, Graphic::kScreenHeight, left, top, left + task.sizeX,
                           top + task.sizeY, *task.picture, 1, 0, 0);
      break;
    }
    case DrawType::Rotate: {
      Bilinear(pen, task);
      const int offset = 2 * count % Graphic::kScreenWidth;
      LayerEffectScroll(task, offset);
      // The second copy mirrors the first offset, so the two layers slide in opposite directions:
      // count 10 gives 20 and the screen width less 21.
      LayerEffectScroll(task, Graphic::kScreenWidth - 1 - offset);
      break;
    }
    case DrawType::Cursor:
      CursorBox(task.alpha);
      break;
    default:
      break;
  }
  EndBilinear(pen);
}

// Sets no filter or blend, so the caller must have both in place.
void LayerEffectScroll(const SpriteFields& task, int offset) {
  if (task.picture == nullptr) return;
  int left = 0, top = 0;
  CellRect(task, left, top);
  const int width = task.sizeX;
  // Both lines divide the same product, so head and tail always add up to the cell width, whatever
  // is rounded off: a width of 64 at a quarter of the screen gives 16 and 48.
  const int tail = offset * width / Graphic::kScreenWidth;
  const int head = width - width * offset / Graphic::kScreenWidth;
  StretchRectGraph(offset / 2, 0, Graphic::kScreenWidth - offset, Graphic::kScreenHeight, left, top, left + head,
                   top + task.sizeY, *task.picture, 1, 0, 0);
  StretchRectGraph(0, 0, offset, Graphic::kScreenHeight, left + width - tail, top, left + width, top + task.sizeY,
                   *task.picture, 1, 0, 0);
}

}  // namespace YMB::Draw
