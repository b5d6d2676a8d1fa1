// The moves made on the player, handed to the player controller.
#include "world/faces/PlayerMoveFace.h"

#include "world/TaskSystemImpl.h"

namespace YMB {

// Like the calls below, this keeps no state of its own: the values go on unchanged and in the same
// order, so their meaning is set by the controller.
void PlayerMoveFace::movePlayer(double dx, double extraX, bool force) {
  world_.playerController().move(dx, extraX, force);
}
void PlayerMoveFace::pushPlayer(double dx, int a, int b, int c) { world_.playerController().push(dx, a, b, c); }
void PlayerMoveFace::pushPlayerY(double dy, double second) { world_.playerController().pushVertical(dy, second); }
void PlayerMoveFace::cancelPlayerSlide() { world_.playerController().cancelSlide(); }
void PlayerMoveFace::pushPlayerWithSparkles(double speed, int way, const TaskParent& parent) {
  world_.playerController().pushWithSparkles(speed, way, parent);
}
void PlayerMoveFace::firePlayerBurst(int a) { world_.playerController().fireBurst(a); }
// Advances the room transition by one step per call, so the caller sets its pace.
void PlayerMoveFace::stepScreenScroll() { world_.playerController().stepRoomTransition(); }
// The one call here that goes to the boss sequence instead of the player controller.
void PlayerMoveFace::updateBossEntry(int turnOnly) { world_.bossSequence().updateEntry(turnOnly); }

}  // namespace YMB
