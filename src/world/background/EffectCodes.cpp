// The background commands' effect codes: one entry per code in a table, each
// switching the room gimmicks of the room in view ("here", direction 0) or of
// the room a transition scrolls into ("next"). Codes without an entry are the
// room reset (long layer only); 660 and 850 are listed and do nothing.
#include <algorithm>
#include <array>

#include "app/state/GameState.h"
#include "app/draw/Graphic.h"
#include "app/sound/Sound.h"
#include "platform/Kit.h"
#include "world/Scroll.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"
#include "world/background/Background.h"
#include "world/background/FixedEnemySets.h"
#include "world/background/ScreenPosition.h"
#include "world/effects/StageSounds.h"

namespace YMB::Background {
namespace {

// Finds the handler for a pass's code by binary search in a sorted table and runs it. Handlers
// keep nothing of their own: they write the stage's gimmick record, the background layer record
// and the global stage state. Many split on pass.here(), changing the room in view at once but
// only the "next" side during a scroll, so the room being left keeps its look. Several codes share
// one mark or mode, so what a code does can depend on the codes that ran before it. A nonzero
// unlisted code ends at RoomReset, which clears most of those marks for the codes that follow.
constexpr int kSnowKind = 107;
constexpr int kCandleGraphic = 340;

using Handler = void (*)(const EffectPass&);

StageGimmicks& G(const EffectPass& pass) { return pass.world.stageData().gimmicks; }
LongLayerOffset& Shift(const EffectPass& pass) { return pass.world.backgroundLayers().longOffset; }
GameMode CurrentGameMode() { return State().stage.gameMode; }

// Only one side is written: during a scroll the offset of the room being left stays as it was, and
// the new value waits in entering.
void ShiftOn(const EffectPass& pass, int value) {
  LongLayerOffset& shift = Shift(pass);
  shift.inUse = true;
  (pass.here() ? shift.current : shift.entering) = value;
}
// Replaces the whole record, so the entering offset is dropped along with the current one. Callers
// limit it to the here pass for that reason.
void ShiftOff(const EffectPass& pass) { Shift(pass) = LongLayerOffset{}; }

void RaiseEvent(const EffectPass& pass, int code) { pass.world.handleMapEventCell(code, 0, 0, 0); }

void PlaceFixedSet(const EffectPass& pass, int code) {
  const FixedEnemySet* set = FindFixedEnemySet(code);
  if (set == nullptr) return;
  int dx = 0;
  int dy = 0;
  // At most one axis moves, picked by the game mode; outside the four transitions the set stays at
  // its listed positions. An enemy at x 100 with a right move of 640 and a scroll of -200 lands at
  // 100 + 640 + 200 = 940.
  switch (CurrentGameMode()) {
    case GameMode::TransitionLeft: dx = set->move.left; break;
    case GameMode::TransitionRight: dx = set->move.right; break;
    case GameMode::TransitionUp: dy = set->move.up; break;
    case GameMode::TransitionDown: dy = set->move.down; break;
    default: break;
  }
  for (const FixedEnemy& enemy : set->enemies) {
    // Widened to double before the sum, so position plus move cannot overflow int; StageX clamps
    // the result.
    const int x = StageX(static_cast<double>(enemy.x) + dx);
    const int y = StageY(static_cast<double>(enemy.y) + dy);
    pass.world.fireEnemyWithPriority(enemy.kind, {x, y}, Facing::Left, 1, {});
  }
}

// "Once per room": the set is placed when its mark was clear.
void OncePerRoom(const EffectPass& pass, bool& mark, int code) {
  // The mark is the caller's, so codes that pass the same mark shut each other out. It is taken
  // even when the code turns out to have no set.
  if (mark) return;
  mark = true;
  PlaceFixedSet(pass, code);
}

void LoadCurrentLong(const EffectPass& pass, const char* path) {
  Graphic::Load(path, &pass.world.backgroundLayers().longLayer.picture);
}

void FireSound(float target) {
  // Only the sound request is skipped while time is stopped; the fire flags the caller has set
  // stand.
  if (State().stage.timeStopped != 0) return;
  Stage::StartLoopedSound(Stage::kFireLoopSound, target, 0.01f);
}

void MusicFadeOnTransition(const EffectPass& pass, float step) {
  if (!pass.here()) Sound::StartFade(Sound::kMusicFadeKey, 0.0f, step);
}

// Switches one side on and never off. RoomReset is what clears middleLong.
void MiddleLong(const EffectPass& pass) { (pass.here() ? G(pass).layers.middleLong.here : G(pass).layers.middleLong.next) = true; }

// Particles placed relative to where the transition started.
void FireTransitionParticle(const EffectPass& pass, int kind, int offsetY) {
  // Uses the scroll saved at the start of the transition, so the spot does not depend on how far
  // the screen has moved. An offset of -576 with a start scroll of -512 gives y = -576 + 512 =
  // -64.
  const Stage::ScrollTransition& start = State().stage.transition;
  const int x = ClampToInt(-start.startScrollX);
  const int y = ClampToInt(static_cast<double>(offsetY) - start.startScrollY);
  pass.world.fireEffects(kind, {x, y}, 1, 0, {});
}

// ---- the codes ---------------------------------------------------------

void Code1(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  // The mark is taken before the graphic is checked. With another graphic nothing is placed, yet
  // codes 97, 99, 610, 611, 804 and 805 also find the mark taken until 96, 98, 800, 801 or a room
  // reset clears it.
  if (g.fixedSets.candles) return;
  g.fixedSets.candles = true;
  if (pass.graphic == kCandleGraphic) PlaceFixedSet(pass, 1);
}

void Code96Or98(const EffectPass& pass) {
  // Codes 96 and 98 free the mark that 97 and 99 take, and the reverse, so alternating between the
  // pairs places a set each time. 96 then 98 places only the first set; 96, 97, 96 places all
  // three.
  G(pass).fixedSets.candles = false;
  OncePerRoom(pass, G(pass).fixedSets.secondSet, pass.code);
}

void Code97Or99(const EffectPass& pass) {
  // Done before the mark is looked at, so the layer is switched on even when the set is already
  // out.
  if (pass.code == 99) MiddleLong(pass);
  G(pass).fixedSets.secondSet = false;
  OncePerRoom(pass, G(pass).fixedSets.candles, pass.code);
}

void CodeSet610(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  // 804 and 805 end the shift that 800 and 801 began. During a scroll only the next flag drops,
  // because the room being left still shows its offset.
  if (pass.code == 804 || pass.code == 805) {
    if (pass.here()) {
      g.layers.longShifted.here = false;
      ShiftOff(pass);
    }
    g.layers.longShifted.next = false;
  }
  OncePerRoom(pass, g.fixedSets.candles, pass.code);
}

void Code100(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  if (pass.here()) {
    // The level restarts at 0 only for a fire that was not lit, so a repeated code in the same
    // room does not make it grow again. RoomReset clears lit and so allows a fresh start.
    if (!g.fire.lit) {
      g.fire.lit = true;
      g.fire.level = 0.0f;
    }
    g.fire.burning.here = true;
    g.fire.burning.next = false;
    g.fire.modeHere = 0;
  } else {
    g.fire.burning.next = true;
  }
  g.fire.modeNext = 0;
  FireSound(0.4f);
}

void Code140(const EffectPass& pass) {
  // The pictures are loaded only for the room in view, while the fire part below runs on both
  // passes.
  if (pass.here()) {
    LoadCurrentLong(pass, "data/common/graphic/bg/bg307_cruel.bmp");
    Graphic::Load("data/common/graphic/effect/short_ice.bmp", &pass.world.backgroundLayers().shortLayer.picture);
  }
  Code100(pass);
}

void Code300(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  // A locked long layer skips the sound as well as the flags. Code301 differs: it sets its flags
  // even when locked.
  if (g.layers.longLocked) return;
  if (pass.here()) {
    g.fire.blaze = {true, false};
    g.fire.blazeRising = {};
  } else {
    g.fire.blaze.next = true;
  }
  FireSound(0.4f);
}

void Code301(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  // This test must come before the flags are set below, since they would make blaze.any() true
  // even where no blaze was burning.
  if (!g.layers.longLocked && g.fire.blaze.any()) Stage::FadeOutSound(Stage::kFireLoopSound, 0.02f);
  if (pass.here()) {
    g.fire.blaze = {true, false};
    g.fire.blazeRising = {true, false};
  } else {
    g.fire.blaze.next = true;
    g.fire.blazeRising.next = true;
  }
}

void Code102(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  if (pass.here()) {
    // Mode 5 goes to one side only. Code100 puts both sides back to 0 on a here pass, but only the
    // next side during a scroll.
    g.fire.modeHere = 5;
    g.fire.modeNext = 0;
  } else {
    g.fire.modeNext = 5;
  }
}

void RainSound(float target) { Stage::StartLoopedSound(Stage::kRainLoopSound, target, 0.01f); }

void Code650(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  if (pass.code == 652 && pass.here()) LoadCurrentLong(pass, "data/common/graphic/bg/bg069_cruel.bmp");
  if (pass.here()) {
    RaiseEvent(pass, 150);
    RaiseEvent(pass, 101);
    g.rain.modeHere = 0;
    g.rain.eased = false;
  } else if (!g.rain.here) {
    // Rain starts early, during the scroll, only when the room being left has none. If it is
    // already raining, the events and modeHere are left alone and just the sound is requested.
    RaiseEvent(pass, 150);
    RaiseEvent(pass, 101);
    g.rain.modeHere = 1;
  }
  RainSound(0.6f);
}

void Code651(const EffectPass& pass) {
  Stage::StartLoopedSound(Stage::kRainLoopSound, -1.0f, 0.0f);
  Stage::FadeOutSound(Stage::kRainLoopSound, 0.02f);
  // Event 102 waits for the here pass; during the scroll only mode 2 is recorded.
  if (pass.here()) RaiseEvent(pass, 102);
  else G(pass).rain.modeHere = 2;
}

void Code700(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  // Both passes do the same work here, apart from ShiftOn, which puts the 64 in current or in
  // entering.
  RaiseEvent(pass, 150);
  RaiseEvent(pass, 101);
  g.sky.firstLevel = 0.0f;
  g.rain.eased = false;
  g.rain.modeHere = g.rain.modeNext = 0;
  g.rain.heavy = false;
  g.sky.flagA = true;
  RainSound(0.6f);
  ShiftOn(pass, 64);
}

void Code701(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  g.rain.heavy = false;
  g.sky.flagA = false;
  RainSound(0.2f);
  RaiseEvent(pass, 101);
  if (pass.here()) {
    ShiftOff(pass);
    // Code704 reads this on a later scroll to decide which side takes mode 2.
    g.rain.eased = true;
    g.rain.modeHere = g.rain.modeNext = 0;
  } else {
    g.rain.modeNext = 1;
    // The room being left gets mode 1 only if it has no rain of its own; modeNext takes it either
    // way.
    if (!g.rain.here) g.rain.modeHere = 1;
  }
}

void Code702(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  g.rain.heavy = false;
  g.sky.firstLevel = 0.0f;
  g.sky.flagA = true;
  RainSound(0.6f);
  // An offset of 0 still marks the record as in use, unlike ShiftOff, which resets it.
  ShiftOn(pass, 0);
  if (pass.here()) {
    RaiseEvent(pass, 101);
    g.rain.modeHere = 0;
    g.rain.eased = false;
  } else if (!g.rain.here) {
    RaiseEvent(pass, 101);
    g.rain.modeHere = 1;
  }
}

void Code703(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  g.rain.heavy = false;
  g.sky.flagA = false;
  RainSound(0.2f);
  if (pass.here()) {
    ShiftOff(pass);
    RaiseEvent(pass, 102);
    g.rain.modeHere = g.rain.modeNext = 0;
    g.rain.eased = false;
  } else {
    g.rain.modeHere = 2;
  }
}

void Code704(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  g.rain.heavy = false;
  g.sky.flagA = false;
  Stage::FadeOutSound(Stage::kRainLoopSound, 0.02f);
  if (pass.here()) {
    RaiseEvent(pass, 102);
    g.rain.modeHere = g.rain.modeNext = 0;
  } else if (g.rain.eased) {
    // With eased set, as Code701 leaves it in view, mode 2 goes to modeNext and modeHere is
    // untouched. With eased false, as after code 700, modeHere takes the 2 and modeNext returns to
    // 0.
    g.rain.modeNext = 2;
  } else {
    g.rain.modeHere = 2;
    g.rain.modeNext = 0;
  }
}

void Code705(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  RaiseEvent(pass, 101);
  g.rain.heavy = false;
  RainSound(0.2f);
  // During a scroll flagA stays as it was, for the room still on screen.
  if (pass.here()) g.sky.flagA = false;
}

void CodeMusicFade(const EffectPass& pass) {
  if (pass.code == 760) G(pass).levels.code760 = 1.0f;
  MusicFadeOnTransition(pass, 0.02f);
  // The loads below write straight into the layer record, so they wait until the room is in view;
  // the scroll pass only fades the music.
  if (!pass.here()) return;
  BackgroundLayerRecord& layers = pass.world.backgroundLayers();
  if (pass.code == 260) Graphic::Load("data/common/graphic/bg/bg919_cruel.bmp", &layers.longLayer.secondPicture);
  if (pass.code == 560) {
    LoadCurrentLong(pass, "data/common/graphic/bg/bg934_cruel.bmp");
    Graphic::Load("data/common/graphic/bg/bg467_cruel.bmp", &layers.middleLayer.picture);
    Graphic::Load("data/common/graphic/bg/bg934.bmp", &layers.shortLayer.secondPicture);
  }
}

void Code460(const EffectPass& pass) {
  MiddleLong(pass);
  // Code 460 matches none of the special codes in CodeMusicFade, so only the fade on a transition
  // is left of it.
  CodeMusicFade(pass);
}

void CodeSnow(const EffectPass& pass) {
  SpawnSnowField(pass.world, pass.direction, pass.code == 201 ? 1 : 2, kSnowKind);
  // Only 202 touches the music: a scroll fades it out, a start in Ready stops it outright, and a
  // here pass in another mode leaves it alone.
  if (pass.code != 202) return;
  if (!pass.here()) Sound::StartFade(Sound::kMusicFadeKey, 0.0f, 0.02f);
  else if (CurrentGameMode() == GameMode::Ready) Stage::StopMusic();
}

// Reopens the guard in Code298Or299, which spawns only while this is 0.
void Code297(const EffectPass& pass) { G(pass).fields.kind110 = 0; }

void Code298Or299(const EffectPass& pass) {
  // Stricter than the spawn function's own test: with 298's mode 2 out, code 299 does nothing,
  // even on a transition, until 297 or a room reset sets the field to 0.
  if (G(pass).fields.kind110 == 0) SpawnParticleField110(pass.world, pass.direction, pass.code == 298 ? 2 : 1);
}

void Code397(const EffectPass& pass) {
  SpawnParticleField109(pass.world, pass.direction);
  G(pass).sky.code397Mark = false;
}

void Code360(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  g.sky.flagA = false;
  if (!pass.here()) {
    g.sky.code398.next = g.sky.code399.next = false;
    Sound::StartFade(Sound::kMusicFadeKey, 0.0f, 0.03f);
    return;
  }
  g.sky.code398.here = g.sky.code399.here = false;
  // The scroll pass may have left a fade toward 0 running. It is cancelled before the new piece
  // starts and the fade toward 1 is set up.
  Sound::CancelFade(Sound::kMusicFadeKey);
  Sound::PlayBgm("talk013", -1, 0.0f);
  Sound::StartFade(Sound::kMusicFadeKey, 1.0f, 0.001f);
  // Only a start in Ready moves the player, to 64 from the left screen edge: with a scroll of
  // -640, x becomes 64 + 640 = 704.
  if (CurrentGameMode() == GameMode::Ready) State().player.record.x = StageX(64);
}

void Code500Or501(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  g.slide.on = true;
  if (pass.here()) {
    g.slide.state = 0;
    return;
  }
  // The anchor is taken from the scroll at this moment. At a scroll of -1280, code 500 gives -1920
  // and code 501 gives 1280. The sum runs in double and is clamped, so it cannot overflow.
  g.slide.anchorX = ClampToInt(static_cast<double>(Scroll::XInt()) + (pass.code == 500 ? -640 : 2560));
  g.slide.state = 1;
}

void Code540(const EffectPass& pass) {
  if (pass.here())
    Graphic::Load("data/common/graphic/bg/bg851.bmp", &pass.world.backgroundLayers().longLayer.secondPicture);
}

void Code640Or940(const EffectPass& pass) {
  if (!pass.here()) return;
  LoadCurrentLong(pass, pass.code == 640 ? "data/common/graphic/bg/bg069_cruel.bmp"
                                         : "data/common/graphic/bg/bg099_cruel.bmp");
}

void Code599(const EffectPass& pass) { MiddleLong(pass); }

void CodeFog(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  std::int32_t& fog = pass.world.stageData().drawFields.fog;
  // Only the chip set that uses fog preloads its picture; a room of another
  // stage that asks for fog loads it then.
  if (pass.code != 602 && pass.world.stagePictures().fog == -1)
    Graphic::Load("data/common/graphic/effect/fog.bmp", &pass.world.stagePictures().fog);
  // 600 and 601 both turn fog on at once and differ only in fogNext. 602 clears fogNext right away
  // but keeps the fog itself until the here pass, so it does not vanish in mid-scroll.
  switch (pass.code) {
    case 600:
      fog = 1;
      g.layers.fogNext = true;
      break;
    case 601:
      fog = 1;
      g.layers.fogNext = false;
      break;
    default:
      g.layers.fogNext = false;
      if (pass.here()) fog = 0;
      break;
  }
}

void CodeShift800(const EffectPass& pass) {
  constexpr std::array<int, 4> kValues{16, 0, 128, 256};
  // The table sends only 800 to 803 here, which keeps the index within 0 to 3; code 802 gives
  // index 2 and the value 128. A further code needs a further value.
  ShiftOn(pass, kValues[static_cast<std::size_t>(pass.code - 800)]);
  StageGimmicks& g = G(pass);
  if (pass.code == 800 || pass.code == 801) {
    // Frees the shared mark, so a following 804 or 805 can place its set.
    g.fixedSets.candles = false;
    if (pass.here()) g.layers.longShifted = {true, false};
    else g.layers.longShifted.next = true;
  }
  // The anchor stays until Code851 runs in view. Codes 840 and 852 put their own anchor, 362, in
  // the same field.
  if (pass.code == 802 && !pass.here()) {
    g.layers.longAnchored = true;
    g.layers.longAnchorX = -640;
  }
}

void Code840(const EffectPass& pass) {
  ShiftOn(pass, 0);
  if (!pass.here()) return;
  LoadCurrentLong(pass, "data/common/graphic/bg/bg926_cruel.bmp");
  G(pass).layers.longAnchored = true;
  G(pass).layers.longAnchorX = 362;
}

void Code851(const EffectPass& pass) {
  if (pass.here()) G(pass).layers.longAnchored = false;
}

void Code852(const EffectPass& pass) {
  if (!pass.here()) return;
  LoadCurrentLong(pass, "data/common/graphic/bg/bg087_cruel.bmp");
  G(pass).layers.longFade = 0.0f;
  G(pass).layers.longAnchored = true;
  G(pass).layers.longAnchorX = 362;
}

void Code199(const EffectPass& pass) { G(pass).levels.code199 = 0.0f; }

void Code200(const EffectPass& pass) {
  // Back at 0, the field can be filled again by a later snow code in the same room.
  if (pass.here()) G(pass).fields.snow = 0;
}

void Code502(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  if (g.slide.on) {
    // State 2 is set on both passes, but the slide is switched off only in view, so it stays on
    // while the screen scrolls.
    g.slide.state = 2;
    if (pass.here()) g.slide.on = false;
  }
  g.scrolls.cloudBand = true;
}

// Sets the here side whichever pass runs, and neither checks the layer lock nor starts the fire
// sound.
void Code806(const EffectPass& pass) { G(pass).fire.blaze.here = true; }

void Code699(const EffectPass& pass) {
  if (pass.here()) pass.world.stageMap().loadBossResources(-2, 0);
}

void Code901(const EffectPass& pass) {
  if (!pass.here()) return;
  G(pass).timeLimit.on = true;
  // Each here pass starts the count again at 300.
  G(pass).timeLimit.count = 300;
}

void CodeSpark(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  switch (pass.code) {
    case 101:
      g.sparks.level = 1;
      if (pass.here()) g.sparks.room = {true, false};
      else g.sparks.room.next = true;
      // The particle belongs to an upward scroll only; its -512 sets it one screen height above
      // where the scroll began.
      if (!pass.here() && CurrentGameMode() == GameMode::TransitionUp) FireTransitionParticle(pass, 103, -512);
      break;
    case 103:
    case 104:
      // Level 2 needs both code 103 and the here pass. Code 104, and 103 during a scroll, give 0.
      g.sparks.level = pass.code == 103 && pass.here() ? 2 : 0;
      if (pass.here()) g.sparks.room.here = false;
      else FireTransitionParticle(pass, 104, CurrentGameMode() == GameMode::TransitionUp ? -576 : 448);
      break;
    // Only 105 gets here. It raises the level and leaves the room flags as they are.
    default:
      g.sparks.level = 2;
      break;
  }
}

void Code393(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  g.sky.flagA = false;
  g.sky.flagB = true;
  g.sky.value = 0;
}

void Code394Or395(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  g.sky.flagA = g.sky.flagB = true;
  g.sky.value = pass.code == 394 ? 1 : 0;
  if (pass.here()) {
    // The levels restart only in view; a scroll pass drops code399 for the next room and leaves
    // the current levels running.
    g.sky.code399.here = false;
    g.sky.firstLevel = 0.0f;
    g.sky.secondLevel = 1.0f;
  } else {
    g.sky.code399.next = false;
  }
}

// Keeps two looks from holding for the same room: switching one on clears its partner on that
// side. A scroll pass leaves both here flags alone, since the old room is still shown.
void ExclusivePair(const EffectPass& pass, RoomFlag& own, RoomFlag& partner) {
  if (pass.here()) {
    own.here = true;
    own.next = false;
    partner.here = false;
  } else {
    own.next = true;
    partner.next = false;
  }
}

void Code398To401(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  switch (pass.code) {
    case 398: ExclusivePair(pass, g.sky.code398, g.sky.code399); break;
    case 399: ExclusivePair(pass, g.sky.code399, g.sky.code398); break;
    case 400: ExclusivePair(pass, g.scrolls.mirrorStill, g.scrolls.mirrorMoving); break;
    default: ExclusivePair(pass, g.scrolls.mirrorMoving, g.scrolls.mirrorStill); break;
  }
  // The mirror codes 400 and 401 stop here; only the two sky codes reset the sky value, and flagB
  // drops only in view.
  if (pass.code == 398 || pass.code == 399) {
    if (pass.here()) g.sky.flagB = false;
    g.sky.value = -1;
  }
}

void Code396(const EffectPass& pass) {
  G(pass).sky.code396On = true;
  G(pass).sky.code396Level = 0.0f;
}

// Being listed matters: without an entry these codes would run RoomReset on the long layer.
void Nothing(const EffectPass&) {}

struct Entry {
  int code;
  Handler handler;
};

// Sorted by code.
constexpr Entry kEffectCodes[] = {
    {1, Code1},          {96, Code96Or98},     {97, Code97Or99},    {98, Code96Or98},    {99, Code97Or99},
    {100, Code100},      {101, CodeSpark},     {102, Code102},      {103, CodeSpark},    {104, CodeSpark},
    {105, CodeSpark},    {140, Code140},       {160, CodeMusicFade}, {199, Code199},     {200, Code200},
    {201, CodeSnow},     {202, CodeSnow},      {260, CodeMusicFade}, {297, Code297},     {298, Code298Or299},
    {299, Code298Or299}, {300, Code300},       {301, Code301},      {360, Code360},      {393, Code393},
    {394, Code394Or395}, {395, Code394Or395},  {396, Code396},      {397, Code397},      {398, Code398To401},
    {399, Code398To401}, {400, Code398To401},  {401, Code398To401}, {460, Code460},      {500, Code500Or501},
    {501, Code500Or501}, {502, Code502},       {540, Code540},      {560, CodeMusicFade}, {599, Code599},
    {600, CodeFog},      {601, CodeFog},       {602, CodeFog},      {610, CodeSet610},   {611, CodeSet610},
    {640, Code640Or940}, {650, Code650},       {651, Code651},      {652, Code650},      {660, Nothing},
    {699, Code699},      {700, Code700},       {701, Code701},      {702, Code702},      {703, Code703},
    {704, Code704},      {705, Code705},       {760, CodeMusicFade}, {800, CodeShift800}, {801, CodeShift800},
    {802, CodeShift800}, {803, CodeShift800},  {804, CodeSet610},   {805, CodeSet610},   {806, Code806},
    {840, Code840},      {850, Nothing},       {851, Code851},      {852, Code852},      {901, Code901},
    {940, Code640Or940},
};

// The lookup halves the table: it must stay in code order.
static_assert(std::is_sorted(std::begin(kEffectCodes), std::end(kEffectCodes),
                             [](const Entry& a, const Entry& b) { return a.code < b.code; }));

const Entry* FindEntry(int code) {
  const auto found = std::lower_bound(std::begin(kEffectCodes), std::end(kEffectCodes), code,
                                      [](const Entry& entry, int wanted) { return entry.code < wanted; });
  // The search stops at the first code not below the wanted one. 106 lands on 140 and gives null;
  // 941 lands on the end, which must be tested before it is read.
  return found != std::end(kEffectCodes) && found->code == code ? found : nullptr;
}

// Any unlisted code, long layer only.
void RoomReset(const EffectPass& pass) {
  StageGimmicks& g = G(pass);
  // A zero value is no full reset: it only carries blaze and mirrorStill into the next room, or
  // drops their next side once the room is in view.
  if (pass.value == 0) {
    if (pass.here()) {
      g.fire.blaze.next = false;
      g.scrolls.mirrorStill.next = false;
    } else {
      // The gimmick continues into the next room.
      if (g.fire.blaze.here) g.fire.blaze.next = true;
      if (g.scrolls.mirrorStill.here) g.scrolls.mirrorStill.next = true;
    }
    return;
  }
  if (g.slide.on) g.slide.state = 2;
  // A new RoomFlag that should end with its room has to join this list, or be cleared by hand as
  // middleLong is.
  RoomFlag* const flags[] = {&g.fire.burning, &g.sparks.room, &g.fire.blaze, &g.fire.blazeRising, &g.sky.code398,
                             &g.sky.code399, &g.scrolls.mirrorStill, &g.scrolls.mirrorMoving, &g.layers.longShifted};
  if (pass.here()) {
    for (RoomFlag* flag : flags) flag->here = false;
    g.slide.on = false;
    g.fire.modeHere = 0;
    g.layers.middleLong.here = false;
    g.sparks.level = 0;
    g.fields.snow = 0;
  }
  // Runs on both passes, while the here side above is cleared only in view, so a room being left
  // keeps its effects until the scroll ends.
  for (RoomFlag* flag : flags) flag->next = false;
  g.layers.middleLong.next = false;
  g.fire.modeNext = 0;
  g.timeLimit.on = false;
  g.fields.kind109 = 0;
  g.fields.kind110 = 0;
  if (!g.rain.on) KitStopSound(Stage::SoundHandle(Stage::kRainLoopSound));
  // On a here pass both blaze flags are already false, so this fade begins on the scroll out of a
  // blazing room.
  if (g.fire.blaze.any() && !g.layers.longLocked) Stage::FadeOutSound(Stage::kFireLoopSound, 0.02f);
  // With both marks free, the next code that places a set can do so again.
  g.fixedSets.candles = false;
  g.fixedSets.secondSet = false;
  g.fire.lit = false;
  g.sky.flagA = false;
  g.sky.flagB = false;
  g.sky.code397Mark = false;
  g.defeat.ramp = 0.0f;
  g.sky.value = -1;
  // Waits for the here pass because the room being left is still drawn with its offset.
  if (pass.here()) ShiftOff(pass);
}

}  // namespace

void ApplyEffectCode(const EffectPass& pass) {
  if (const Entry* entry = FindEntry(pass.code)) {
    entry->handler(pass);
    return;
  }
  // Listed codes run from whichever layer they come, but an unlisted code on another layer is
  // ignored; it would otherwise wipe what the long layer had set.
  if (pass.layer == Layer::Long) RoomReset(pass);
}

}  // namespace YMB::Background
