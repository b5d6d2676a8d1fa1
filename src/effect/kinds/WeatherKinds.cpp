// The ambient weather and flocks that fill the screen with parallax: drifting
// sparks, ice sparkles, snow, bats, ghosts and the fog banks. They hold their
// exact position in screen coordinates (screen-anchored) and derive the world
// position from it each frame.
#include <cmath>

#include "app/state/GameState.h"
#include "effect/kinds/KindSupport.h"
#include "effect/kinds/ParticleKinds.h"
#include "player/ITaskNPC.h"
#include "world/ICtxDraw.h"
#include "world/ICtxParticle.h"
#include "world/Scroll.h"
#include "world/StageData.h"
#include "world/map/MapMath.h"

namespace YMB::Particle {

namespace {

constexpr double kScrollStep = 12.8;
constexpr GameMode kScrollLeft = GameMode::TransitionLeft;
constexpr GameMode kScrollRight = GameMode::TransitionRight;

// The set-up of a screen-anchored particle: its exact position becomes the
// screen position of its world point.
void Anchor(ParticleTask& p) {
  p.c_init_x = Scroll::XInt();
  p.c_init_y = Scroll::Y();
  p.c_NotMoveF = true;
  // World plus scroll gives screen: a point at world x 500 under a scroll of -200 is held as 300.
  p.c_move_x = p.sprite.x + static_cast<double>(p.c_init_x);
  p.c_move_y = p.sprite.y + static_cast<double>(p.c_init_y);
}

// The world position from the screen-held exact one; horizontal scrolling
// moves it by 1/D of its amount.
void PlaceAnchored(ParticleTask& p, double depth) {
  const int sx = Scroll::XInt();
  // With depth 4, a held x of 300 and a scroll gone from -200 to -240, the particle gets 300 - 40
  // / 4 + 240 = 530. On screen that is 290, a shift of 10 where the ground moved 40.
  p.sprite.x = Truncate(p.c_move_x) - Truncate((p.c_init_x - sx) / SafeDivisor(depth)) - sx;
  // The height uses the scroll stored at anchoring, not the current one, so vertical scrolling
  // gives no parallax.
  p.sprite.y = Truncate(p.c_move_y) - p.c_init_y;
}

// Screen positions of the box.
int ScreenX(const ParticleTask& p) { return p.sprite.x + Scroll::XInt(); }
int ScreenY(const ParticleTask& p) { return p.sprite.y + Scroll::Y(); }

// What a section scroll adds: the particle keeps its depth while the screen
// slides by 12.8 pixels a frame.
double ScrollDrift(const ParticleTask& p, ICtxParticle& ctx) {
  if (!ctx.isScrolling()) return 0.0;
  // c_power must hold the depth here. Depth 1 gives no drift, depth 2 gives 6.4, and a depth below
  // 1 turns the sign round: 0.5 gives -12.8.
  const double drift = kScrollStep - kScrollStep / SafeDivisor(p.c_power);
  const GameMode mode = State().stage.gameMode;
  if (mode == kScrollLeft) return drift;
  if (mode == kScrollRight) return -drift;
  return 0.0;
}

// The drift, and the particle's own speed unless time stands still.
void DriftAndMove(ParticleTask& p, ICtxParticle& ctx, double dx, double dy) {
  // The drift comes before the time test, so a section scroll still carries the particles while
  // time is stopped.
  p.c_move_x += ScrollDrift(p, ctx);
  if (TimeStopped()) return;
  p.c_move_x += dx;
  p.c_move_y += dy;
}

bool LeavesScreen(const ParticleTask& p) { return IsOffScreenLeft(p) || IsOffScreenRightOrVertical(p); }

int DriftingSpark(ParticleStatic& p, ICtxParticle& ctx) {
  // c_param packs two choices: 203 is area 2 at depth 3.
  const int area = p.c_param / 100;
  const int depth = p.c_param % 100;
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("spark.bmp");
    Stretched(p, 16);
    Additive(p);
    p.keepInScroll = true;
    int size = 8;
    double fall = 1.0;
    p.sprite.alpha = 1.0f;
    switch (depth) {
      case 1: size = 12; p.c_layer = 18; fall = 1.5; break;
      case 2: size = 16; p.c_layer = 35; fall = 2.0; break;
      case 3: size = 24; p.c_layer = 62; fall = 2.0; break;
      default: size = 8; p.c_layer = 8; fall = 1.0; p.sprite.alpha = 0.5f; break;
    }
    if (area == 3) p.sprite.alpha = 0.5f;
    SetSize(p, size);
    p.c_vy = fall;
    p.sprite.x += Random(959) - size / 2;
    if (area == 2) {
      p.sprite.y -= size;
      // Sparks that start past the right edge are lowered at random, so they can enter from the
      // side as well as from the top.
      if (p.sprite.x > Const::SCREEN_X - Scroll::XInt()) p.sprite.y += Random(239);
      p.c_vx = -0.5;
      p.c_power = 0.15f;
    } else {
      p.sprite.y += Const::SCREEN_Y;
      p.sprite.x -= 320;
      if (p.sprite.x + size + Scroll::XInt() < 0) p.sprite.y -= Random(239);
      if (depth == 0 && p.sprite.y + Scroll::Y() > 120) p.sprite.y = 120 - Scroll::Y();
      p.c_vx = 0.5;
      // Outside area 2 the sparks rise from below, and the negative c_power makes them sway to the
      // right first.
      p.c_vy = -p.c_vy;
      p.c_power = -0.15f;
    }
    p.c_half = Random(9);
    Anchor(p);
    p.c_status = 2;
  } else if (p.c_status == 1) {
    // A pause between sways: the spark keeps its speed until the count passes 30, then the sway
    // starts over.
    if (++p.c_count > 30) {
      p.c_status = 2;
      p.c_count = 0;
    }
  } else if (p.c_status == 2) {
    // c_power is the sway's acceleration here, not the depth. Forty calls at 0.15 take c_vx from
    // -0.5 to -6.5, and the rest of the cycle brings it back. With c_half 4 the way back also
    // lasts 40 calls; other values leave some speed over.
    if (p.c_count < 40) {
      p.c_vx -= p.c_power;
    } else {
      p.c_vx += p.c_power;
    }
    if (++p.c_count > p.c_half + 75) {
      p.c_status = 1;
      p.c_count = 0;
    }
  }
  // Sparks that start at alpha 0.5 fade at half the step, so all have the same span: 0.5 / 0.0025
  // and 1.0 / 0.005 are both 200.
  if (FadeBy(p, area == 3 || p.sprite.sizeX < 9 ? 0.0025 : 0.005)) return Die(p, ctx);
  // drawAngle serves as a call counter: it grows by 1 a call, so the cell changes every fourth
  // call.
  p.sprite.anime = (Truncate(p.sprite.drawAngle) / 4) % 3;
  AddFloat(p.sprite.drawAngle, 1.0);
  const int size = p.sprite.sizeX;
  // The depth is read back from the size, because c_power is taken by the sway.
  const double d = size <= 8 ? 8.0 : size <= 12 ? 4.0 : size <= 16 ? 1.0 : 0.5;
  p.c_move_x += p.c_vx / d;
  p.c_move_y += p.c_vy;
  PlaceAnchored(p, d);
  return 0;
}

int IceSparkle(ParticleStatic& p, ICtxParticle& ctx) {
  const bool small = p.c_param < 3;
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("spark_ice.bmp");
    RotatedStretched(p, 16);
    Additive(p);
    p.sprite.notDrawWay = 1;
    p.keepInScroll = true;
    const int sx = Scroll::XInt();
    const int sy = Scroll::Y();
    // Subtracting the scroll turns a screen point into a world one. At battle step 2004 the small
    // sparkles are spread over a wider band that begins 320 pixels left of the screen.
    const int x = State().enemy.bossBattleStep == 2004 && small ? Random(959) - sx - 320 : Random(639) - sx;
    const int y = small ? Random(479) - sy - 240 : Random(479) - sy;
    int size = 4;
    switch (p.c_param) {
      case 0: size = 4; p.c_vy = 0.5; p.c_layer = 35; break;
      case 1: size = 8; p.c_vy = 1.0; p.c_layer = 35; break;
      case 2: size = 12; p.c_vy = 2.0; p.c_layer = 35; break;
      case 3: size = 128; p.c_layer = 62; break;
      case 4: size = 196; p.c_layer = 62; break;
      default: size = 256; p.c_layer = 62; break;
    }
    SetSize(p, size);
    p.sprite.x = x - size / 2;
    p.sprite.y = y - size / 2;
    p.sprite.angle = static_cast<float>(Random(99) / 100.0 * kTwoPi);
    p.c_power = 1.0f;
    // drawAngle is the remaining life, from 1 down to 0: about 500 calls for the small sparkles at
    // 0.002, about 34 for the large at 0.03.
    p.sprite.drawAngle = 1.0f;
    p.c_count = Random(9);
    p.sprite.alpha = 0.0f;
    Anchor(p);
    p.c_status = 1;
  } else if (p.c_status == 1) {
    AddFloat(p.sprite.drawAngle, small ? -0.002 : -0.03);
    if (p.sprite.drawAngle <= 0.0f || p.sprite.y + Scroll::Y() > Const::SCREEN_Y) return Die(p, ctx);
    // A flicker of ten calls, six dim and four bright. The alpha is this value times the remaining
    // life, so at half life the dim part shows 0.2 * 0.5 = 0.1.
    p.c_power = p.c_count % 10 < 6 ? 0.2f : (small ? 1.0f : 0.6f);
    ++p.c_count;
    p.sprite.alpha = p.c_power * p.sprite.drawAngle;
  }
  // The depth comes from c_param, since c_power holds the flicker.
  const double d = p.c_param == 0 ? 4.0 : p.c_param == 1 ? 3.0 : p.c_param == 2 ? 2.0 : 1.0;
  p.c_move_x += p.c_vx / d;
  p.c_move_y += p.c_vy;
  PlaceAnchored(p, d);
  return 0;
}

// A flake's speed is base plus a random number of steps, so nearer rows fall faster and vary more.
struct SnowDepth {
  int size;
  int layer;
  double base;
  double step;
};
constexpr SnowDepth kSnowDepths[4] = {{6, 8, 0.5, 0.01}, {8, 8, 1.0, 0.02}, {12, 18, 1.5, 0.05}, {16, 62, 2.5, 0.08}};
constexpr double kBlowLeft[4] = {8, 5, 2, 2};

void SnowSpeed(ParticleTask& p, int depth) {
  // The angle is in degrees before the conversion, and 90 is straight down: a random 15 gives no
  // sideways speed, smaller values lean right and larger ones left.
  const double angle = (Random(29) + 75) / 360.0 * kTwoPi;
  const double speed = kSnowDepths[depth].base + Random(49) * kSnowDepths[depth].step;
  p.c_vx = std::cos(angle) * speed;
  p.c_vy = std::sin(angle) * speed;
}

void Reanchor(ParticleTask& p, int screenX, int screenY) {
  // Taking the present scroll as the new start clears the parallax built up so far; otherwise the
  // particle would land beside the x asked for.
  p.c_init_x = Scroll::XInt();
  p.c_move_x = screenX;
  p.c_move_y = screenY + static_cast<double>(p.c_init_y);
}

int Snow(ParticleStatic& p, ICtxParticle& ctx) {
  const int setting = p.c_param / 100;
  int depth = p.c_param % 100;
  // Anything outside the four table rows, negative remainders included, counts as the nearest
  // depth.
  if (depth < 0 || depth > 3) depth = 3;
  const bool keeper = State().player.kind == PlayerKind::Third;
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("snow.bmp");
    Stretched(p, 16);
    Additive(p);
    p.keepInScroll = true;
    const double angle = (Random(29) + 75) / 360.0 * kTwoPi;
    const SnowDepth& d = kSnowDepths[depth];
    p.sprite.alpha = depth == 0 ? 0.5f : 1.0f;
    p.c_layer = d.layer;
    SetSize(p, d.size);
    const double speed = d.base + Random(49) * d.step;
    const BackgroundLayerRecord& layers = ctx.drawContext().backgroundLayers();
    // The two far depths take their rate from the background layers, so the flakes scroll along
    // with them. The nearest, at 0.5, moves twice as far as the ground.
    p.c_power = depth == 0 ? layers.longLayer.rate : depth == 1 ? layers.middleLayer.rate : depth == 2 ? 1.0f : 0.5f;
    p.c_vx = std::cos(angle) * speed;
    p.c_vy = std::sin(angle) * speed;
    p.sprite.x += Random(639) - d.size / 2;
    p.sprite.y -= d.size;
    if (!keeper) {
      const int screenY = p.sprite.y + Scroll::Y();
      // Setting 3 starts its flakes hidden wherever they are; they show once they have fallen out
      // and come back in at the top.
      if ((setting == 1 && screenY > 160) || (setting == 2 && screenY > 400) || setting == 3) p.sprite.alpha = 0.0f;
    }
    Anchor(p);
    p.c_status = 1;
  } else if (p.c_status == 1 && !keeper) {
    const int screenY = p.sprite.y + Scroll::Y();
    double fade = 0.0;
    if (setting == 1 && screenY > 160) fade = 0.05;
    if ((setting == 2 || setting == 3) && screenY > 400) fade = 0.1;
    // A faded flake is hidden, not ended, because it is used again from the top.
    if (fade > 0.0 && FadeBy(p, fade)) p.sprite.alpha = 0.0f;
  }
  DriftAndMove(p, ctx, p.c_vx / SafeDivisor(p.c_power), p.c_vy);
  // The off-screen and wrap tests below read the sprite's position, so it must be brought up to
  // date first; it is placed again after them because Reanchor changes only the held position.
  PlaceAnchored(p, p.c_power);
  // When the stage's snow setting changes, flakes of the old setting are not cut off: they go on
  // until they leave the screen.
  if (setting != ctx.stageData().gimmicks.fields.snow && LeavesScreen(p)) return Die(p, ctx);
  const int size = p.sprite.sizeX;
  const int screenX = ScreenX(p);
  const int screenY = ScreenY(p);
  if (screenY <= Const::SCREEN_Y && !ctx.isScrolling()) {
    if (screenX < -size) {
      Reanchor(p, Const::SCREEN_X + size, screenY);
    } else if (screenX > Const::SCREEN_X + size) {
      Reanchor(p, -size, screenY);
    }
  } else if (screenY > Const::SCREEN_Y) {
    Reanchor(p, Random(639) - size / 2, -size);
    SnowSpeed(p, depth);
    // Re-entry restores what the last fall took away: the alpha and, through c_half, the boss's
    // one-time effect.
    p.sprite.alpha = depth == 0 ? 0.5f : 1.0f;
    p.c_half = 0;
  }
  PlaceAnchored(p, p.c_power);
  // c_half marks that the boss has already acted on this flake. Without it the speeds would be
  // divided or raised again on each call.
  if (p.c_half == 0 && State().enemy.bossBattleStep > 0) {
    ITaskNPC* boss = CurrentBoss();
    const bool bossAlive = ctx.isBossAlive() && boss != nullptr;
    const bool story = State().shell.progressFlags.storyMode != 0;
    if (story && bossAlive && boss->c_life < 1) {
      p.c_half = 1;
      if (p.c_num == 108) return Die(p, ctx);
      p.c_vx /= 3.0;
      p.c_vy /= 3.0;
    } else if (bossAlive && boss->c_life <= 14) {
      p.c_half = 1;
      p.c_vx = -std::fabs(p.c_vx) - kBlowLeft[depth];
      p.c_vy += 3.0;
    }
  }
  return 0;
}

// power is the divisor for both speed and scroll: a c_vx of 20 moves the smallest bat 20 / 45,
// about 0.4 pixels a frame, and the largest 20 / 5 = 4.
struct BatDepth {
  float power;
  int size;
  int layer;
};
constexpr BatDepth kBatDepths[4] = {{45, 16, 5}, {30, 32, 6}, {10, 48, 7}, {5, 64, 8}};

// sprite.angle holds the vertical flap speed and c_half the length of a flap. The random start
// count keeps bats from flapping in step.
void BatFlight(ParticleTask& p) {
  p.c_vx = 20 + Random(199) * 0.1;
  p.sprite.angle = static_cast<float>(5 + Random(49) * 0.1);
  p.c_half = Random(19) + 30;
  p.c_count = Random(p.c_half - 1);
}

int Bat(ParticleStatic& p, ICtxParticle& ctx) {
  int depth = p.c_param % 100;
  if (depth < 0 || depth > 3) depth = 3;
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("bat.bmp");
    Stretched(p, 64);
    p.keepInScroll = true;
    p.sprite.alpha = 1.0f;
    const BatDepth& d = kBatDepths[depth];
    p.c_power = d.power;
    SetSize(p, d.size);
    p.c_layer = d.layer;
    CentreOnPosition(p);
    p.sprite.way = 1;
    BatFlight(p);
    p.sprite.x += Random(639) - d.size / 2;
    p.sprite.y -= d.size;
    Anchor(p);
    p.c_status = 1;
  } else if (p.c_status == 1 && !TimeStopped()) {
    p.sprite.anime = Math::FrameCycle3(p.c_count);
    const int cycle = p.c_half > 0 ? p.c_half : 1;
    // With an angle of 7 the speed is -6 in the first half of the flap and -20 in the second,
    // before the division by depth.
    p.c_vy = (p.c_count % cycle < cycle / 2 ? p.sprite.angle : -p.sprite.angle) - 13.0;
    ++p.c_count;
  }
  DriftAndMove(p, ctx, p.c_vx / SafeDivisor(p.c_power), p.c_vy / SafeDivisor(p.c_power));
  PlaceAnchored(p, p.c_power);
  if (!LeavesScreen(p)) return 0;
  if (ctx.stageData().particleValues.batWrap == 0) return Die(p, ctx);
  const int size = p.sprite.sizeX;
  const int screenX = IsOffScreenLeft(p) ? Const::SCREEN_X : -size;
  Reanchor(p, screenX, Random(479) - size / 2 - p.c_init_y);
  // This sets the height for good: taking off the scroll makes a world height, and c_init_y is
  // added because PlaceAnchored takes it off again.
  p.c_move_y = Random(479) - size / 2 - Scroll::Y() + static_cast<double>(p.c_init_y);
  BatFlight(p);
  PlaceAnchored(p, p.c_power);
  return 0;
}

struct GhostDepth {
  float power;
  float target;
  int layer;
};
constexpr GhostDepth kGhostDepths[4] = {{30, 0.6f, 8}, {3, 0.7f, 18}, {2, 0.8f, 18}, {0.7f, 0.2f, 62}};

void GhostShape(ParticleTask& p, int depth) {
  int width = 0;
  int height = 0;
  switch (depth) {
    case 0: width = 16 + 8 * Random(2); height = 32 + 8 * Random(9); break;
    case 1: width = (Random(2) + 2) * 16; height = (Random(9) + 4) * 16; break;
    case 2: width = (Random(2) + 3) * 16; height = (Random(9) + 6) * 16; break;
    default: width = (Random(2) + 4) * 32; height = (Random(9) + 8) * 32; break;
  }
  p.sprite.sizeX = width;
  p.sprite.sizeY = height;
}

// The factor c_power cancels the division by depth in the move: at depth 30 a random 0 gives -75,
// and -75 / 30 is 2.5 pixels upward, the same as for the other depths.
void GhostRise(ParticleTask& p) { p.c_vy = -(p.c_power * 0.5 * (Random(49) / 5.0 + 5)); }

int Ghost(ParticleStatic& p, ICtxParticle& ctx) {
  int depth = p.c_param % 100;
  if (depth < 0 || depth > 3) depth = 3;
  const ParticleStageValues& values = ctx.stageData().particleValues;
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("ghost.bmp");
    Additive(p);
    SetStretchDraw(p, Const::ALPHA_ADD, 0.0f, 64, 128);
    p.keepInScroll = true;
    const GhostDepth& d = kGhostDepths[depth];
    GhostShape(p, depth);
    p.c_power = d.power;
    // zLeft keeps the alpha the ghost may climb to, and sprite.angle the alpha reached so far. At
    // 0.001 a call, a target of 0.6 takes about 600 calls, unless setting 2 starts it there.
    p.sprite.zLeft = d.target;
    p.c_layer = d.layer;
    CentreOnPosition(p);
    p.sprite.anime = Random(1);
    p.sprite.way = Random(1);
    p.sprite.angle = values.ghostSetting == 2 ? d.target : 0.0f;
    GhostRise(p);
    p.sprite.x += Random(639) - p.sprite.sizeX / 2;
    Anchor(p);
    p.c_status = 1;
  } else if (p.c_status == 1) {
    if (values.ghostSetting == 9) {
      p.c_status = 9;
    } else if (!TimeStopped()) {
      const int period = BlinkPeriod();
      p.sprite.alpha = p.c_count % (2 * period) < period ? p.sprite.angle * 0.5f : p.sprite.angle;
      if (p.sprite.angle < p.sprite.zLeft) AddFloat(p.sprite.angle, 0.001);
      ++p.c_count;
    }
  } else if (p.c_status == 9) {
    // The ghost stays alive at alpha 0 and goes on moving and wrapping.
    if (FadeBy(p, 0.1)) p.sprite.alpha = 0.0f;
  }
  DriftAndMove(p, ctx, p.c_vx / SafeDivisor(p.c_power), p.c_vy / SafeDivisor(p.c_power));
  PlaceAnchored(p, p.c_power);
  // With setting 0 nothing wraps any more, so the ghosts run out one by one as they leave the
  // screen.
  if (values.ghostSetting == 0) return LeavesScreen(p) ? Die(p, ctx) : 0;
  const int width = p.sprite.sizeX;
  const int screenX = ScreenX(p);
  if (screenX + width < 0) {
    Reanchor(p, Const::SCREEN_X, ScreenY(p));
  } else if (screenX > Const::SCREEN_X) {
    Reanchor(p, -width, ScreenY(p));
  }
  // The ghost must be two of its own heights above the top: one 64 pixels high goes back to the
  // bottom once its y is below -128.
  if (ScreenY(p) + p.sprite.sizeY < -p.sprite.sizeY) {
    Reanchor(p, Random(639) - width / 2, Const::SCREEN_Y + p.sprite.sizeY);
    p.c_status = 1;
    p.c_count = 0;
    GhostRise(p);
  }
  PlaceAnchored(p, p.c_power);
  return 0;
}

int Fog(ParticleStatic& p, ICtxParticle& ctx) {
  const bool first = p.c_num == 103;
  const int layer = first ? 24 : 25;
  if (p.c_status == 0) {
    // One bank of each kind: a second dies at once.
    if (ctx.firstTaskByLayer(layer) != nullptr) return Die(p, ctx);
    // The layer is also the mark by which a second bank finds the first, so it is taken only after
    // that search.
    p.c_layer = layer;
    StagePictures& pictures = ctx.drawContext().stagePictures();
    p.sprite.picture = first ? &pictures.fog : &pictures.fogRed;
    p.sprite.sizeX = 640;
    p.sprite.sizeY = 256;
    Stretched(p, 64);
    Additive(p);
    p.sprite.alpha = 0.15f;
    p.keepInScroll = true;
    if (first) p.sprite.y += 94;
    p.c_status = 1;
  } else if (p.c_status == 1) {
    // Four calls down and four up: alpha swings from 0.15 to 0.09 and back.
    AddFloat(p.sprite.alpha, p.c_count % 8 < 4 ? -0.015 : 0.015);
    ++p.c_count;
  }
  // Undoing the scroll each frame keeps the bank's left edge at screen x 0, so it has no parallax.
  p.sprite.x = -Scroll::XInt();
  p.c_move_x = p.sprite.x;
  // The end tests wait until a section scroll is over.
  if (ctx.isScrolling()) return 0;
  if (IsOffScreenLeft(p) || IsOffScreenRightOrVertical(p)) return Die(p, ctx);
  if (!first && p.sprite.y + Scroll::Y() > 0) return Die(p, ctx);
  return 0;
}

}  // namespace

// Kinds 107 and 108 share Snow; they part only when a story boss is beaten, where 108 ends and 107
// slows to a third.
int BehaveWeatherKind(ParticleStatic& p, ICtxParticle& ctx) {
  switch (p.c_num) {
    case 102: return DriftingSpark(p, ctx);
    case 106: return IceSparkle(p, ctx);
    case 107: case 108: return Snow(p, ctx);
    case 109: return Bat(p, ctx);
    case 110: return Ghost(p, ctx);
    case 103: case 104: return Fog(p, ctx);
    default: return 0;
  }
}

}  // namespace YMB::Particle
