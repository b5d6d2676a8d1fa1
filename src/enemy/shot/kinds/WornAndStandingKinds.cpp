// Enemy shots that never fly at the player: wings and a spinning square
// worn by their owner (130-132), a ghost of a boss that shows while the
// battle runs (1099), and blocks that stand in a corridor (80000, 90000).
#include <algorithm>
#include <numbers>

#include "app/state/BossPhase.h"
#include "app/state/GameState.h"
#include "enemy/shot/kinds/KindKit.h"
#include "platform/Kit.h"
#include "world/ICtxShot.h"
#include "world/StageData.h"

namespace YMB::EnemyShotKinds {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The square spins once every 256 frames.
constexpr float kSquareTurn = std::numbers::pi_v<float> / 128.0f;
// How far the wings' alpha moves each frame; the small wing's first glow
// stops short of full.
constexpr float kLargeWingFade = 1.0f / 100.0f;
// At 0.015 a frame, 24 frames change the alpha by 0.36, exactly the gap between the first peak of
// 0.64 and full. Changing one of these values breaks that fit.
constexpr float kSmallWingFade = 3.0f / 200.0f;
constexpr float kSmallWingFirstPeak = 16.0f / 25.0f;
// The boss's ghost takes a hundred frames to show and as many to go.
constexpr float kAfterImageFade = 1.0f / 100.0f;
constexpr int kSparkle = 29;
constexpr int kSquareGlow = 30;
// The player's weapon state while time stands still: the decorations rest.
constexpr int kTimeStopState = 2;
constexpr int kSnowStage = 2;

// One row per worn kind: its picture, its size and the alpha it starts from. Kind 131 starts at 0
// because Wing131 fades it in.
struct Decoration {
  int kind;
  const char* image;
  int sizeX;
  int sizeY;
  float alpha;
};

constexpr Decoration kDecorations[] = {
    {130, "weapon09_wing.bmp", 64, 64, 1.0f},
    {131, "weapon10_wing.bmp", 96, 64, 0.0f},
    {132, "sf_square.bmp", 32, 32, 0.5f},
};

void Follow(EnemyShotStatic& shot, const ITaskNPC& parent) {
  // Turns the facing into a 0 or 1 factor, so one formula serves both sides. For kind 130 the
  // offset is 16 when way is 1 and -16 when way is 0; for 131 it is -64 or 32, for 132 it is -25
  // or 56.
  const int away = 1 - shot.sprite.way;
  const int px = parent.sprite.x;
  const int py = parent.sprite.y;
  switch (shot.c_num) {
    case 130: shot.setPosition(px + 16 - 32 * away, py); break;
    case 131: shot.setPosition(px + 96 * away - 64, py + 6); break;
    default: shot.setPosition(px + 81 * away - 25, py - 10); break;
  }
}

// The square is set up to turn about an angle, which Square132 advances; the wings get half their
// size as origin instead.
void SetUpDecoration(EnemyShotStatic& shot, ICtxEnemyShot& face, const Decoration& row) {
  shot.setUp(face, false, {0, 0, 0, 0}, 0, EnemyShot::Picture(row.image), false, true, 0.0, 0.0, row.sizeX,
             row.sizeY);
  shot.sprite.alpha = row.alpha;
  shot.sprite.blend = 2;
  if (row.kind == 132) {
    shot.sprite.drawType = 4;
    shot.sprite.angle = 0.0f;
    shot.sprite.notDrawWay = 1;
  } else {
    shot.sprite.drawType = 2;
    shot.sprite.orgX = row.sizeX / 2;
    shot.sprite.orgY = row.sizeY / 2;
  }
  shot.sprite.notDraw = 1;
  shot.c_NotTimeStopF = true;
  BeginStep(shot, 1);
}

void Wing130(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  // Graphic and anime pairs, each held for six frames. The order runs forward through four cells
  // and back through the middle two, so the cycle of 36 frames has no jump.
  static constexpr int kCells[6][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 0}, {0, 1}};
  const int c = shot.c_count;
  const int m = (c / 6) % 6;
  shot.sprite.graphic = kCells[m][0];
  shot.sprite.anime = kCells[m][1];
  // 25 frames down and 25 up at 0.01 each, so the wing swings between about 0.75 and 1.0.
  if (c % 50 > 24) {
    shot.sprite.alpha = std::min(1.0f, shot.sprite.alpha + kLargeWingFade);
  } else {
    shot.sprite.alpha -= kLargeWingFade;
  }
  if (KitRandom(99) < 8) {
    const int parameter = KitRandom(1);
    Particles(face, shot, kSparkle, shot.centerX(), shot.centerY(), 1, parameter);
  }
}

void Wing131(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  const int c = shot.c_count;
  const int l = (c / 6) % 8;
  int column = l % 2;
  int row = l / 2;
  // Mirrors the second half of the cycle: l of 4 would be row 2, column 0 and becomes row 1,
  // column 1. The cells thus run 0, 1, 2, 3, 3, 2, 1, 0.
  if (row >= 2) {
    row = 3 - row;
    column = 1 - column;
  }
  shot.sprite.anime = column;
  shot.sprite.graphic = row;
  float& alpha = shot.sprite.alpha;
  // The first glow climbs from 0 and is held at 0.64 by frame 47. The next 24 frames lift it to
  // 1.0, and then it falls and rises in turns of 24 frames.
  if (c <= 47) {
    alpha = std::min(kSmallWingFirstPeak, alpha + kSmallWingFade);
  } else if (c % 48 > 23) {
    alpha -= kSmallWingFade;
  } else {
    alpha = std::min(1.0f, alpha + kSmallWingFade);
  }
  if (alpha > 0.6f && KitRandom(99) < 20) {
    const int parameter = KitRandom(1) + 10;
    Particles(face, shot, kSparkle, shot.centerX(), shot.centerY(), 1, parameter);
  }
}

void Square132(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  double angle = shot.sprite.angle + (shot.sprite.way == 1 ? kSquareTurn : -kSquareTurn);
  // A step is far smaller than a full turn, so one correction either way keeps the angle from 0 up
  // to a full turn.
  if (angle >= kTwoPi) angle -= kTwoPi;
  if (angle < 0.0) angle += kTwoPi;
  shot.sprite.angle = static_cast<float>(angle);
  if (shot.c_count % 2 == 0) Particles(face, shot, kSquareGlow, shot.centerX(), shot.centerY(), 1, 0);
}

int DecorationFrame(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  // Looked up afresh each frame, because a decoration must not outlive its owner and Follow needs
  // the owner's current position.
  ParentEnemy parent = GetParentEnemy(shot);
  if (!parent) return shot.end(face);
  if (shot.c_status == 0) {
    for (const Decoration& row : kDecorations)
      if (row.kind == shot.c_num) SetUpDecoration(shot, face, row);
  } else if (shot.c_status == 1 && State().player.record.stopTimeState != kTimeStopState) {
    if (shot.c_num == 130) Wing130(shot, face);
    if (shot.c_num == 131) Wing131(shot, face);
    if (shot.c_num == 132) Square132(shot, face);
  }
  // Runs outside the time-stop test, so a resting decoration still stays on its owner.
  Follow(shot, *parent.task);
  return kActed;
}

// The owner is read once, at set-up. Look and position are frozen from then on, so the ghost stays
// where it was made.
int AfterImage(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  if (shot.c_status == 0) {
    // The ghost takes its owner's look; an ownerless one ends at once.
    ParentEnemy parent = GetParentEnemy(shot);
    if (!parent) return shot.end(face);
    const SpriteFields& source = parent.task->sprite;
    shot.setUp(face, false, {0, 0, 0, 0}, 0, source.picture, false, true, 0.0, 0.0, source.sizeX, source.sizeY);
    shot.sprite.anime = source.anime;
    shot.sprite.graphic = source.graphic;
    shot.sprite.way = source.way;
    shot.sprite.shiftX = source.shiftX;
    shot.sprite.shiftY = source.shiftY;
    shot.setPosition(source.x, source.y);
    shot.sprite.alpha = 0.0f;
    shot.sprite.red = shot.sprite.green = shot.sprite.blue = 0.0f;
    shot.sprite.bright = 1;
    shot.sprite.drawType = 1;
    shot.sprite.blend = 1;
    shot.c_NotDeleteF = true;
    shot.c_effect = true;
    shot.c_priority = Const::PRIORITY_EFFECT;
    BeginStep(shot, 1);
    return kActed;
  }
  const BossPhase phase = CurrentBossPhase();
  // Relies on the order of the BossPhase values: each phase after None up to and including
  // DefeatSequence counts as battle. A ghost made outside that range starts at alpha 0 and ends on
  // its next frame.
  if (phase > BossPhase::None && phase <= BossPhase::DefeatSequence) {
    shot.sprite.alpha = std::min(1.0f, shot.sprite.alpha + kAfterImageFade);
  } else {
    shot.sprite.alpha -= kAfterImageFade;
    if (shot.sprite.alpha < 0.0f) return shot.end(face);
  }
  return kActed;
}

int Block(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  ICtx& ctx = face;
  if (shot.c_status == 0) {
    const bool lying = shot.c_num == 90000;
    // The hit box is drawn in by 2 pixels at top and bottom for the lying block, and at left and
    // right for the standing one.
    const Box hit = lying ? Box{0, 32, 2, 30} : Box{2, 30, 0, 32};
    shot.setUp(face, false, hit, 1000, EnemyShot::PictureAt("enemy/e90000.bmp"), false, true, 0.0, 0.0, 32, 32);
    shot.c_NotDeleteF = true;
    shot.sprite.notDrawWay = 1;
    shot.c_ScrollDrawF = true;
    shot.c_StrongF = true;
    shot.c_overlapF = true;
    shot.c_layer = lying ? 42 : 35;
    if (!lying) shot.sprite.graphic = 1;
    BeginStep(shot, 1);
    return kActed;
  }
  // Scrolling moves the block to step 9 on any stage, a missing snow effect on the snow stage
  // alone. Step 9 has no branch here, so this happens once.
  if (shot.c_status == 1 &&
      (ctx.isScrolling() || (State().stage.number == kSnowStage && ctx.stageData().snowEffect == 0))) {
    BeginStep(shot, 9);
  }
  return kActed;
}

}  // namespace

// Sends each kind to its routine and answers kNotListed for kinds it does not handle.
int BehaveSpecialKinds(EnemyShotStatic& shot, ICtxEnemyShot& face) {
  switch (shot.c_num) {
    case 130:
    case 131:
    case 132: return DecorationFrame(shot, face);
    case 1099: return AfterImage(shot, face);
    case 80000:
    case 90000: return Block(shot, face);
    default: return kNotListed;
  }
}

}  // namespace YMB::EnemyShotKinds
