// Character 1's sword slashes (20 .. 90): an invisible hit area in one of six
// shapes in front of the player, whose picture is the slash effect fired at
// its set-up. Harmless in its first frames; kind 40 is the slow third blow,
// whose swing is heard when it strikes.
#include "player/shot/builtin/Families.h"
#include "player/shot/builtin/KindKit.h"

namespace YMB::ShotKinds {

namespace {

struct Shape {
  int dx, dy, sizeX, sizeY;
  Hit hit;
  int effect;
};

constexpr Shape kShapeA{45, 65, 128, 128, {-2, 112, 20, 100}, 1090};
constexpr Shape kShapeB{0, 70, 192, 128, {2, 116, 40, 112}, 1091};
constexpr Shape kShapeC{34, 50, 128, 128, {-24, 90, 18, 112}, 1092};
constexpr Shape kShapeD{80, 72, 192, 128, {22, 108, 18, 96}, 1093};
constexpr Shape kShapeE{14, 58, 128, 128, {-2, 92, 34, 124}, 1094};
constexpr Shape kShapeF{14, 58, 128, 128, {-70, 92, 20, 124}, 1094};

constexpr int kSlowBlow = 40;
constexpr int kChargedBlow = 90;
constexpr int kChargedEffect = 1100;
constexpr int kSlowBlowStrikes = 6;
constexpr char kSwing[] = "swing.wav";
constexpr char kChargedSwing[] = "swing_charge.wav";

const Shape& ShapeOf(int kind) {
  switch (kind) {
    case 30: return kShapeB;
    case 40: return kShapeC;
    case 50:
    case 80: return kShapeD;
    case 60: return kShapeE;
    case 90: return kShapeF;
    default: return kShapeA;
  }
}

}  // namespace

int Slash(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const int kind = shot.c_num;
  if (shot.c_status == 0) {
    const Shape& shape = ShapeOf(kind);
    shot.setUpAtPlayer(face, true, Player().way, shape.dx, shape.dy, shape.sizeX, shape.sizeY, shape.hit, 0, nullptr,
                       false, true, 0.0, 0.0);
    shot.c_SlashF = true;
    shot.sprite.turnStatus = Player().reversedGravityF ? 2 : 1;
    shot.sprite.notDraw = 1;
    EffectsAtCentre(shot, face, shape.effect, 1);
    if (kind == kChargedBlow) {
      EffectsAtCentre(shot, face, shape.effect, 1);
      EffectsAtCentre(shot, face, kChargedEffect, 1);
      PlayKindSound(shot, kChargedSwing);
    }
    if (kind != kSlowBlow) PlayKindSound(shot, kSwing);
    BeginActing(shot);
    return kActed;
  }
  const int count = shot.c_count;
  if (kind == kSlowBlow) {
    const int knockback = Player().knockbackCount;
    if (knockback >= 1 && knockback <= 30) return shot.end(face);
    if (count == kSlowBlowStrikes) PlayKindSound(shot, kSwing);
    if (count >= kSlowBlowStrikes) shot.c_attack = 4;
    if (count > 11) return shot.end(face);
    return kActed;
  }
  if (count >= 2) shot.c_attack = kind == kChargedBlow ? 4 : 3;
  if (count > 5) return shot.end(face);
  return kActed;
}

}  // namespace YMB::ShotKinds
