#pragma once
// The per-stage record of a world: the stage file's header values, the
// drawing fields the stage drawing routines read, the world's frame counter,
// the stage property bytes, the quake values and the stage-effect table. The
// pieces of the stage world that own further fields add them here.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/stagedraw/StageDrawFields.h"
#include "world/ParticleStageValues.h"
#include "world/StageGimmicks.h"
#include "world/effects/StageEffectState.h"
#include "world/map/StageFile.h"

namespace YMB {

class ITask;

// Where the view goes when a room transition starts: what the scroll event
// holds while every task receives onStartScroll (scripts read x and y).
struct ScrollEventPosition {
  bool set = false;
  double x = 0.0;
  double y = 0.0;
};

struct StageData {
  // Stage property n is "set" when its byte equals 1.
  static constexpr int kPropertyCount = 100;
  static constexpr int kGaugeSuppressCount = 3;

  // The first six words of the stage file: map size in cells, start scroll,
  // the unused word and the chip set. A world without a stage has a 22 x 17 map.
  StageFile::Header header{22, 17, -32, -96, 0, 0};
  StageDrawFields drawFields;
  StageGimmicks gimmicks;
  ScrollEventPosition scrollEvent;
  StageEventState events;
  Stage::StageEffectState effectState;

  // Read by the map test: the whole stage is water; below the view is a pit.
  bool wholeStageWater = false;
  bool screenLock = false;
  // Raised by map event code 1002, the room where beaten bosses are fought
  // again: READY places the player 48 pixels further left and shows the
  // enemies, shots and items; the boss music stays at a boss's entry, bosses
  // drop in, a beaten boss leaves its item.
  bool bossRoomF = false;
  // Firing is disabled for the whole stage.
  std::uint8_t noShot = 0;
  // A lost life ends in the battle-draw scene (cleared when it is served).
  std::uint8_t battleDraw = 0;
  // With the flag 1 and a negative value the death voice comes one frame late
  // and the sounds already playing go on. No stage file or command sets them.
  std::uint8_t deathVoiceVariant = 0;
  int deathVoiceValue = 0;
  // Counted when a clear moves on to the next stage of the final stretch, with
  // the flag the map scene reads to show the next stage as reached.
  int stageCounter = 0;
  bool mapProgressF = false;

  // Counted up by the world step; scripts read it as c_stage_count.
  int worldFrame = 0;
  bool drawAllLayers = false;
  // The quake: frames left, set by the enemies, the openings and the
  // sequence and counted down by the stage effects (the story scenes count
  // it too). The screen and the player shake while it is above 0; the
  // scene's shake turns a spent 0 into -1, at rest.
  int quakeCounter = -1;
  int quakeAmplitude = 0;
  // READY leaves the music playing instead of starting the stage's.
  std::uint8_t keepBgm = 0;
  // The row a restart lands on (a checkpoint's last digit); -1: land on the map.
  int entryLandingRow = -1;
  // While any is above 0 no task hides a gauge.
  std::array<float, kGaugeSuppressCount> gaugeScanSuppress{};
  std::array<std::uint8_t, kPropertyCount> properties{};
  // The extra wave amplitude of the long background layers 0 and 1 (0: none).
  std::array<int, 2> longLayerWaves{};
  // The boss fights of a boss rush: one byte per boss, set once beaten.
  static constexpr int kBossRushCount = 9;
  std::array<std::uint8_t, kBossRushCount> bossRush{};
  // The talk window's picture is loaded (a talk start loads it, the close releases it).
  bool talkWindowLoaded = false;
  // The boss's hit voice plays once per battle.
  std::uint8_t hitVoicePlayed = 0;
  // A stage property: an enemy that may drop an item but rolls none may
  // still leave item 170.
  bool itemDropF = false;

  // Stage values scripts set and read (c_sd_...); their readers are the
  // stage effects. Fog, the water level and the vertical-section flag are
  // drawing fields (drawFields.fog, .waterLevel, .scrollY); the spark value
  // is the stage effects' own (gimmicks.sparks.level), one value for the
  // rooms' codes and the scripts.
  bool candle = false;
  // c_sd_QuakeF: held on while the quake counter runs; bosses and shots
  // switch it too.
  bool quake = false;
  bool blockTerm = false;
  int snowEffect = 0;
  std::string bgmBaseName;
  ParticleStageValues particleValues;
  double chipVectorX = 0.0;
  double chipVectorY = 0.0;

  // The frames of the room's time limit's warning (kind 6100; its running
  // flag and the seconds left are the timer the map effects draw,
  // drawFields.timer and .timerValue); and the frames the disabled flying
  // ship has been shown, which the blocks around it crumble by.
  int timeLimitWarning = 0;
  int crumbleCounter = 0;
  // While the flying ship carries the player: the screen no longer follows
  // the player up and down (the automatic scroll carries it), and the speed
  // the locked screen scrolls by every frame until a scroll stop (0: none).
  bool verticalFollowHeldF = false;
  int autoScrollX = 0;
  int autoScrollY = 0;
  // The stage's chips are not drawn (candles blown out stay out); the stars
  // of the star field may leave once it is cleared.
  bool chipsHiddenF = false;
  bool starFieldF = false;
  // An event director that moves the view itself (the opening played in a
  // stage): while it lives the view may stand beyond the map's sides, it
  // follows no walk, and a player the director puts off the view starts no
  // room transition.
  std::weak_ptr<ITask> viewDirector;
  // Raised by falling drops that meet water (at most 1.0).
  float waterRipple = 0.0f;

  bool property(int index) const { return index >= 0 && index < kPropertyCount && properties[index] == 1; }
  // The room scrolls vertically (c_scroll_y to scripts).
  bool verticalSection() const { return drawFields.scrollY != 0; }
  void setVerticalSection(bool on) { drawFields.scrollY = on ? 1 : 0; }
  bool viewDirected() const { return !viewDirector.expired(); }
};

}  // namespace YMB
