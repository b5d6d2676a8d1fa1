/*
 * Gives scripts native functions over the player's shared state. Rec() reaches the one player
 * record in the game state, so a value written by one function is what the next one reads.
 * Positions are doubles there; the hit-box helpers truncate them, add in 64 bits and wrap the sum
 * to 32. Button states cross to scripts as Maps through ButtonMap and come back through
 * StoreButtonMap. DefinePlayerFunctions ties script names to the functions and must run before a
 * script calls them.
 */
#include "binding/actions/PlayerFunctions.h"

#include <cmath>
#include <cstdint>

#include "app/state/GameState.h"
#include "app/input/InputButtons.h"
#include "binding/ScriptValues.h"
#include "binding/actions/ValueBridge.h"
#include "script/runtime/library/BuiltinBinding.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/String.h"
#include "player/PlayerRoutines.h"
#include "world/effects/StageEffects.h"

namespace YMB::Script {
namespace {

PlayerRecord& Rec() { return State().player.record; }

// The order in which the Map setters read the keys; "down" is never read.
constexpr int kStoredButtons[11] = {Input::kLeft,  Input::kRight,         Input::kUp,
                                    Input::kShot,  Input::kJump,          Input::kStart,
                                    Input::kPause, Input::kWeaponChangeL, Input::kWeaponChangeR,
                                    Input::kOk,    Input::kCancel};

// A script's double: a non-finite value stores 0, so later truncations stay defined.
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// Keeps the low 32 bits, so an oversized sum wraps instead of overflowing a signed int: 2147483648
// becomes -2147483648.
std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// Cuts toward zero, so 10.7 gives 10 and -0.5 gives 0.
int Truncated(double v) {
  // The test is written as a negated range so that NaN, which fails both comparisons, also returns
  // 0. The bounds are open because -2147483648.9 still truncates to a valid int, while casting a
  // value outside the range would be undefined.
  if (!(v > -2147483649.0 && v < 2147483648.0)) return 0;
  return static_cast<int>(v);
}

moss::AnyRef Position() { return NewVector2(Rec().x, Rec().y); }

moss::AnyRef CenterPosition() {
  // Uses the full width and height, not the hit box, and integer halves: x 10.7 with width 33
  // gives 10 + 16 = 26.
  return NewVector2(Truncated(Rec().x) + Rec().width / 2, Truncated(Rec().y) + Rec().height / 2);
}

moss::AnyRef CollisionPosition() { return NewSquare(PlayerCollisionSquare()); }
moss::AnyRef CenterHit() { return NewVector2(PlayerHitCenterX(), PlayerHitCenterY()); }

bool IsDead() { return Rec().life < 1; }
void SetFasterTime() { Rec().timeState = 2; }
void SetSlowlyTime() { Rec().timeState = 1; }

// Ends slow, fast and stopped time together. A stopTimeState of 2, set by SetStopTime, steps down
// to 1 rather than 0; other values stay as they are.
void SetNormalTime() {
  Rec().timeState = 0;
  State().stage.timeStopped = 0;
  if (Rec().stopTimeState == 2) Rec().stopTimeState = 1;
}

// Reports the speed setting alone. Stopped time is kept apart and read through IsStopTime, so a
// stop does not change this answer.
moss::AnyRef GetTimeState() {
  switch (Rec().timeState) {
    case 1: return moss::make_interned("slowly");
    case 2: return moss::make_interned("faster");
    default: return moss::make_interned("normal");
  }
}

void SetStopTime() {
  Rec().stopTimeState = 2;
  Rec().noShotF = true;
  State().stage.timeStopped = 1;
  // Records that the shot button was held when time stopped. The flag is only raised here; a
  // button that is not held leaves its former value.
  if (State().input.buttons[Input::kShot] == Input::KEY_HOLD) Rec().shotHoldSaveF = true;
}

// Reads the stage flag, not stopTimeState, so it turns false as soon as SetNormalTime runs even
// though the record may then hold 1.
bool IsStopTime() { return State().stage.timeStopped != 0; }

// The flag goes up with the number, so a request shows even when n equals the value already
// stored.
void SetWalkAnime(int n) {
  Rec().walkAnime = n;
  Rec().walkAnimeSetF = true;
}

// These four tests compare the same field, so at most one of them is true at a time.
bool IsGround() { return Rec().moveState == Player::MoveState::Ground; }
bool IsSliding() { return Rec().moveState == Player::MoveState::Slide; }
bool IsJump() { return Rec().moveState == Player::MoveState::Rising; }
bool IsFall() { return Rec().moveState == Player::MoveState::Airborne; }
void Fall() { Player::StartFall(); }
int Way() { return Rec().way; }
void SetWay(int w) { Rec().way = w; }

moss::AnyRef KeyState() { return ButtonMap(State().input.buttons.data()); }
// Overwrites the live input states, whereas SetAutoKeyState writes the separate autoKeys array of
// the record. Neither setter touches autoControlF.
void SetKeyState(const moss::Any& map) { StoreButtonMap(map, State().input.buttons.data()); }
bool AutoControl() { return Rec().autoControlF; }
void SetAutoControl(bool on) { Rec().autoControlF = on; }
moss::AnyRef AutoKeyState() { return ButtonMap(Rec().autoKeys.data()); }
void SetAutoKeyState(const moss::Any& map) { StoreButtonMap(map, Rec().autoKeys.data()); }
bool BootMode() { return Rec().bootModeF; }
void SetBootMode(bool on) { Rec().bootModeF = on; }
bool MaxMode() { return Rec().maxModeF; }
void SetMaxMode(bool on) { Rec().maxModeF = on; }
void SupressWalkSliding() { Rec().suppressWalkSlidingF = true; }
bool MovewallOnDamaged() { return Rec().movewallOnDamagedF; }
void SetMovewallOnDamaged(const moss::Any& on) { Rec().movewallOnDamagedF = ToBool(on); }
int GetSelectedWeapon() { return State().player.currentWeapon; }
void SetShotMotion() { Rec().shotMotion = 1; }
float Vx() { return static_cast<float>(Rec().vx); }
// The float widens to the record's double exactly; NaN or infinity is stored as 0 by Finite.
void SetVx(float v) { Rec().vx = Finite(v); }
float Vy() { return static_cast<float>(Rec().vy); }
void SetVy(float v) { Rec().vy = Finite(v); }
bool FlyF() { return Rec().flyF; }
void SetFlyF(const moss::Any& on) { Rec().flyF = ToBool(on); }

// Sets three fields that StartControl resets together. Keep the two functions in step, or a
// script's restart would leave part of the stop in force.
void StopControl() {
  Rec().controlStop = 1;
  Rec().stopControlF = true;
  State().stage.menuBlock = true;
}

void StartControl() {
  Rec().controlStop = 0;
  Rec().stopControlF = false;
  State().stage.menuBlock = false;
}

void FreezeControl(int n) { Rec().freezeControlCount = n; }
// Shifts the stored position directly and keeps its fraction: x 10.25 moved by 3 becomes 13.25. No
// map or wall test is made here.
void MoveX(int dx) { Rec().x += dx; }
void MoveY(int dy) { Rec().y += dy; }
int DamageCount() { return Rec().damageCount; }
// Either a running damage count or noDamage equal to exactly 1 counts as protected.
bool IsNoDamage() { return Rec().damageCount != 0 || Rec().noDamage == 1; }
int KnockbackCount() { return Rec().knockbackCount; }
void SetKnockbackCount(int n) { Rec().knockbackCount = n; }
bool IsSnowF() { return Rec().SnowF; }
// Like the belt and river flags below, this can only be raised from a script; no function here
// lowers it.
void FlagSnowF() { Rec().SnowF = true; }
bool IsBeltF() { return Rec().BeltF; }
void FlagBeltF() { Rec().BeltF = true; }
bool IsRiverF() { return Rec().RiverF; }
void FlagRiverF() { Rec().RiverF = true; }
// No invincibility, knock-back or lower limit: the player's next frame handles a life below 1.
void SetDamage(int n) { Rec().life = Wrap(static_cast<std::int64_t>(Rec().life) - n); }
void SetSweat() { Stage::StartSweatEffect(); }
void SetCatchedF(bool on) { Rec().catchedF = on; }
int GetLife() { return Rec().life; }

}  // namespace

// Left and right are taken as stored whatever the facing; only the vertical edges depend on
// gravity.
Square PlayerCollisionSquare() {
  const auto& r = Rec();
  const std::int64_t x = Truncated(r.x);
  const std::int64_t y = Truncated(r.y);
  Square s;
  s.x1 = Wrap(x + r.hitLeft);
  s.x2 = Wrap(x + r.hitRight);
  if (r.reversedGravityF) {
    // Mirrors the box within the sprite height, and swaps the two offsets so y1 stays the upper
    // edge. With y 100, height 40, hitTop 10 and hitBottom 38, normal gravity gives 110 to 138 and
    // reversed gravity gives 102 to 130.
    s.y1 = Wrap(y + r.height - r.hitBottom);
    s.y2 = Wrap(y + r.height - r.hitTop);
  } else {
    s.y1 = Wrap(y + r.hitTop);
    s.y2 = Wrap(y + r.hitBottom);
  }
  return s;
}

int PlayerHitCenterX() {
  const auto& r = Rec();
  const std::int64_t x = Truncated(r.x);
  const std::int64_t half = (static_cast<std::int64_t>(r.hitRight) - r.hitLeft) / 2;
  if (r.way == 0) return Wrap(x + r.hitLeft + half);
  // Any way other than 0 mirrors the box within the width. With x 100, width 40, hitLeft 8 and
  // hitRight 20, half is 6: way 0 gives 114, the mirrored side 100 + 6 + 40 - 20 = 126.
  return Wrap(x + half + r.width - r.hitRight);
}

// Adds half the box height to its top, so an odd height rounds down: offsets 10 and 37 give y +
// 23. Gravity does not enter this result.
int PlayerHitCenterY() {
  const auto& r = Rec();
  return Wrap(static_cast<std::int64_t>(Truncated(r.y)) + r.hitTop +
              (static_cast<std::int64_t>(r.hitBottom) - r.hitTop) / 2);
}

// The Map is a copy: a script that edits it changes no button until it passes the Map to a setter.
// The states array must hold kButtonCount entries.
moss::AnyRef ButtonMap(const int* states) {
  moss::AnyRef map = moss::make_map();
  moss::Map* table = moss::as_map(map);
  for (int i = 0; i < Input::kButtonCount; ++i) table->insert(moss::make_interned(kButtonKeys[i]), moss::Any(states[i]));
  return map;
}

void StoreButtonMap(const moss::Any& map, int* states) {
  moss::Map* table = moss::as_map(map);
  // Anything that is not a Map leaves all states untouched.
  if (table == nullptr) return;
  for (int button : kStoredButtons) {
    // The loop does not stop at a missing key, so the remaining buttons are still stored. The
    // state for "down" keeps its former value.
    moss::AnyRef value = table->op_at(moss::make_interned(kButtonKeys[button]));
    states[button] = value.to_i();
  }
}

float WeaponEnergy(int weapon) {
  if (weapon < 0 || weapon >= Player::kWeaponCount) return 0.0f;
  return static_cast<float>(State().player.weaponRecords[weapon].energy);
}

// Stores the amount without a lower or upper limit; only a non-finite value is replaced, by 0.
void SetWeaponEnergy(int weapon, float energy) {
  if (weapon < 0 || weapon >= Player::kWeaponCount) return;
  State().player.weaponRecords[weapon].energy = Finite(energy);
}

// The strings are the names scripts call, so their spelling, "supress_walk_sliding" included, must
// stay as it is. The template arguments give the script type of each parameter in order, and must
// be changed together with the function's signature. Functions that take a raw Any, such as
// SetKeyState, convert the value themselves.
void DefinePlayerFunctions(moss::Class& pc) {
  using moss::Bool;
  using moss::Float;
  using moss::Int;
  using moss::make_checked_function;
  pc.define("position", make_checked_function(&Position));
  pc.define("center_position", make_checked_function(&CenterPosition));
  pc.define("collision_position", make_checked_function(&CollisionPosition));
  pc.define("center_hit", make_checked_function(&CenterHit));
  pc.define("is_dead", make_checked_function(&IsDead));
  pc.define("set_faster_time", make_checked_function(&SetFasterTime));
  pc.define("set_slowly_time", make_checked_function(&SetSlowlyTime));
  pc.define("set_normal_time", make_checked_function(&SetNormalTime));
  pc.define("get_time_state", make_checked_function(&GetTimeState));
  pc.define("set_stop_time", make_checked_function(&SetStopTime));
  pc.define("is_stop_time", make_checked_function(&IsStopTime));
  pc.define("set_walk_anime", make_checked_function<Int>(&SetWalkAnime));
  pc.define("is_ground", make_checked_function(&IsGround));
  pc.define("is_sliding", make_checked_function(&IsSliding));
  pc.define("is_jump", make_checked_function(&IsJump));
  pc.define("is_fall", make_checked_function(&IsFall));
  pc.define("fall", make_checked_function(&Fall));
  pc.define("way", make_checked_function(&Way));
  pc.define("set_way", make_checked_function<Int>(&SetWay));
  pc.define("key_state", make_checked_function(&KeyState));
  pc.define("set_key_state", make_checked_function<moss::Map>(&SetKeyState));
  pc.define("auto_control", make_checked_function(&AutoControl));
  pc.define("set_auto_control", make_checked_function<Bool>(&SetAutoControl));
  pc.define("auto_key_state", make_checked_function(&AutoKeyState));
  pc.define("set_auto_key_state", make_checked_function<moss::Map>(&SetAutoKeyState));
  pc.define("boot_mode", make_checked_function(&BootMode));
  pc.define("set_boot_mode", make_checked_function<Bool>(&SetBootMode));
  pc.define("max_mode", make_checked_function(&MaxMode));
  pc.define("set_max_mode", make_checked_function<Bool>(&SetMaxMode));
  pc.define("supress_walk_sliding", make_checked_function(&SupressWalkSliding));
  pc.define("movewall_on_damaged", make_checked_function(&MovewallOnDamaged));
  pc.define("set_movewall_on_damaged", make_checked_function<Bool>(&SetMovewallOnDamaged));
  pc.define("get_selected_weapon", make_checked_function(&GetSelectedWeapon));
  pc.define("weapon_energy", make_checked_function<Int>(&WeaponEnergy));
  pc.define("set_weapon_energy", make_checked_function<Int, Float>(&SetWeaponEnergy));
  pc.define("set_shot_motion", make_checked_function(&SetShotMotion));
  pc.define("vx", make_checked_function(&Vx));
  pc.define("set_vx", make_checked_function<Float>(&SetVx));
  pc.define("vy", make_checked_function(&Vy));
  pc.define("set_vy", make_checked_function<Float>(&SetVy));
  pc.define("flyF", make_checked_function(&FlyF));
  pc.define("set_flyF", make_checked_function<Bool>(&SetFlyF));
  pc.define("stop_control", make_checked_function(&StopControl));
  pc.define("start_control", make_checked_function(&StartControl));
  pc.define("freeze_control", make_checked_function<Int>(&FreezeControl));
  pc.define("move_x", make_checked_function<Int>(&MoveX));
  pc.define("move_y", make_checked_function<Int>(&MoveY));
  pc.define("damage_count", make_checked_function(&DamageCount));
  pc.define("is_nodamage", make_checked_function(&IsNoDamage));
  pc.define("knockback_count", make_checked_function(&KnockbackCount));
  pc.define("set_knockback_count", make_checked_function<Int>(&SetKnockbackCount));
  pc.define("is_SnowF", make_checked_function(&IsSnowF));
  pc.define("flag_SnowF", make_checked_function(&FlagSnowF));
  pc.define("is_BeltF", make_checked_function(&IsBeltF));
  pc.define("flag_BeltF", make_checked_function(&FlagBeltF));
  pc.define("is_RiverF", make_checked_function(&IsRiverF));
  pc.define("flag_RiverF", make_checked_function(&FlagRiverF));
  pc.define("set_damage", make_checked_function<Int>(&SetDamage));
  pc.define("set_sweat", make_checked_function(&SetSweat));
  pc.define("set_catchedF", make_checked_function<Bool>(&SetCatchedF));
  pc.define("get_life", make_checked_function(&GetLife));
}

}  // namespace YMB::Script
