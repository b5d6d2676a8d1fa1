/*
 * Makes the engine's task actions callable from scripts, with one set of native functions for the
 * five kinds of script object. DefineScriptActions registers the natives under their script names,
 * with names and defaults for optional parameters. When a script calls one, the native usually
 * wraps the object in a Target and hands it to an Action function, converting vectors and checking
 * object arguments on the way. Natives that need no task go straight to the game state or the kit.
 * What differs by kind is settled at compile time from O::Traits::kind.
 */
#include "binding/actions/ActionNatives.h"

#include <string_view>

#include "app/Log.h"
#include "binding/actions/CreationActions.h"
#include "binding/actions/DrawActions.h"
#include "binding/actions/MapActions.h"
#include "binding/actions/ObjectTarget.h"
#include "binding/actions/SoundActions.h"
#include "binding/actions/StageActions.h"
#include "binding/actions/TaskActions.h"
#include "binding/object/CallbackSend.h"
#include "binding/object/InvalidStateException.h"
#include "binding/object/ObjectNatives.h"
#include "enemy/BossState.h"
#include "binding/properties/KindTables.h"
#include "platform/Kit.h"
#include "player/PlayerRoutines.h"
#include "world/ICtxPlayer.h"
#include "script/runtime/Errors.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/interp/ScriptVM.h"
#include "world/ICtxDraw.h"

namespace YMB::Binding {
namespace {

// "スクリプトオブジェクトに変換できませんでした。"
constexpr char kNotAScriptObject[] =
    "\x83\x58\x83\x4e\x83\x8a\x83\x76\x83\x67\x83\x49\x83\x75\x83\x57\x83\x46\x83\x4e\x83\x67\x82\xc9\x95\xcf\x8a"
    "\xb7\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81\x42";

// Wraps the script object for the length of one native call. The Action functions take this
// wrapper, so one implementation serves objects of different classes.
template <class Object>
using Target = ObjectTarget<Object>;

// Action functions answer points and sizes as Script::Pair, while the natives return Vector2. P2
// and T3 below go the other way, for arguments.
Vector2 V(const Script::Pair& p) { return {p.x, p.y}; }

// The place name of c_is_collision_task's log line, naming the kind.
const char* CollisionTaskPlace(ScriptKind kind) {
  // The log line names the class of the calling object, so each kind has its own text. Bg is the
  // one whose text names ICtxDraw instead of a context of its own.
  switch (kind) {
    case ScriptKind::Particle:
      return "YMB::ScriptObject<class YMB::ParticleScript,class YMB::ParticleScript::Impl,class "
             "YMB::ICtxParticle>::c_is_collision_task";
    case ScriptKind::PlayerShot:
      return "YMB::ScriptObject<class YMB::PlayerShotScript,class YMB::PlayerShotScript::Impl,class "
             "YMB::ICtxPlayerShot>::c_is_collision_task";
    case ScriptKind::EnemyShot:
      return "YMB::ScriptObject<class YMB::EnemyShotScript,class YMB::EnemyShotScript::Impl,class "
             "YMB::ICtxEnemyShot>::c_is_collision_task";
    case ScriptKind::Enemy:
      return "YMB::ScriptObject<class YMB::EnemyScript,class YMB::EnemyScript::Impl,class "
             "YMB::ICtxEnemy>::c_is_collision_task";
    case ScriptKind::Bg:
      return "YMB::ScriptObject<class YMB::BgScript,class YMB::BgScript::Impl,class YMB::ICtxDraw>::c_is_collision_task";
  }
  return "c_is_collision_task";
}

// An object parameter registered with the default Int 0: anything but the
// value class raises MRE1001 for that position, and the native does not run.
template <class Value>
const Value* Required(const moss::Any& value, const char* native, int position) {
  // A null answer means the error has already been raised, so the caller must return at once and
  // do nothing more. Example: c_draw_layer called with 5 as its rect raises MRE1001 with "no" 3,
  // because rect is its third argument.
  const Value* held = nullptr;
  // The last branch takes every type not named before it as Square. A new value type therefore
  // needs its own test ahead of that branch.
  if constexpr (std::is_same_v<Value, Vector2>) held = ScriptValues::AsVector2(value);
  else if constexpr (std::is_same_v<Value, Vector3>) held = ScriptValues::AsVector3(value);
  else if constexpr (std::is_same_v<Value, Color>) held = ScriptValues::AsColor(value);
  else held = ScriptValues::AsSquare(value);
  if (held != nullptr) return held;
  // Both class pointers are tested below: a null one goes into the message as a script null, not
  // as a null pointer.
  moss::Class* required = moss::class_of_type<ValueHolder<Value>>();
  moss::Class* given = value.class_of();
  moss::raise_error(moss::ErrorKind::ArgumentError, "MRE1001",
                    {{"object", moss::make_interned(native)},
                     {"no", moss::Any(position)},
                     {"required", required != nullptr ? moss::Any(required) : moss::null_value()},
                     {"type", given != nullptr ? moss::Any(given) : moss::null_value()}});
  return nullptr;
}

Script::Triple T3(const Vector3& v) { return {v.x, v.y, v.z}; }
Script::Pair P2(const Vector2& v) { return {v.x, v.y}; }

// ---- task handles and queries
template <class O> void SetScriptInstance(O& o, moss::Any v) { Target<O> t(o); Action::SetScriptInstance(t, v); }
template <class O> moss::AnyRef Parent(O& o) { Target<O> t(o); return Action::ParentValue(t); }
template <class O> bool IsParentFrozen(O& o) { Target<O> t(o); return Action::IsParentFrozen(t); }
template <class O> bool IsTerminated(O& o) { Target<O> t(o); return Action::IsTerminated(t); }
// A false answer from Action::Terminate becomes an InvalidStateException, so a refusal to end the
// task is not silent.
template <class O> void Terminate(O& o) {
  Target<O> t(o);
  if (!Action::Terminate(t)) throw Exception::InvalidStateException();
}
template <class O> moss::AnyRef GetTask(O& o, int p) { Target<O> t(o); return Action::GetTask(t, p); }
template <class O> ArrayResult GetTasks(O& o, int p) { Target<O> t(o); return {Action::GetTasks(t, p)}; }
template <class O> ArrayResult InCollision(O& o, int p) { Target<O> t(o); return {Action::GetInCollisionTasks(t, p)}; }
template <class O> ArrayResult InCollisionLayer(O& o, int l) {
  Target<O> t(o);
  return {Action::GetInCollisionTasksLayer(t, l)};
}

// ---- position, motion and box
template <class O> void SetPositionInt(O& o, int x, int y) { Target<O> t(o); Action::SetPositionInt(t, x, y); }
template <class O> void SetPositionX(O& o, double x) { Target<O> t(o); Action::SetPositionX(t, x); }
template <class O> void SetPositionY(O& o, double y) { Target<O> t(o); Action::SetPositionY(t, y); }
// Same Action function as the double form; what differs is the parameter type, and so the way the
// binding reads the script's number.
template <class O> void SetPositionXInt(O& o, int x) { Target<O> t(o); Action::SetPositionX(t, x); }
template <class O> void SetPositionYInt(O& o, int y) { Target<O> t(o); Action::SetPositionY(t, y); }
template <class O> void SetPositionScreen(O& o, Vector2 v) { Target<O> t(o); Action::SetPositionScreen(t, v.x, v.y); }
template <class O> void SetPositionIntScreen(O& o, int x, int y) { Target<O> t(o); Action::SetPositionScreen(t, x, y); }
template <class O> void SetPositionScreenX(O& o, double x) { Target<O> t(o); Action::SetPositionScreenX(t, x); }
template <class O> void SetPositionScreenY(O& o, double y) { Target<O> t(o); Action::SetPositionScreenY(t, y); }
template <class O> void SetPositionScreenXInt(O& o, int x) { Target<O> t(o); Action::SetPositionScreenX(t, x); }
template <class O> void SetPositionScreenYInt(O& o, int y) { Target<O> t(o); Action::SetPositionScreenY(t, y); }
template <class O> void Stop(O& o) { Target<O> t(o); Action::Stop(t); }
template <class O> void TurnPc(O& o) { Target<O> t(o); Action::TurnPc(t); }
template <class O> void SetSizes(O& o, int x, int y) { Target<O> t(o); Action::SetSizes(t, x, y); }
template <class O> void SetOrgSizes(O& o, int x, int y) { Target<O> t(o); Action::SetOrgSizes(t, x, y); }
template <class O> void SetCollisions(O& o, int l, int tp, int r, int b) {
  Target<O> t(o);
  Action::SetCollisions(t, l, tp, r, b);
}
template <class O> void SetMoveProperties(O& o, bool wall, bool fly) {
  Target<O> t(o);
  Action::SetMoveProperties(t, wall, fly);
}

// ---- geometry
template <class O> Vector2 Center(O& o) { Target<O> t(o); return V(Action::Center(t)); }
template <class O> Vector2 CenterHit(O& o) { Target<O> t(o); return V(Action::CenterHit(t)); }
template <class O> Vector2 Size(O& o) { Target<O> t(o); return V(Action::Size(t)); }
template <class O> Square BoxSquare(O& o) { Target<O> t(o); return Action::BoxSquare(t); }
template <class O> Vector2 Quake(O& o) { Target<O> t(o); return V(Action::Quake(t)); }
template <class O> int StageCount(O& o) { Target<O> t(o); return Action::StageCount(t); }
template <class O> Square Collision(O& o) { Target<O> t(o); return Action::Collision(t); }
template <class O> Square CollisionPosition(O& o) { Target<O> t(o); return Action::CollisionPosition(t); }
// The side is a template argument so that each registered name has a function of its own that
// takes no script argument. The registrations fix the numbering: 0 left, 1 right, 2 top, 3 bottom,
// so c_hit_top_relative asks Action::HitRelative for side 2.
template <class O, int kSide> int HitRelative(O& o) { Target<O> t(o); return Action::HitRelative(t, kSide); }
template <class O> Vector2 VectorToPc(O& o) { Target<O> t(o); return V(Action::VectorToPc(t)); }
template <class O> Vector2 VectorToPoint(O& o, Vector2 p) { Target<O> t(o); return V(Action::VectorToPoint(t, p.x, p.y)); }

// ---- screen and collision tests
template <class O> bool OutOfScreen(O& o) { Target<O> t(o); return Action::IsOutOfScreen(t); }
template <class O> bool TopOut(O& o) { Target<O> t(o); return Action::IsTopOutOfScreen(t); }
template <class O> bool BottomOut(O& o) { Target<O> t(o); return Action::IsBottomOutOfScreen(t); }
template <class O> bool LeftOut(O& o) { Target<O> t(o); return Action::IsLeftOutOfScreen(t); }
template <class O> bool RightOut(O& o) { Target<O> t(o); return Action::IsRightOutOfScreen(t); }
template <class O> bool InnerScreen(O& o) { Target<O> t(o); return Action::IsInnerScreen(t); }
template <class O> bool IsCollision(O& o, Square r) { Target<O> t(o); return Action::IsCollision(t, r); }
template <class O> bool IsCollisionPc(O& o, int l, int tp, int r, int b) {
  Target<O> t(o);
  return Action::IsCollisionPc(t, l, tp, r, b);
}

// Takes the script-side value, asks it for its native object through its "obj" method, and tests
// the two tasks against each other. A value that leads to no script object is logged under the
// caller's kind and answers false, so a wrong argument counts as no collision.
template <class O> bool IsCollisionTask(O& o, moss::Any value) {
  Target<O> t(o);
  // A value whose obj raises is no task: the error is printed like any other.
  moss::AnyRef object = Script::SendMethod(value, moss::make_interned("obj")).value;
  // The downcast below is valid only after this class test. If the common class is not registered,
  // the pointer is null and the answer is false as well.
  moss::Class* common = moss::class_of_type<IScriptObject>();
  if (common == nullptr || !object.is(common)) {
    Log::Info(CollisionTaskPlace(t.kind()), "%s", kNotAScriptObject);
    return false;
  }
  ITask* other = static_cast<IScriptObject*>(object.base())->task();
  return Action::IsCollisionWithTask(t, other);
}

// Only an enemy shot tests it: an attacking shot on the bomb-explosion layer over this shot.
template <class O> bool BombExplosion(O& o) {
  // The compile-time test drops this branch for the other kinds, so boundTaskRef() and hitRect()
  // are needed only where the object is an enemy shot. A plain if would have to compile for the
  // four others too.
  if constexpr (O::Traits::kind == ScriptKind::EnemyShot) {
    // The shot passes its own address along with its hit box; a null answer means no shot was
    // found, which reads as false.
    auto& shot = o.boundTaskRef();
    return IShotTask::findAttackingShotOver(o.context(), Const::LAYER_UNIQUE_BOMB_EXPLOSION, shot.hitRect(), &shot) !=
           nullptr;
  } else {
    return false;
  }
}

// ---- map tests
template <class O> int CheckCenterMapChip(O& o, int x, int y, Square s) {
  Target<O> t(o);
  return Action::CheckCenterMapChip(t, x, y, s);
}
template <class O> int PcCenterMapChip(O& o, Square s) { Target<O> t(o); return Action::PcCenterMapChip(t, s); }
template <class O> int CheckCharacterMapChip(O& o, int x, int y, Square s, int type) {
  Target<O> t(o);
  return Action::CheckCharacterMapChip(t, x, y, s, type);
}
template <class O> int PcCharacterMapChip(O& o, Square s, int type) {
  Target<O> t(o);
  return Action::PcCharacterMapChip(t, s, type);
}
template <class O> bool CheckOutside(O& o, int x, int y, Square s) { Target<O> t(o); return Action::CheckOutside(t, x, y, s); }
template <class O> bool IsWallChip(O&, int code) { return Action::IsWallChip(code); }
template <class O> bool FrontIsWall(O& o, double d) { Target<O> t(o); return Action::FrontIsWall(t, d); }
template <class O> bool FrontIsFall(O& o, double) { Target<O> t(o); return Action::FrontIsFall(t); }
template <class O> bool ScrollAfterFrame(O& o) { Target<O> t(o); return Action::IsMapScrollAfterFrame(t); }
template <class O> void InitSandDeath(O& o, int x, int y) { Target<O> t(o); Action::InitializeSandDeath(t, x, y); }
template <class O> void ChangeSandDeath(O& o, int x, int y) { Target<O> t(o); Action::ChangeSandDeath(t, x, y); }
// The player's own water test, whoever asks.
template <class O> bool InWaterPc(O& o) { return Player::IsInWater(o.context().playerContext(), 0); }

// ---- creation
template <class O, Action::FireKind kKind> moss::AnyRef Fire(O& o, int num, int x, int y, moss::Any args) {
  // One body serves the five c_fire_ names because the kind to create is a template argument:
  // c_fire_weapon is Fire with FireKind::Weapon. The result of Action::Fire goes back to the
  // script, and args travels with the request as it was given.
  Target<O> t(o);
  return Action::Fire(t, kKind, num, {x, y}, args);
}
// The _old form takes no args and answers nothing. It is registered for enemies, shots and
// weapons; effects use FireEffectOld for their extra number, and backgrounds have no _old form.
template <class O, Action::FireKind kKind> void FireOld(O& o, int num, int x, int y) {
  Target<O> t(o);
  Action::FireOld(t, kKind, num, {x, y});
}
template <class O> void FireEffectOld(O& o, int num, int x, int y, int p) {
  Target<O> t(o);
  Action::FireEffectOld(t, num, {x, y}, p);
}

// ---- images, animation, draw types
template <class O> void LoadImage(O& o, std::string_view path) { Target<O> t(o); Action::LoadImage(t, path); }
template <class O> void SetImages(O& o, int n, int d) { Target<O> t(o); Action::SetImages(t, n, d); }
template <class O> void SetGraphicPos(O& o, int x, int y) { Target<O> t(o); Action::SetGraphicPos(t, x, y); }
template <class O> void LoopAnime(O& o, int max, int speed, int plus, int counter) {
  Target<O> t(o);
  Action::LoopAnime(t, max, speed, plus, counter);
}
template <class O> void LoopBlink(O& o, int counter, int max, int border) {
  Target<O> t(o);
  Action::LoopBlink(t, counter, max, border);
}
template <class O, int kType> void SetDrawType(O& o) { Target<O> t(o); Action::SetDrawType(t, kType); }
template <class O, int kBlend> void SetBlend(O& o) { Target<O> t(o); Action::SetBlend(t, kBlend); }
template <class O> void SetWhiteAlpha(O& o, float a) { Target<O> t(o); Action::SetWhiteAlpha(t, a); }
template <class O> void SetAllWhiteAlpha(O& o, float a) { Target<O> t(o); Action::SetAllWhiteAlpha(t, a); }

// ---- drawing
template <class O> void DrawImpl(O& o) {
  // Backgrounds have no default drawing here: their call compiles to nothing. For the other kinds,
  // an object whose implementation is null draws nothing.
  if constexpr (O::Traits::kind != ScriptKind::Bg) {
    if (o.implementation() != nullptr) o.implementation()->drawDefault(o.context().drawContext());
  }
}
template <class O> void SetDrawArea(O& o, Square s) { Target<O> t(o); Action::SetDrawArea(t, s); }
// pos and rect come in as plain values, not as Vector2 and Square, because their registered
// default is Int 0; Required turns a wrong or left-out one into an error. Both are checked before
// the Target is built, so a bad call draws nothing. The numbers 1 and 3 are the script positions,
// with image_num at 2.
template <class O, bool kTiled> void DrawLayer(O& o, moss::Any pos, int image, moss::Any rect, moss::Any flags) {
  // Picks the name for the error text; it must match the name the same kTiled value is registered
  // under.
  const char* name = kTiled ? "c_draw_tile_layer" : "c_draw_layer";
  const Vector2* at = Required<Vector2>(pos, name, 1);
  if (at == nullptr) return;
  const Square* part = Required<Square>(rect, name, 3);
  if (part == nullptr) return;
  Target<O> t(o);
  Action::DrawLayer(t, P2(*at), image, *part, flags, kTiled);
}
// The first six numbers are grouped into two triples, x, y, z and then r_x, r_y, r_z. The script
// knows the size argument as "size_x", and flags is passed on unread.
template <class O> void DrawBillboard(O& o, double x, double y, double z, double rx, double ry, double rz, int image,
                                      double size, double angle, moss::Any flags) {
  Target<O> t(o);
  Action::DrawBillboard3D(t, {x, y, z}, {rx, ry, rz}, image, static_cast<float>(size), static_cast<float>(angle),
                          flags);
}
template <class O> void DrawPolygon(O& o, moss::Any pos, moss::Any norm, moss::Any rot, int image, moss::Any size,
                                    moss::Any rate, moss::Any shift, int alphaMode, double alpha, moss::Any dif,
                                    moss::Any spc, int order) {
  // Checks run in argument order and stop at the first wrong one, so a call with several bad
  // arguments raises one error, for the lowest position. The argument block is filled only after
  // the eight object arguments have passed, so nothing is drawn from half-read input.
  constexpr const char* kName = "c_draw_polygon_indexed";
  Action::PolygonArguments a;
  const Vector3* v3[3] = {};
  const moss::Any* v3Values[3] = {&pos, &norm, &rot};
  // Index 0 is script position 1, so pos, norm and rot report as 1, 2 and 3.
  for (int i = 0; i < 3; ++i)
    if ((v3[i] = Required<Vector3>(*v3Values[i], kName, i + 1)) == nullptr) return;
  const Vector2* v2[3] = {};
  const moss::Any* v2Values[3] = {&size, &rate, &shift};
  // image_num takes position 4, so these start at 5: a wrong texture_shift has i equal to 2 and
  // reports as 7.
  for (int i = 0; i < 3; ++i)
    if ((v2[i] = Required<Vector2>(*v2Values[i], kName, i + 5)) == nullptr) return;
  // alpha_mode and alpha take positions 8 and 9; being plain numbers they need no object check, so
  // the colours are 10 and 11.
  const Color* dc = Required<Color>(dif, kName, 10);
  if (dc == nullptr) return;
  const Color* sc = Required<Color>(spc, kName, 11);
  if (sc == nullptr) return;
  // The indexes follow the order of the value arrays above. Reordering those arrays without these
  // lines would swap, for example, norm and rot with no compile error, since the entries share one
  // type.
  a.pos = T3(*v3[0]);
  a.norm = T3(*v3[1]);
  a.rot = T3(*v3[2]);
  a.imageNum = image;
  a.size = P2(*v2[0]);
  a.textureRate = P2(*v2[1]);
  a.textureShift = P2(*v2[2]);
  a.alphaMode = alphaMode;
  a.alpha = static_cast<float>(alpha);
  a.difColor = {dc->r, dc->g, dc->b, dc->a};
  a.spcColor = {sc->r, sc->g, sc->b, sc->a};
  a.rotOrder = order;
  Target<O> t(o);
  Action::DrawPolygonIndexed(t, a);
}

// ---- 3-D models: kit handles only, not the task
template <class O> int LoadModel(O&, std::string_view name) { return Action::LoadModel(name); }
template <class O> int DeleteModel(O&, int model) { return KitDeleteModel(model); }
template <class O> void DrawModel(O&, int model) { KitDrawModel(model); }
// kWhich chooses both the name shown in an error and the kit call, so the order of kNames, the
// branches below and the registrations must agree: 0 position, 1 scale, 2 rotation. The vector is
// the second script argument, after the model handle, hence position 2.
template <class O, int kWhich> int ModelVector(O&, int model, moss::Any value) {
  constexpr const char* kNames[3] = {"set_c_model_position", "set_c_model_scale", "set_c_model_rotation_xyz"};
  const Vector3* v = Required<Vector3>(value, kNames[kWhich], 2);
  // Answers 0 without calling the kit; the error has already been raised.
  if (v == nullptr) return 0;
  const float x = static_cast<float>(v->x), y = static_cast<float>(v->y), z = static_cast<float>(v->z);
  if constexpr (kWhich == 0) return KitSetModelPosition(model, x, y, z);
  else if constexpr (kWhich == 1) return KitSetModelScale(model, x, y, z);
  else return KitSetModelRotation(model, x, y, z);
}

// ---- sound and voice
template <class O> void PlaySe(O& o, int i) { Target<O> t(o); Action::PlaySe(t, i); }
template <class O> void PlaySeCenter(O& o, int n, double v, int c) {
  Target<O> t(o);
  Action::PlaySeCenter(t, n, static_cast<float>(v), c);
}
template <class O> bool IsPlaySe(O& o, int i) { Target<O> t(o); return Action::IsPlaySe(t, i); }
template <class O> void PlayVoice(O& o, int i) { Target<O> t(o); Action::PlayVoice(t, i); }
template <class O> void StopVoice(O& o) { Target<O> t(o); Action::StopVoice(t); }
template <class O> void EndCruelVoice(O& o, int i) { Target<O> t(o); Action::EndCruelVoice(t, i); }
template <class O> void PlayWarpSe(O& o) { Target<O> t(o); Action::PlayWarpSe(t); }

// ---- player, stage and boss control
template <class O> void PushPlayer(O& o, double dx) { Target<O> t(o); Action::PushPlayer(t, dx); }
template <class O> void PushPlayerY(O& o, double y, double x) { Target<O> t(o); Action::PushPlayerY(t, y, x); }
template <class O> void CenterWind(O& o, int p) { Target<O> t(o); Action::CenterWindEffect(t, p); }
template <class O> void Freeze(O& o, int f) { Target<O> t(o); Action::Freeze(t, f); }
template <class O> void ExitStage(O& o) { Target<O> t(o); Action::ExitStage(t); }
// This and the six queries after it read game state that does not depend on the task, so they
// build no Target and ignore the object.
template <class O> bool WelmMode(O&) { return Action::ChkWelmMode(); }
template <class O> bool Prologue(O&) { return Action::ChkPrologue(); }
template <class O> bool Equip(O&, int w) { return Action::ChkEquip(w); }
template <class O> bool Story(O&) { return Action::ChkStory(); }
template <class O> int GetTalk(O&) { return Action::GetTalk(); }
template <class O> bool OldBossCruel(O&) { return Enemy::OldBossCruel(); }
template <class O> int OldBossLife(O&) { return Enemy::OldBossLife(); }
template <class O> int Talk(O& o, int n) { Target<O> t(o); return Action::Talk(t, n); }
template <class O> void PlayBgm(O& o, int n) { Target<O> t(o); Action::PlayBgm(t, n); }
template <class O> void SetBossRush(O& o, int i) { Target<O> t(o); Action::SetBossRush(t, i); }
template <class O> void SetCruelLife(O& o, int l) { Target<O> t(o); Action::SetCruelLife(t, l); }
template <class O> int EndBossBattle(O& o, int p) { Target<O> t(o); return Action::EndBossBattle(t, p); }
template <class O> void SetBoss(O& o) { Target<O> t(o); Action::SetBoss(t); }
template <class O> void ExplosionMidBoss(O& o) { Target<O> t(o); Action::SetExplosionMidBoss(t); }
template <class O> void StartBossBattle(O& o) { Target<O> t(o); Action::StartBossBattle(t); }
template <class O> void LoseBossBattle(O& o) { Target<O> t(o); Action::LoseBossBattle(t); }
// Unlike EndBossBattle, no result is passed on from the action: the script gets a fixed 0. A
// background gets null instead, through IgnoreNone.
template <class O> int EndBossBattleBig(O& o) {
  Target<O> t(o);
  Action::EndBossBattleBig(t);
  return 0;
}
template <class O> void EndOpBattle(O& o) { Target<O> t(o); Action::EndOpBattle(t); }
template <class O> void EndLastStage(O& o) { Target<O> t(o); Action::EndLastStage(t); }
template <class O> void EffectStar(O& o) { Target<O> t(o); Action::EffectStar(t); }
template <class O> bool EndOpStage(O& o, int row) { Target<O> t(o); return Action::EndOpStage(t, row); }
template <class O> void DefenceType(O& o, std::string_view name) { Target<O> t(o); Action::SetDefenceType(t, name); }
template <class O> void Defences(O& o, moss::Any map) { Target<O> t(o); Action::SetDefences(t, map); }
template <class O> void Guards(O& o, moss::Any map) { Target<O> t(o); Action::SetGuards(t, map); }
// A background object takes the enemy's talk and battle commands and does
// nothing with them; they answer null there, as every command it ignores.
template <class O> moss::AnyRef IgnoreInt(O&, int) { return moss::null_value(); }
// Separate from IgnoreInt so that the argument count matches the command it replaces:
// c_end_boss_battle_big takes none, while c_talk and c_end_boss_battle take one Int.
template <class O> moss::AnyRef IgnoreNone(O&) { return moss::null_value(); }

template <class O> void MoveWall(O& o, bool wall, bool through, bool player) {
  Target<O> t(o);
  Action::SetMoveWall(t, wall, through, player);
}

}  // namespace

// Registers the whole action set on the script class of one kind. The strings are the names
// scripts call by, so a changed spelling breaks scripts, not the build. Param positions count from
// 1 and leave out the object: for CheckCharacterMapChip, x is 1, y 2, shift_area 3 and check_type
// 4, in the order of the C++ parameters after O&. A native registered without param is given no
// names or defaults here.
template <class Object>
void DefineScriptActions(moss::Class& k) {
  using O = Object;
  using FK = Action::FireKind;
  // Also the default for object arguments such as the "pos" of c_draw_layer. There the Int 0 makes
  // Required raise its error, so leaving the argument out is the same as passing a value of the
  // wrong class.
  const moss::Any zero(0);
  const moss::AnyRef noArgs = moss::make_map();  // one empty Map per kind, shared by every call
  // The five map tests with a shift_area need a Square even when the script leaves it out, since
  // their C++ parameter is a Square, which the Int 0 used elsewhere is not. They share this one
  // value.
  const moss::AnyRef noShift = ScriptValues::MakeSquare({});

  // Task handles and queries.
  DefineAction(k, "set_c_script_instance", &SetScriptInstance<O>);
  DefineObjectMethod(k, "c_parent", &Parent<O>);
  DefineObjectMethod(k, "c_is_parent_frozen", &IsParentFrozen<O>);
  DefineObjectMethod(k, "c_is_terminated", &IsTerminated<O>);
  DefineObjectMethod(k, "c_terminate", &Terminate<O>);
  DefineAction(k, "c_get_task", &GetTask<O>);
  DefineAction(k, "c_get_tasks", &GetTasks<O>);
  DefineAction(k, "c_get_in_collision_tasks", &InCollision<O>);
  DefineAction(k, "c_get_in_collision_tasks_layer", &InCollisionLayer<O>);

  // Position setters.
  DefineAction(k, "set_c_position_int", &SetPositionInt<O>)->param(1, "x", zero)->param(2, "y", zero);
  DefineAction(k, "set_c_position_x", &SetPositionX<O>);
  DefineAction(k, "set_c_position_y", &SetPositionY<O>);
  DefineAction(k, "set_c_position_x_int", &SetPositionXInt<O>);
  DefineAction(k, "set_c_position_y_int", &SetPositionYInt<O>);
  DefineAction(k, "set_c_position_screen", &SetPositionScreen<O>);
  DefineAction(k, "set_c_position_int_screen", &SetPositionIntScreen<O>)->param(1, "x", zero)->param(2, "y", zero);
  DefineAction(k, "set_c_position_screen_x", &SetPositionScreenX<O>);
  DefineAction(k, "set_c_position_screen_y", &SetPositionScreenY<O>);
  DefineAction(k, "set_c_position_screen_x_int", &SetPositionScreenXInt<O>);
  DefineAction(k, "set_c_position_screen_y_int", &SetPositionScreenYInt<O>);

  // Motion and box.
  DefineAction(k, "c_stop", &Stop<O>);
  DefineAction(k, "c_turn_pc", &TurnPc<O>);
  DefineAction(k, "set_c_sizes", &SetSizes<O>)->param(1, "x", zero)->param(2, "y", zero);
  DefineAction(k, "set_c_org_sizes", &SetOrgSizes<O>)->param(1, "x", zero)->param(2, "y", zero);
  // The four edges go in the order left, top, right, bottom, the same as in c_is_collision_pc; a
  // left-out one is 0.
  DefineAction(k, "set_c_collisions", &SetCollisions<O>)
      ->param(1, "left", zero)->param(2, "top", zero)->param(3, "right", zero)->param(4, "bottom", zero);
  // The defaults differ: with no arguments the action gets wall false and fly true.
  DefineAction(k, "set_c_move_properties", &SetMoveProperties<O>)
      ->param(1, "wall", moss::Any(false))->param(2, "fly", moss::Any(true));

  // Geometry.
  DefineAction(k, "c_center", &Center<O>);
  DefineAction(k, "c_center_hit", &CenterHit<O>);
  DefineAction(k, "c_size", &Size<O>);
  DefineAction(k, "c_square", &BoxSquare<O>);
  DefineAction(k, "c_quake", &Quake<O>);
  DefineAction(k, "c_stage_count", &StageCount<O>);
  DefineAction(k, "c_collision", &Collision<O>);
  DefineAction(k, "c_collision_position", &CollisionPosition<O>);
  DefineAction(k, "c_hit_left_relative", &HitRelative<O, 0>);
  DefineAction(k, "c_hit_right_relative", &HitRelative<O, 1>);
  DefineAction(k, "c_hit_top_relative", &HitRelative<O, 2>);
  DefineAction(k, "c_hit_bottom_relative", &HitRelative<O, 3>);
  DefineAction(k, "c_vector_to_pc", &VectorToPc<O>);
  DefineAction(k, "c_vector_to_point", &VectorToPoint<O>);

  // Screen and collision tests.
  DefineAction(k, "c_is_out_of_screen", &OutOfScreen<O>);
  DefineAction(k, "c_is_top_out_of_screen", &TopOut<O>);
  DefineAction(k, "c_is_bottom_out_of_screen", &BottomOut<O>);
  DefineAction(k, "c_is_left_out_of_screen", &LeftOut<O>);
  DefineAction(k, "c_is_right_out_of_screen", &RightOut<O>);
  DefineAction(k, "c_is_collision_inner_screen", &InnerScreen<O>);
  DefineAction(k, "c_is_collision", &IsCollision<O>);
  DefineAction(k, "c_is_collision_pc", &IsCollisionPc<O>)
      ->param(1, "left", zero)->param(2, "top", zero)->param(3, "right", zero)->param(4, "bottom", zero);
  DefineAction(k, "c_is_collision_task", &IsCollisionTask<O>);
  DefineAction(k, "c_is_collision_to_bomb_explosion", &BombExplosion<O>);

  // Map tests.
  DefineAction(k, "c_check_center_mapchip", &CheckCenterMapChip<O>)
      ->param(1, "x", zero)->param(2, "y", zero)->param(3, "shift_area", noShift);
  DefineAction(k, "c_pc_center_mapchip", &PcCenterMapChip<O>)->param(1, "shift_area", noShift);
  DefineAction(k, "c_check_outside", &CheckOutside<O>)
      ->param(1, "x", zero)->param(2, "y", zero)->param(3, "shift_area", noShift);
  DefineAction(k, "c_is_wall_chip", &IsWallChip<O>);
  DefineAction(k, "c_check_character_mapchip", &CheckCharacterMapChip<O>)
      ->param(1, "x", zero)->param(2, "y", zero)->param(3, "shift_area", noShift)->param(4, "check_type", zero);
  DefineAction(k, "c_pc_character_mapchip", &PcCharacterMapChip<O>)
      ->param(1, "shift_area", noShift)->param(2, "check_type", zero);
  DefineAction(k, "c_front_is_wall", &FrontIsWall<O>);
  DefineAction(k, "c_front_is_fall", &FrontIsFall<O>);
  DefineAction(k, "c_is_map_scroll_after_frame", &ScrollAfterFrame<O>);
  DefineAction(k, "c_initialize_sand_death", &InitSandDeath<O>)->param(1, "x", zero)->param(2, "y", zero);
  DefineAction(k, "c_change_sand_death", &ChangeSandDeath<O>)->param(1, "x", zero)->param(2, "y", zero);
  DefineAction(k, "c_is_in_water_pc", &InWaterPc<O>);

  // Creation.
  auto fireParams = [&](moss::NativeMethod* m) {
    // Leaving args out hands Action::Fire the shared empty Map, not a null and not the Int 0 of
    // the other parameters.
    m->param(1, "num", zero)->param(2, "x", zero)->param(3, "y", zero)->param(4, "args", noArgs);
  };
  fireParams(DefineAction(k, "c_fire_enemy", &Fire<O, FK::Enemy>));
  fireParams(DefineAction(k, "c_fire_shot", &Fire<O, FK::Shot>));
  fireParams(DefineAction(k, "c_fire_weapon", &Fire<O, FK::Weapon>));
  fireParams(DefineAction(k, "c_fire_effect", &Fire<O, FK::Effect>));
  fireParams(DefineAction(k, "c_fire_bg", &Fire<O, FK::Bg>));
  auto oldParams = [&](moss::NativeMethod* m) { m->param(1, "num", zero)->param(2, "x", zero)->param(3, "y", zero); };
  oldParams(DefineAction(k, "c_fire_enemy_old", &FireOld<O, FK::Enemy>));
  oldParams(DefineAction(k, "c_fire_shot_old", &FireOld<O, FK::Shot>));
  oldParams(DefineAction(k, "c_fire_weapon_old", &FireOld<O, FK::Weapon>));
  DefineAction(k, "c_fire_effect_old", &FireEffectOld<O>)
      ->param(1, "num", zero)->param(2, "x", zero)->param(3, "y", zero)->param(4, "param", zero);

  // Images, animation, draw types and blends.
  DefineAction(k, "c_load_image", &LoadImage<O>);
  // With one number given, damage_number goes to Action::SetImages as -1: set_c_images(3) passes 3
  // and -1.
  DefineAction(k, "set_c_images", &SetImages<O>)->param(1, "number", zero)->param(2, "damage_number", moss::Any(-1));
  DefineAction(k, "set_c_graphic_pos", &SetGraphicPos<O>)->param(1, "x", zero)->param(2, "y", zero);
  // counter is the last argument and defaults to -1 while the others default to 0, so
  // c_loop_anime(4, 5) passes 4, 5, 0 and -1.
  DefineAction(k, "c_loop_anime", &LoopAnime<O>)
      ->param(1, "max", zero)->param(2, "speed", zero)->param(3, "plus", zero)->param(4, "counter", moss::Any(-1));
  // All three default to -1, and counter comes first here but last in c_loop_anime.
  DefineAction(k, "c_loop_blink", &LoopBlink<O>)
      ->param(1, "counter", moss::Any(-1))->param(2, "max", moss::Any(-1))->param(3, "border", moss::Any(-1));
  // The draw type is bound to the script name, so the script gives no argument: set_c_draw_rotate
  // passes 4. The numbers double from 1 to 16 and go on unchanged, so a further type needs a
  // number Action::SetDrawType knows.
  DefineAction(k, "set_c_draw_flat", &SetDrawType<O, 1>);
  DefineAction(k, "set_c_draw_stretch", &SetDrawType<O, 2>);
  DefineAction(k, "set_c_draw_rotate", &SetDrawType<O, 4>);
  DefineAction(k, "set_c_draw_stretch_rotate", &SetDrawType<O, 8>);
  DefineAction(k, "set_c_draw_polygon", &SetDrawType<O, 16>);
  // Blend numbers run from 0 to 4 and then jump to 9 and 9999. They are not an index into this
  // list; each goes to Action::SetBlend unchanged, so do not renumber them to close the gaps.
  DefineAction(k, "set_c_blend_alpha_none", &SetBlend<O, 0>);
  DefineAction(k, "set_c_blend_alpha_normal", &SetBlend<O, 1>);
  DefineAction(k, "set_c_blend_alpha_add", &SetBlend<O, 2>);
  DefineAction(k, "set_c_blend_alpha_delete", &SetBlend<O, 3>);
  DefineAction(k, "set_c_blend_alpha_mul", &SetBlend<O, 4>);
  DefineAction(k, "set_c_blend_alpha_reverse", &SetBlend<O, 9>);
  DefineAction(k, "set_c_blend_alpha_delete_add", &SetBlend<O, 9999>);
  DefineAction(k, "set_c_white_alpha", &SetWhiteAlpha<O>);
  DefineAction(k, "set_c_allwhite_alpha", &SetAllWhiteAlpha<O>);

  // Drawing.
  DefineAction(k, "c_draw_impl", &DrawImpl<O>);
  DefineAction(k, "set_c_draw_area", &SetDrawArea<O>);
  auto layerParams = [&](moss::NativeMethod* m) {
    m->param(1, "pos", zero)->param(2, "image_num", zero)->param(3, "rect", zero)->param(4, "flags", noArgs);
  };
  layerParams(DefineAction(k, "c_draw_layer", &DrawLayer<O, false>));
  layerParams(DefineAction(k, "c_draw_tile_layer", &DrawLayer<O, true>));
  // Ten parameters in the C++ order: the two triples first, then image_num at 7, size_x at 8,
  // angle at 9 and flags at 10. A left-out size_x is 0, not 1.
  DefineAction(k, "c_draw_billboard3d", &DrawBillboard<O>)
      ->param(1, "x", zero)->param(2, "y", zero)->param(3, "z", zero)->param(4, "r_x", zero)->param(5, "r_y", zero)
      ->param(6, "r_z", zero)->param(7, "image_num", zero)->param(8, "size_x", zero)->param(9, "angle", zero)
      ->param(10, "flags", noArgs);
  // Required refuses the Int 0 default at positions 1 to 3, 5 to 7, 10 and 11, so those arguments
  // must be given. The defaults that can take effect are those of image_num, alpha_mode, alpha and
  // rot_order.
  DefineAction(k, "c_draw_polygon_indexed", &DrawPolygon<O>)
      ->param(1, "pos", zero)->param(2, "norm", zero)->param(3, "rot", zero)->param(4, "image_num", zero)
      ->param(5, "size", zero)->param(6, "texture_rate", zero)->param(7, "texture_shift", zero)
      ->param(8, "alpha_mode", moss::Any(1))->param(9, "alpha", moss::Any(1.0f))->param(10, "dif_color", zero)
      ->param(11, "spc_color", zero)->param(12, "rot_order", zero);

  // 3-D models.
  DefineAction(k, "c_load_model", &LoadModel<O>);
  DefineAction(k, "c_delete_model", &DeleteModel<O>);
  DefineAction(k, "c_draw_model", &DrawModel<O>);
  DefineAction(k, "set_c_model_position", &ModelVector<O, 0>);
  DefineAction(k, "set_c_model_scale", &ModelVector<O, 1>);
  DefineAction(k, "set_c_model_rotation_xyz", &ModelVector<O, 2>);

  // Sound and voice.
  DefineAction(k, "c_play_se", &PlaySe<O>);
  // volume defaults to 1.0 and check to -1, so c_play_se_center(7) passes 7, 1.0 and -1.
  DefineAction(k, "c_play_se_center", &PlaySeCenter<O>)
      ->param(1, "number", zero)->param(2, "volume", moss::Any(1.0f))->param(3, "check", moss::Any(-1));
  DefineAction(k, "c_is_play_se", &IsPlaySe<O>);
  DefineAction(k, "c_stop_voice", &StopVoice<O>);
  DefineAction(k, "c_end_cruel_voice", &EndCruelVoice<O>);
  DefineAction(k, "c_play_voice", &PlayVoice<O>);
  DefineAction(k, "c_play_warp_se", &PlayWarpSe<O>);

  // Player, stage and boss control.
  DefineAction(k, "c_push_player", &PushPlayer<O>);
  DefineAction(k, "c_center_wind_effect", &CenterWind<O>);
  DefineAction(k, "c_freeze", &Freeze<O>);
  // y comes before x: c_push_player_y(3) passes y 3 and x 0.0.
  DefineAction(k, "c_push_player_y", &PushPlayerY<O>)->param(1, "y", moss::Any(0.0f))->param(2, "x", moss::Any(0.0f));
  DefineAction(k, "c_exit_stage", &ExitStage<O>);
  DefineAction(k, "c_chk_welm_mode", &WelmMode<O>);
  DefineAction(k, "c_chk_prologueWibbe", &Prologue<O>);
  DefineAction(k, "c_chk_equip", &Equip<O>);
  DefineAction(k, "c_chk_story", &Story<O>);
  DefineAction(k, "c_get_talk", &GetTalk<O>);
  DefineAction(k, "c_get_old_boss_cruel", &OldBossCruel<O>);
  DefineAction(k, "c_get_old_boss_life", &OldBossLife<O>);
  // The name stays registered for backgrounds, so a script calling c_talk there gets null instead
  // of finding no such method. Since the choice is made at compile time, Talk is not instantiated
  // for BgObject by this line.
  if constexpr (O::Traits::kind == ScriptKind::Bg) DefineAction(k, "c_talk", &IgnoreInt<O>);
  else DefineAction(k, "c_talk", &Talk<O>);
  DefineAction(k, "c_play_bgm", &PlayBgm<O>);
  DefineAction(k, "c_set_bossrash", &SetBossRush<O>);
  DefineAction(k, "c_set_cruel_life", &SetCruelLife<O>);
  // Same split as c_talk: the action's number for four kinds, null for a background.
  if constexpr (O::Traits::kind == ScriptKind::Bg) DefineAction(k, "c_end_boss_battle", &IgnoreInt<O>);
  else DefineAction(k, "c_end_boss_battle", &EndBossBattle<O>);
  DefineAction(k, "set_c_boss", &SetBoss<O>);
  DefineAction(k, "set_c_explosion_mboss", &ExplosionMidBoss<O>);
  DefineAction(k, "c_start_boss_battle", &StartBossBattle<O>);
  DefineAction(k, "c_lose_boss_battle", &LoseBossBattle<O>);
  if constexpr (O::Traits::kind == ScriptKind::Bg) DefineAction(k, "c_end_boss_battle_big", &IgnoreNone<O>);
  else DefineAction(k, "c_end_boss_battle_big", &EndBossBattleBig<O>);
  DefineAction(k, "c_end_op_battle", &EndOpBattle<O>);
  DefineAction(k, "c_end_last_stage", &EndLastStage<O>);
  DefineAction(k, "c_effect_star", &EffectStar<O>);
  DefineAction(k, "c_end_op_stage", &EndOpStage<O>);
  DefineAction(k, "set_c_deffence_type", &DefenceType<O>);
  DefineAction(k, "set_c_deffences", &Defences<O>);
  DefineAction(k, "set_c_guards", &Guards<O>);
  // All three flags default to false, so set_c_movewall(true) passes movewall true with through
  // and player false.
  DefineAction(k, "set_c_movewall", &MoveWall<O>)
      ->param(1, "movewall", moss::Any(false))->param(2, "through", moss::Any(false))->param(3, "player", moss::Any(false));
}

// The template body is in this source file, so the kinds it serves are instantiated here. A new
// kind needs its own line, or a call to DefineScriptActions for it from another source file fails
// at link time.
template void DefineScriptActions<ParticleObject>(moss::Class&);
template void DefineScriptActions<BgObject>(moss::Class&);
template void DefineScriptActions<EnemyShotObject>(moss::Class&);
template void DefineScriptActions<EnemyObject>(moss::Class&);
template void DefineScriptActions<PlayerShotObject>(moss::Class&);

}  // namespace YMB::Binding
