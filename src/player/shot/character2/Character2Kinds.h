#pragma once
// The built-in shot kinds of player kind 2.

namespace YMB {
class ICtxPlayerShot;
class PlayerShotStatic;
}  // namespace YMB

namespace YMB::ShotKinds {

// One behaviour call of a character-2 shot: kKilled, kActed, or kNotListed
// for a kind number the character has no code for.
int BehaveCharacter2(PlayerShotStatic& shot, ICtxPlayerShot& face);

}  // namespace YMB::ShotKinds
