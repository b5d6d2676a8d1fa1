// Character 1's after-images (195 .. 198): copies of the player's figure that
// replay where she was a few frames ago while her after-image mode (the
// special action) lasts. Each keeps its own trail of the player's positions,
// recorded by the drawing; later kinds show later and fainter.
#include "player/shot/IShotTask.h"
#include "player/shot/builtin/Families.h"
#include "player/shot/builtin/KindKit.h"

namespace YMB::ShotKinds {

namespace {

constexpr int kFirstKind = 195;
constexpr int kTrail = IShotTask::kTrailLength;

// Any value a creator or a script left there names an entry.
int Entry(int value) { return ((value % kTrail) + kTrail) % kTrail; }

bool ModeOver() {
  const PlayerRecord& player = Player();
  return player.moveState == Player::MoveState::Rising || player.moveState == Player::MoveState::Airborne ||
         player.life < 1;
}

}  // namespace

int AfterImage(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const int order = shot.c_num - kFirstKind;
  if (shot.c_status == 0) {
    PlaceCorner(shot, face, shot.sprite.x, shot.sprite.y, 96, 96, {0, 0, 0, 0}, 0,
                &State().graphics.playerSheetBuffer, 0.0);
    shot.c_layer = Const::LAYER_OMBREA_SPECTRUM;
    shot.sprite.alpha = 0.9f - 0.15f * static_cast<float>(order);
    shot.sprite.bright = 1;
    shot.sprite.green = 0.35f;
    shot.sprite.blue = 0.35f;
    shot.sprite.notDraw = 1;
    shot.c_NotMoveF = true;
    shot.c_NotDeleteF = true;
    BeginActing(shot);
    return kActed;
  }
  if (ModeOver()) return shot.end(face);
  const int entry = Entry(shot.c_kind);
  if (!Player().dashF && entry == Entry(shot.c_buf_count)) return shot.end(face);
  if (shot.c_count < 3 * order) return kActed;
  shot.sprite.notDraw = 0;
  shot.sprite.x = shot.trailAt(IShotTask::TrailX, entry);
  shot.sprite.y = shot.trailAt(IShotTask::TrailY, entry);
  shot.sprite.shiftX = shot.trailAt(IShotTask::TrailValue1, entry);
  shot.sprite.shiftY = shot.trailAt(IShotTask::TrailValue2, entry);
  shot.sprite.way = shot.trailAt(IShotTask::TrailWay, entry);
  shot.sprite.anime = Player().lastFrame;
  shot.sprite.graphic = Player().lastRow;
  shot.c_move_x = shot.sprite.x;
  shot.c_move_y = shot.sprite.y;
  shot.c_kind = Entry(entry + 1);
  return kActed;
}

}  // namespace YMB::ShotKinds
