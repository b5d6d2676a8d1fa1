// A ladder of eight pieces that the map climbs as ladder cells; once the
// player touches its top it warns, then shrinks from below, giving its cells
// back one row per 32 pixels and dropping a climber left without a hold.
#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/gimmicks/Gimmicks.h"
#include "enemy/gimmicks/GimmickKit.h"
#include "player/PlayerRoutines.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/StageData.h"
#include "world/map/StageMap.h"

namespace YMB::Gimmick {

namespace {

constexpr int kPieces = 8;
constexpr int kPiece = 101;
constexpr int kCell = 32;
constexpr int kLadderHeight = kPieces * kCell;
constexpr int kWarning = 20;
constexpr int kShrink = 4;
// A climber keeps hold this far below what is left of the ladder.
constexpr int kHoldBelow = 64;
constexpr int kWarnStep = 22;
constexpr int kCollapseStep = 7;
constexpr int kGoneStep = 2;
constexpr int kPieceFalls = 2;

void SetCell(ICtxEnemy& face, int column, int row, int code) {
  face.stageMap().setAttribute(face.stageData().header, column, row, code);
}

bool Climbing() { return State().player.record.moveState == Player::MoveState::Ladder; }

}  // namespace

Result CollapsingLadder(EnemyStatic& ladder, ICtxEnemy& face) {
  switch (ladder.c_status) {
    case 0: {
      SetUpRow(ladder, face, {.hitBottom = kLadderHeight});
      ladder.c_NotDeleteF = true;
      const int column = ladder.sprite.x / kCell;
      const int row = ladder.sprite.y / kCell;
      for (int i = 0; i < ladder.c_hit_d / kCell; ++i) SetCell(face, column, row + i, Const::LADDER);
      ladder.children().clear();
      for (int i = 0; i < kPieces; ++i) {
        ITask* piece = face.fireEffects(kPiece, {ladder.sprite.x, ladder.sprite.y + kCell * i}, 1, 0, ladder.self());
        // A piece the world could not make leaves its place empty, so the
        // others keep their numbers.
        ladder.children().push_back(piece != nullptr ? piece->self() : std::weak_ptr<ITask>());
      }
      ladder.fields.nextEnd = 0;
      break;
    }
    case 1: {
      const int x = ladder.sprite.x;
      const int y = ladder.sprite.y;
      if (Player::OverlapsRect({x, y, x + kCell, y + kCell})) {
        PlaySound(ladder, "error.wav");
        ladder.c_status = kWarnStep;
        ladder.c_count = 0;
      }
      break;
    }
    case kWarnStep:
      if (++ladder.c_count > kWarning) {
        ladder.c_status = kCollapseStep;
        ladder.c_count = 0;
      }
      break;
    case kCollapseStep: {
      ladder.c_hit_d -= kShrink;
      if (ladder.c_hit_d % kCell == 0 && ladder.fields.nextEnd < kPieces) {
        SetCell(face, ladder.sprite.x / kCell, (ladder.sprite.y + ladder.c_hit_d) / kCell, 0);
        const std::size_t index = static_cast<std::size_t>(kPieces - 1 - ladder.fields.nextEnd);
        if (index < ladder.children().size()) {
          if (auto piece = ladder.children()[index].lock(); piece != nullptr && !piece->isDead())
            piece->c_status = kPieceFalls;
        }
        ++ladder.fields.nextEnd;
      }
      if (Climbing() && !Enemy::TouchesPlayerWithMargin(ladder, 0, 0, 0, kHoldBelow)) Player::StartFall();
      if (ladder.c_hit_d <= 0) {
        if (Climbing()) Player::StartFall();
        ladder.c_status = kGoneStep;
      }
      break;
    }
    default: break;
  }
  return Result::Served;
}

}  // namespace YMB::Gimmick
