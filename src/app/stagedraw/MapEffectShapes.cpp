/*
 * Reads the stage state in the form the map effects need and wraps the stretch and rectangle draws
 * they repeat. Scroll x is handed out only after Truncate, so the layers round it alike.
 * BeginFiltered and EndItem bracket an item, because the filter and blend stay set for whatever is
 * drawn next.
 */
#include "app/stagedraw/MapEffectShapes.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/draw/DrawPrimitives.h"
#include "app/state/GameState.h"

namespace YMB::Draw::MapEffects {

int Truncate(double value) {
  // NaN has to leave first: clamp would return it unchanged, and converting it to int is
  // undefined.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
int WorldCounter() { return State().stage.drawValues.animationCounter; }
int ScrollX() { return Truncate(State().stage.drawValues.scrollX); }
GameMode CurrentGameMode() { return State().stage.gameMode; }

bool InHorizontalTransition() {
  const GameMode mode = CurrentGameMode();
  return mode == GameMode::TransitionLeft || mode == GameMode::TransitionRight;
}

bool InVerticalTransition() {
  const GameMode mode = CurrentGameMode();
  return mode == GameMode::TransitionUp || mode == GameMode::TransitionDown;
}

bool InTransition() { return InHorizontalTransition() || InVerticalTransition(); }

bool TimeStopped() { return State().stage.timeStopped != 0; }

bool BossLastPhase(const StageDrawContext& world) {
  const Enemy::BossView& boss = State().enemy.currentBoss;
  return world.isBossAlive() && boss.cruelLife >= boss.life;
}

int FogBase(int offsetX) {
  const int scrollX = ScrollX();
  // With a positive offset a scroll of -700 gives -60 - 639 = -699, and 100 gives 100 - 639 =
  // -539; the remainder keeps the sign of the scroll.
  return offsetX <= 0 ? scrollX : scrollX % kScreenWidth - (kScreenWidth - 1);
}

void Pair(int picture, Source source, int x, int top, int bottom, bool upsideDown) {
  const int flipY = upsideDown ? 1 : 0;
  for (int piece = 0; piece < 2; ++piece) {
    StretchRectGraph(x + piece * kScreenWidth, top, kScreenWidth, bottom - top, source.left, source.top,
                     source.right, source.bottom, picture, 1, 0, flipY);
  }
}

void OverScreen(int picture) { StretchGraph(0, 0, kScreenWidth, kScreenHeight, picture, 1, 0, 0); }

void Columns(int picture, int left, int right, int top, int bottom, int x, int y) {
  if (right <= left || bottom <= top) return;
  RectGraph(left, top, right, bottom, x, y, picture, 1, 0, 0);
}

void BeginFiltered() { SetTextureFilter(kFilterBilinear); }

void EndItem() {
  SetTextureFilter(kFilterNearest);
  ResetBlend();
}

}  // namespace YMB::Draw::MapEffects
