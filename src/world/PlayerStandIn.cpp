#include "world/PlayerStandIn.h"

namespace YMB {

void Player::StepHorizontal(ICtxPlayer&, double, double) {}
void Player::PushHorizontal(ICtxPlayer&, double, int, int, int) {}
void Player::PushVertical(ICtxPlayer&, double, double) {}
void Player::ReturnToStanding() {}
bool Player::OverlapsRect(const Square&) { return false; }
void Player::ChangeWeapon(ICtxPlayer&) {}
void Player::ResetForStage(ICtx&) {}
void Player::StartFall() {}
moss::AnyRef Shot::WeaponParameters(ICtx&, ITask&) { return moss::AnyRef(moss::null_value()); }

}  // namespace YMB
