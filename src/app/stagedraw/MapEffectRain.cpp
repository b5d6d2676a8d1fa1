// The rain the stage world moves (drops and strips) and the lens flare.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "app/draw/DrawPrimitives.h"
#include "app/stagedraw/MapEffect.h"
#include "app/stagedraw/MapEffectShapes.h"
#include "app/state/GameState.h"

namespace YMB::Draw {

namespace {

using namespace MapEffects;

constexpr int kRainAlpha = 127;
constexpr int kDropWidth = 12;
constexpr int kStripWidth = 32;
constexpr int kBossClearance = 48;

// A strip row ends at the first strip that reaches the boss: near it
// horizontally and with its top less than 48 pixels above the boss's bottom.
bool StripReachesBoss(const RainStrip& strip, const TaskBox* boss) {
  if (boss == nullptr) return false;
  // Adding the scroll gives screen coordinates. With the bottom at 300, a strip at y = 252 is
  // still clear, while one at 253 or lower counts as reaching. Sideways the strip's left edge is
  // measured, not its middle.
  const int centerX = boss->x + boss->width / 2 + ScrollX();
  const int bottom = boss->y + boss->height + State().stage.drawValues.scrollY;
  return std::abs(strip.x - centerX) <= kBossClearance && bottom - strip.y < kBossClearance;
}

template <std::size_t N>
void StripRow(const std::array<RainStrip, N>& strips, int height, int picture, const TaskBox* boss) {
  for (const RainStrip& strip : strips) {
    // Returns rather than skips, so the table's order decides which strips vanish. The other row
    // is a separate call and starts afresh.
    if (StripReachesBoss(strip, boss)) return;
    StretchGraph(strip.x, strip.y, kStripWidth, height, picture, 1, 0, 0);
  }
}

// A far position kept far off the screen, where no size added to it overflows.
int OnPlane(double position) {
  constexpr double kFar = 1 << 24;
  // The clamp must come before the conversion, as a double outside the range of int has no defined
  // int value.
  return Truncate(std::clamp(position, -kFar, kFar));
}

bool DropSkipped(const StageDrawFields& fields, const RainDrop& drop, int length, int offsetX, int offsetY) {
  // The kept region is the corner with x from 448 and y up to 176, moved with the sliding room.
  // Sliding left with offsetX = 200, ex is 440, which keeps x from 8 to 200. Drops at or above the
  // room's top are kept whatever their x. This branch returns without consulting the drop room or
  // the corner region.
  if (fields.transitionRegion != 0) {
    int ex = 0;
    int ey = 0;
    switch (CurrentGameMode()) {
      case GameMode::TransitionLeft: ex = kScreenWidth - offsetX; break;
      case GameMode::TransitionRight: ex = -offsetX; break;
      case GameMode::TransitionDown: ey = -offsetY - kRoomHeight; break;
      default: break;
    }
    if (drop.y <= static_cast<float>(-ey)) return false;
    return drop.x < static_cast<float>(448 - ex) || drop.y > static_cast<float>(176 - ey) ||
           drop.x > static_cast<float>(kScreenWidth - ex);
  }
  if (fields.dropRoom != 0 && DropOutsideRoom(fields.dropRoom, drop.x, drop.y, length)) return true;
  return fields.cornerRegion != 0 && (drop.x < 448.0f || drop.y > 176.0f);
}

template <std::size_t N>
void DropRow(const StageDrawFields& fields, const std::array<RainDrop, N>& drops, int row, int picture, int offsetX,
             int offsetY) {
  // Rows 0 to 2 give 32, 64 and 96. Long drops double only the drawn height; the room test still
  // gets the single length.
  const int length = 32 * (row + 1);
  const int drawn = fields.longDrops != 0 ? 2 * length : length;
  for (const RainDrop& drop : drops) {
    if (DropSkipped(fields, drop, length, offsetX, offsetY)) continue;
    StretchGraph(Truncate(drop.x), Truncate(drop.y), kDropWidth, drawn, picture, 1, 0, 0);
  }
}

}  // namespace

void ShotEffect(StageDrawContext& world, char code) {
  const StageDrawFields& fields = world.stageFields();
  if (fields.rainStrip == 0) return;
  const bool inFront = fields.rainInFront != 0;
  // For a given setting only one of the two codes draws, so the additive rain is not laid down
  // twice. A code other than '#' counts as behind.
  if (code == kShotEffectFront ? !inFront : inFront) return;
  // A plain box and a pointer to it: read through the optional, GCC 12 at -O2
  // takes the box's fields for maybe unset.
  TaskBox bossBox;
  const TaskBox* boss = nullptr;
  if (world.isBossAlive()) {
    if (const std::optional<TaskBox> alive = world.currentBossBox()) {
      // The optional ends with this block, so the pointer has to aim at the copy declared outside
      // it.
      bossBox = *alive;
      boss = &bossBox;
    }
  }
  const StageEffectTables& tables = world.effectTables();
  const int picture = world.stagePictures().rainStrip;
  SetBlend(kRainAlpha, ALPHA_ADD);
  StripRow(tables.stripsSmall, 32, picture, boss);
  StripRow(tables.stripsLarge, 64, picture, boss);
  // Without this the additive blend would carry over into whatever is drawn next.
  ResetBlend();
}

void RainDrops(StageDrawContext& world, int pass, int offsetX, int offsetY) {
  const StageDrawFields& fields = world.stageFields();
  if (fields.rainDrops == 0) return;
  BeginFiltered();
  SetBlend(kRainAlpha, ALPHA_ADD);
  const StageEffectTables& tables = world.effectTables();
  const int picture = world.stagePictures().rainDrop;
  if (pass == 0) {
    DropRow(fields, tables.drops0, 0, picture, offsetX, offsetY);
    DropRow(fields, tables.drops1, 1, picture, offsetX, offsetY);
  } else {
    DropRow(fields, tables.drops2, 2, picture, offsetX, offsetY);
  }
  EndItem();
}

bool DropOutsideRoom(int v, float x, float y, int length) {
  const PlayerRecord& player = State().player.record;
  const Stage::DrawValues& values = State().stage.drawValues;
  // The player's centre on screen decides. Sliding right with the centre at 300, a drop at x = 290
  // is beyond and hidden for v = 1, one at 310 is hidden for v = 2. Left and up measure the drop's
  // far edge instead, x + 12 or y + length.
  const double centerX = player.x + player.width / 2 + values.scrollX;
  const double centerY = player.y + player.height / 2 + values.scrollY;
  bool beyond = false;
  switch (CurrentGameMode()) {
    case GameMode::TransitionLeft: beyond = centerX < x + kDropWidth; break;
    case GameMode::TransitionRight: beyond = centerX > x; break;
    case GameMode::TransitionUp: beyond = centerY < y + static_cast<float>(length); break;
    case GameMode::TransitionDown: beyond = centerY > y; break;
    // With no slide running there is no side to compare: 2 hides every drop and 1 hides none.
    default: return v == 2;
  }
  if (v == 1) return beyond;
  if (v == 2) return !beyond;
  return false;
}

void LensFlare(StageDrawContext& world) {
  const StageDrawFields& fields = world.stageFields();
  if (fields.lensFlare == 0) return;
  // In 64 bits: the source x is the script's.
  const std::int64_t d = std::int64_t{fields.lensFlareSourceX} - ScrollX();
  const float angle = static_cast<float>(d) / 1280.0f + std::numbers::pi_v<float> / 4.0f;
  const std::int64_t g = (d - 1280) / 10;
  float alpha = 1.0f;
  // Either fade spans 50 counts, mode 1 rising from 0 and mode 2 falling from 1; a counter of 25
  // gives 0.5 in both.
  if (fields.lensFlareMode == 1) alpha = static_cast<float>(fields.lensFlareCounter) * 0.02f;
  if (fields.lensFlareMode == 2) alpha = 1.0f - static_cast<float>(fields.lensFlareCounter) * 0.02f;
  BeginFiltered();
  SetBlendAlpha(ALPHA_ADD, alpha);
  const auto& flares = world.effectTables().flares;
  for (int k = 0; k < static_cast<int>(flares.size()); ++k) {
    const LensFlareSprite& sprite = flares[static_cast<std::size_t>(k)];
    // The sprites lie on a line through the screen point 320, 240. With d = 640, g is -64 and r
    // runs 68, 34, 0, -34. The terms cancel at k = 2 for every g, so that sprite stays centred
    // whatever the scroll.
    const std::int64_t r = -60 - 2 * g + k * (g + 30);
    const int left = OnPlane(std::trunc(static_cast<float>(r) * std::sin(angle)) - sprite.width / 2 + 320.0);
    const int top = OnPlane(std::trunc(static_cast<float>(r) * std::cos(angle)) - sprite.height / 2 + 240.0);
    const int cellLeft = sprite.cellColumn * sprite.cellWidth;
    const int cellTop = sprite.cellRow * sprite.cellHeight;
    StretchRectGraph(left, top, sprite.width, sprite.height, cellLeft, cellTop, cellLeft + sprite.cellWidth,
                     cellTop + sprite.cellHeight, sprite.picture, 1, 0, 0);
  }
  EndItem();
}

}  // namespace YMB::Draw
