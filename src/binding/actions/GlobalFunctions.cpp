/*
 * Implements the free functions that scripts call for maths, scrolling, sound, stage flags,
 * background pictures, fog and light. Each Define function wraps native bodies as checked
 * functions and binds them to script names in the class it is given. Most bodies are thin: they
 * read or write the shared game state, or pass values to the kit. Arguments that are value objects
 * are unpacked first, and a failed unpacking leaves state and kit untouched. Scroll position is
 * shared between functions here: SetScrollPosition stores it, and ScrollPosition and ScreenSquare
 * read it back.
 */
#include "binding/actions/GlobalFunctions.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "app/draw/Graphic.h"
#include "app/sound/SoundControl.h"
#include "app/sound/SoundFade.h"
#include "app/state/GameState.h"
#include "binding/ScriptLoader.h"
#include "binding/ScriptPathCheck.h"
#include "binding/actions/ValueBridge.h"
#include "binding/values/ValueClasses.h"
#include "platform/Kit.h"
#include "script/runtime/library/BuiltinBinding.h"
#include "script/runtime/values/String.h"

namespace YMB::Script {
namespace {

// A name's position here is the index into backgroundPictures.graphs, so reordering the names
// would send pictures to other slots.
constexpr const char* kBackgroundSlots[Stage::BackgroundPictures::kSlotCount] = {
    "LongCurrent", "LongNext", "MiddleCurrent", "MiddleNext", "ShortCurrent", "ShortNext"};

// A double that truncates to an Int without overflow.
bool FitsInt(double v) { return std::isfinite(v) && v > -2147483649.0 && v < 2147483648.0; }

// "math": single-precision arguments, computed in double, handed back as Float.
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
// The argument order is y first, as in std::atan2: (1, 0) gives about 1.5708.
float Atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
float Pow(float x, float y) { return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y))); }

moss::AnyRef ImportScript(const moss::Any& name) { return LoadScript(moss::string_view_of(name), false); }

moss::AnyRef ScrollPosition() {
  const auto& values = State().stage.drawValues;
  return NewVector2(values.scrollX, values.scrollY);
}

// Goes through SetScrollPosition so that a script's vector meets the same range check and
// truncation of y as any other caller's.
void SetScrollPositionValue(const moss::Any& value) {
  Pair v;
  if (ReadVector2(value, v)) SetScrollPosition(v.x, v.y);
}

int ScrollCount() { return State().stage.transition.frame; }

moss::AnyRef ScrollWayText() { return moss::make_interned(ScrollWay(State().stage.gameMode)); }

// The visible 640 x 480 area is the negated scroll: scrollX -100.5 and scrollY -32 give left 100,
// top 32, right 740, bottom 512. Left and right are truncated separately, so a fractional scroll
// can change the width: scrollX 0.5 gives 0 to 639. The 64-bit steps let the lowest Int be negated
// without overflow.
moss::AnyRef ScreenSquare() {
  const double scrollX = State().stage.drawValues.scrollX;
  const std::int64_t scrollY = State().stage.drawValues.scrollY;
  const std::int64_t left = -static_cast<std::int64_t>(scrollX);
  const std::int64_t right = static_cast<std::int64_t>(640.0 - scrollX);
  return NewSquare({static_cast<std::int32_t>(left), static_cast<std::int32_t>(-scrollY),
                    static_cast<std::int32_t>(right), static_cast<std::int32_t>(480 - scrollY)});
}

void StopAllSound() { Sound::StopAll(0); }

// From full volume to silence in 50 frames; the fade stops the music at the end.
void FadeOutBgm() { Sound::StartFade(Sound::kMusicFadeKey, 0.0f, 0.02f); }

// Clears the pause mark along with stopping the sound, so the stopped music is not left recorded
// as paused.
void StopBgm() {
  KitStopSound(State().sound.bgmHandle);
  State().sound.bgmPaused = 0;
}

// Changes state only. Once the mode is StageClear, ScrollWay answers "none", even if a room
// transition was the mode before.
void ClearStage() {
  State().stage.gameMode = GameMode::StageClear;
  State().player.record.bossEntryF = false;
  State().player.record.clearStep = 0;
}

void SetNotOpenShutter() { State().stage.shutterLock = true; }
void SetOpenShutter() { State().stage.shutterLock = false; }

void LoadBmp(const moss::Any& file, const moss::Any& slot) {
  LoadBackgroundPicture(moss::string_view_of(file), moss::string_view_of(slot));
}

// Raises a request flag; nothing is drawn during this call.
void DrawFlash() { State().stage.flashRequest = true; }

void ResetBright() {
  // While frames are being skipped or a replay is seeking, the kit's brightness is left as it is.
  if (State().shell.frameSkipFlag > 0 || State().replay.seekFlag != 0) return;
  KitSetBright(255, 255, 255);
}

bool ChipLight() { return State().stage.chipLightFadeOut; }
void SetChipLight(bool on) { State().stage.chipLightFadeOut = on; }
int StageNum() { return State().stage.number; }

// "graphic".
int ColorByte(float component) {
  // Truncates rather than rounds: 0.5 gives 127 and 1.0 gives 255. The range test comes before the
  // cast because converting NaN or an oversized double to int is undefined in C++; such a
  // component counts as 0.
  const double v = static_cast<double>(component) * 255.0;
  return FitsInt(v) ? static_cast<int>(v) : 0;
}

void SetFogColor(const moss::Any& value) {
  Rgba c;
  if (ReadColor(value, c)) KitSetFogColor(ColorByte(c.r), ColorByte(c.g), ColorByte(c.b));
}

void SetFogStartEnd(float start, float end) { KitSetFogRange(start, end); }

void ChangeLightTypeDir(const moss::Any& value) {
  Triple v;
  if (ReadVector3(value, v))
    KitSetLightDirection(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

void SetTextureAddressModeUv(int u, int v) { KitSetTextureAddressMode(u, v, -1); }

// "debug" and "bp": development hooks that do nothing in this build.
float DebugInfo(int) { return 0.0f; }
// The parameters stay although they are unused, because the registrations in DefineDebugFunctions
// declare matching script types.
void DebugSetInfo(int, float) {}
void DebugAssert(const moss::Any&) {}

}  // namespace

// The match is exact and case-sensitive: "LongNext" gives 1, "longnext" gives -1.
int BackgroundSlot(std::string_view name) {
  for (int i = 0; i < Stage::BackgroundPictures::kSlotCount; ++i)
    if (name == kBackgroundSlots[i]) return i;
  return -1;
}

int NextRand(int n) {
  // The kit draws 0..m for m = n - 1 as (32-bit value x n) >> 32; m = -1 draws
  // and answers 0.
  if (n <= 0) {
    // The drawn value is dropped; the call is there to advance the generator. Removing it would
    // shift the random numbers that follow.
    KitRandom(-1);
    return 0;
  }
  // The kit's bound is inclusive, hence n - 1: n = 6 draws 0..5. For n = 1 a draw is still made
  // and the answer is 0.
  return KitRandom(n - 1);
}

void SetScrollPosition(double x, double y) {
  // Both coordinates are tested before either is stored, so a bad y also leaves x unchanged. The
  // limits are exclusive: 2147483647.5 passes because it truncates to the largest Int, while
  // 2147483648.0 is refused.
  if (!FitsInt(x) || !FitsInt(y)) return;
  State().stage.drawValues.scrollX = x;
  // Only y loses its fraction: -3.7 is stored as -3, whereas x above keeps its full double value.
  State().stage.drawValues.scrollY = static_cast<int>(y);
}

// Returns string literals, so the pointer stays valid and the caller must not free it.
const char* ScrollWay(GameMode gameMode) {
  switch (gameMode) {
    case GameMode::TransitionLeft: return "left";
    case GameMode::TransitionRight: return "right";
    case GameMode::TransitionUp: return "up";
    case GameMode::TransitionDown: return "down";
    default: return "none";
  }
}

void LoadBackgroundPicture(std::string_view file, std::string_view slot) {
  static constexpr const char* kPlace = "ymb::load_bmp";
  const int index = BackgroundSlot(slot);
  // The slot is settled before the path is built or checked, which keeps a negative index away
  // from the graphs array below.
  if (index < 0) return;
  const std::string path = "data/common/graphic/" + std::string(file);
  // The checker gets both the script's own piece and the joined path, and must accept them before
  // the load. A refusal leaves the slot's handle untouched by this function.
  if (!CheckScriptPath(file, path, PathPiece::RelativeFile, kPlace)) return;
  Graphic::Load(path.c_str(), &State().stage.backgroundPictures.graphs[index]);
}

void DefineMathFunctions(moss::Class& math) {
  math.define("sin", moss::make_checked_function<moss::Float>(&Sin));
  math.define("cos", moss::make_checked_function<moss::Float>(&Cos));
  math.define("atan2", moss::make_checked_function<moss::Float, moss::Float>(&Atan2));
  math.define("pow", moss::make_checked_function<moss::Float, moss::Float>(&Pow));
}

void DefineYmbFunctions(moss::Class& ymb) {
  ymb.define("import", moss::make_checked_function<moss::String>(&ImportScript));
  ymb.define("next_rand", moss::make_checked_function<moss::Int>(&NextRand));
  ymb.define("scroll_position", moss::make_checked_function(&ScrollPosition));
  // The type named here describes the script argument; the body still receives a plain Any and
  // unpacks it with ReadVector2.
  ymb.define("set_scroll_position", moss::make_checked_function<ValueHolder<Vector2>>(&SetScrollPositionValue));
  ymb.define("scroll_count", moss::make_checked_function(&ScrollCount));
  ymb.define("scroll_way", moss::make_checked_function(&ScrollWayText));
  ymb.define("screen_square", moss::make_checked_function(&ScreenSquare));
  ymb.define("stop_all_sound", moss::make_checked_function(&StopAllSound));
  ymb.define("fade_out_bgm", moss::make_checked_function(&FadeOutBgm));
  ymb.define("stop_bgm", moss::make_checked_function(&StopBgm));
  ymb.define("clear_stage", moss::make_checked_function(&ClearStage));
  ymb.define("set_not_open_shutter", moss::make_checked_function(&SetNotOpenShutter));
  ymb.define("set_open_shutter", moss::make_checked_function(&SetOpenShutter));
  ymb.define("load_bmp", moss::make_checked_function<moss::String, moss::String>(&LoadBmp));
  ymb.define("draw_flash", moss::make_checked_function(&DrawFlash));
  // Scripts find the function by this exact spelling, which differs from the C++ name; changing it
  // would break their calls.
  ymb.define("reset_blight", moss::make_checked_function(&ResetBright));
  ymb.define("chip_light", moss::make_checked_function(&ChipLight));
  ymb.define("set_chip_light", moss::make_checked_function<moss::Bool>(&SetChipLight));
  ymb.define("stage_num", moss::make_checked_function(&StageNum));
}

void DefineGraphicFunctions(moss::Class& graphic) {
  graphic.define("set_fog_color", moss::make_checked_function<ValueHolder<Color>>(&SetFogColor));
  graphic.define("set_fog_start_end", moss::make_checked_function<moss::Float, moss::Float>(&SetFogStartEnd));
  graphic.define("change_light_type_dir", moss::make_checked_function<ValueHolder<Vector3>>(&ChangeLightTypeDir));
  // The function object is held in a variable so that its parameters can be described before it is
  // bound to its name.
  moss::AnyRef addressMode = moss::make_checked_function<moss::Int, moss::Int>(&SetTextureAddressModeUv);
  moss::native_method_of(addressMode)->param(1, "mode_u", moss::Any(3))->param(2, "mode_v", moss::Any(3));
  graphic.define("set_texture_address_mode_uv", addressMode);
}

void DefineDebugFunctions(moss::Class& debug) {
  debug.define("info", moss::make_checked_function<moss::Int>(&DebugInfo));
  debug.define("set_info", moss::make_checked_function<moss::Int, moss::Float>(&DebugSetInfo));
  debug.define("moss_assert", moss::make_checked_function<moss::Bool>(&DebugAssert));
}

}  // namespace YMB::Script
