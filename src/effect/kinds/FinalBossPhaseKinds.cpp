// The final boss's particles that follow its phase words: the energy column
// (kind 44, the attack phase) and the floating pieces (kind 46, the
// sub-phase). Without their boss they fade away.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "effect/kinds/KindSupport.h"
#include "effect/kinds/ParticleKinds.h"
#include "enemy/EnemyTask.h"
#include "world/ICtxParticle.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB::Particle {

namespace {

// How far the column reaches from its kept bottom: up on layer 62, down on 35.
double ColumnReach(const ParticleTask& p) {
  const double reach = static_cast<double>(p.c_init_y) - p.sprite.y;
  return p.c_layer == 62 ? reach : -reach;
}

// The energy column's steps that follow the boss's attack phase: rise or
// sink, dim, brighten, and the stop in which it swells.
void ColumnPhaseStep(ParticleTask& p, const EnemyTask& boss) {
  const bool rises = p.c_layer == 62;
  switch (p.c_status) {
    case 1:
      switch (boss.fields.attackPhase) {
        case 5: Step(p, 5); break;
        case 10: Step(p, 10); break;
        case 11: Step(p, 11); break;
        case 22: Step(p, 22); break;
        default: break;
      }
      break;
    case 5: {
      const bool arrived = rises ? p.sprite.y + Scroll::Y() < 100
                                 : p.sprite.y + Scroll::Y() >= 400 - p.sprite.sizeY / 2;
      p.c_vy = arrived ? 0.0 : (rises ? -1.75 : 3.5);
      p.sprite.sizeY = Truncate(std::fabs(ColumnReach(p)) / 8.0);
      if (arrived) Step(p, 10);
      break;
    }
    case 10:
      AddFloat(p.sprite.alpha, -0.01);
      if (p.sprite.alpha <= 0.7f) {
        p.sprite.alpha = 0.7f;
        Step(p, 1);
      }
      break;
    case 11:
      AddFloat(p.sprite.alpha, 0.01);
      if (p.sprite.alpha >= 1.0f) {
        p.sprite.alpha = 1.0f;
        Step(p, 1);
      }
      break;
    case 22: {
      if (p.c_count++ == 0) p.c_init_x = p.centerY();
      p.sprite.sizeX = std::min(p.sprite.sizeX + 1, 160);
      const int divisor = 8 - (p.sprite.sizeX - 128) / 16;
      p.sprite.sizeY = Truncate(ColumnReach(p) / (divisor == 0 ? 1 : divisor));
      if (rises) --p.c_init_x;
      p.sprite.y = p.c_init_x - p.sprite.sizeY / 2;
      SyncExactPosition(p);
      if (p.sprite.sizeX >= 160) Step(p, 1);
      break;
    }
    default: break;
  }
}

int EnergyColumn(ParticleStatic& p, ICtxParticle& ctx) {
  EnemyTask* parent = ParentEnemy(p);
  if (p.c_status == 0) {
    p.sprite.picture = EffectPicture("zerla_erec_circle.bmp");
    SetSize(p, 0);
    SetPolygonDraw(p, Const::ALPHA_ADD, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    p.c_power = 0.05f;
    p.c_layer = 62;
    if (p.c_param < 0) {
      p.c_layer = 35;
      p.c_param = -1 - p.c_param;
    }
    p.c_init_y = p.sprite.y + 64;
    Step(p, 6);
    return parent == nullptr ? Die(p, ctx) : 0;
  }
  if (parent == nullptr && p.c_status != 9) Step(p, 9);
  if (p.c_status == 6) {
    AddFloat(p.sprite.alpha, 0.01);
    if (p.sprite.alpha >= 1.0f) {
      p.sprite.alpha = 1.0f;
      Step(p, 1);
    }
    const double t = 1.0 - p.sprite.alpha;
    p.sprite.sizeX = Truncate(t * 1024 + 128);
    p.sprite.sizeY = Truncate((p.c_init_y - p.sprite.y) / 8.0 + t * 256);
    p.sprite.drawAngle = static_cast<float>(p.c_layer == 62 ? t * kPi : kTwoPi - t * kPi);
  } else if (p.c_status == 9) {
    if (FadeBy(p, 0.01)) return Die(p, ctx);
  } else {
    ColumnPhaseStep(p, *parent);
  }
  if (!TimeStopped()) Spin(p, SignBy(p.sprite.way, p.c_power));
  if (p.c_status != 9 && parent != nullptr) {
    p.sprite.x = parent->centerX() - p.sprite.sizeX / 2;
    SyncExactPosition(p);
  }
  return 0;
}

// A floating piece placed at a random spot of the screen, hidden until it
// rises back in from below.
void PlacePiece(ParticleTask& p) {
  p.sprite.notDraw = 1;
  p.sprite.x = Random(639) - 32 - Scroll::XInt();
  p.sprite.y = Random(479) - Scroll::Y();
  SyncExactPosition(p);
  p.c_power = static_cast<float>(-2 - Random(7));
  p.sprite.drawAngle = static_cast<float>((Random(64) - 32) / 1000.0 * kPi / 2);
}

void WrapPieceSideways(ParticleTask& p) {
  if (IsOffScreenLeft(p)) {
    p.sprite.x = Const::SCREEN_X - Scroll::XInt();
    SyncExactPosition(p);
  } else if (p.sprite.x + Scroll::XInt() > Const::SCREEN_X) {
    p.sprite.x = p.sprite.sizeX - Scroll::XInt();
    SyncExactPosition(p);
  }
}

// A new spin of (Random 79 + 20) * pi / divisor, turned either way.
float PieceSpin(double divisor) {
  const double spin = (Random(79) + 20) * kPi / divisor;
  return static_cast<float>(Random(1) == 1 ? -spin : spin);
}

// Toward the boss's centre, arriving in 40 frames.
void AimPieceAtBoss(ParticleTask& p, const EnemyTask& boss) {
  const double dx = boss.centerX() - p.centerX();
  const double dy = boss.centerY() - p.centerY();
  AimAt(p, 1, std::sqrt(dx * dx + dy * dy) / 40.0, boss.centerX(), boss.centerY());
}

// Kind 46: the boss's floating pieces, by a table of picture variables. They
// rise through the screen until the boss's sub-phase gathers them to it and
// scatters them (1), lets them fall (2) or gathers them for a drift (3).
int FloatingPiece(ParticleStatic& p, ICtxParticle& ctx) {
  static constexpr const char* kPieces[] = {"zerla_piece_1.bmp", "zerla_piece_2.bmp", "zerla_piece_3.bmp",
                                            "zerla_piece_4.bmp"};
  if (p.c_status == 0) {
    const int index = p.c_param % 100;
    // A picture index outside the table ends the piece at its set-up.
    if (index < 0 || index >= static_cast<int>(std::size(kPieces))) return Die(p, ctx);
    p.sprite.picture = EffectPicture(kPieces[index]);
    p.sprite.drawType = Const::DRAW_ROTATE;
    Additive(p);
    SetSize(p, 64);
    p.sprite.alpha = 0.5f;
    p.sprite.notDrawWay = 1;
    p.c_layer = 35;
    PlacePiece(p);
    p.c_param /= 100;
    Step(p, 1);
    return 0;
  }
  const EnemyTask* boss = ParentEnemy(p);
  if (boss == nullptr && p.c_status != 9) Step(p, 9);
  const int subPhase = boss != nullptr ? boss->fields.subPhase : 0;
  switch (p.c_status) {
    case 1:
      if (p.sprite.y + p.sprite.sizeY + Scroll::Y() < 0) {
        p.sprite.y = Const::SCREEN_Y - Scroll::Y();
        p.sprite.x = Random(639) - 32 - Scroll::XInt();
        p.sprite.notDraw = 0;
        p.c_power = static_cast<float>(-2 - Random(7));
        SyncExactPosition(p);
      }
      WrapPieceSideways(p);
      p.c_vy = p.c_power + (p.sprite.notDraw == 0 ? ctx.stageData().particleValues.scrollSpeed : 0.0);
      if (subPhase == 1) {
        Step(p, 2);
      } else if (subPhase == 2) {
        Step(p, 22);
        p.c_power = static_cast<float>(Random(3) + 1);
        p.c_vx = 0.0;
      }
      break;
    case 2:
      if (p.c_count == 0) {
        AimPieceAtBoss(p, *boss);
        p.sprite.drawAngle = PieceSpin(1600.0);
      }
      if (After(p, 40)) {
        Step(p, 7);
        p.c_init_x = Random(19);
        p.c_vx = p.c_vy = 0.0;
      }
      break;
    case 28:
      if (p.c_count == 0) AimPieceAtBoss(p, *boss);
      if (++p.c_count == 41) {
        p.c_vx = (Random(200) - 100) / 30.0;
        p.c_vy = (Random(200) - 100) / 30.0;
      }
      break;
    case 7:
      if (After(p, p.c_init_x)) {
        const double direction = Random(63) * kTwoPi / 64;
        p.c_vx = std::cos(direction) * 12.0;
        p.c_vy = std::sin(direction) * 12.0;
        p.sprite.drawAngle = PieceSpin(800.0);
        Step(p, 5);
      }
      break;
    case 5:
      if (IsOffScreenLeft(p) || IsOffScreenRightOrVertical(p)) {
        PlacePiece(p);
        p.c_vx = p.c_half == 1 ? (Random(200) - 200) / 10.0 : 0.0;
        Step(p, 1);
      }
      break;
    case 22:
      p.c_vy = std::min(p.c_vy + 0.23, static_cast<double>(p.c_power));
      if (p.sprite.y + Scroll::Y() > Const::SCREEN_Y) {
        if (p.c_half == 1) return Die(p, ctx);
        p.sprite.y = -p.sprite.sizeY - Scroll::Y();
        p.sprite.x = Random(639) - 32 - Scroll::XInt();
        SyncExactPosition(p);
      }
      WrapPieceSideways(p);
      if (subPhase == 3) Step(p, 28);
      break;
    case 9:
      if (FadeBy(p, 0.01)) return Die(p, ctx);
      break;
    default: break;
  }
  Spin(p, p.sprite.drawAngle);
  return 0;
}

}  // namespace

int BehaveFinalBossPhaseKind(ParticleStatic& p, ICtxParticle& ctx) {
  switch (p.c_num) {
    case 44: return EnergyColumn(p, ctx);
    case 46: return FloatingPiece(p, ctx);
    default: return 0;
  }
}

}  // namespace YMB::Particle
