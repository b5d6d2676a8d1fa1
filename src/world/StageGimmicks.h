#pragma once
// The room gimmick fields of the stage data record: what the background
// commands switch when the view enters a room, the map events and boss
// sequences set, and the stage-wide effects advance. Many come in pairs, one
// for the room under the view ("here") and one for the room a transition
// scrolls into ("next"), so both rooms draw right while the screen slides.
// The fog flag lives in the drawing fields (StageDrawFields::fog), which the
// map effects read.

#include <array>

#include "world/effects/LightningEffect.h"
#include "world/effects/SequenceEffect.h"
#include "world/effects/TimeLimitEffect.h"

namespace YMB {

// A flag kept for the current room and for the room being entered.
struct RoomFlag {
  bool here = false;
  bool next = false;
  bool any() const { return here || next; }
};

struct StageGimmicks {
  // Fixed enemy sets placed once per room.
  bool sd_CandleF = false;
  bool sd_CandleSubF = false;
  // The middle-long layer is drawn.
  bool sd_MiddleLongF = false;
  bool sd_MiddleLongNextF = false;
  bool fogNext = false;  // the next-room twin of the fog flag
  int sd_SnowEffect = 0;  // snow field mode 0, 1 or 2
  int sd_Spark = 0;       // 0, 1, 2 (4 from scripts)
  // Long layer at rate 1.0 on stage 3; also disables code 300 and the fire fade of 301.
  bool sd_LongLockF = false;
  bool sd_QuakeF = false;
  int quakeTimer = 0;

  // Codes 100/140 (fire), 101 (sparks), 102 (mode), 300/301 (fire and its
  // ramp), 398..401, 500, 800.
  RoomFlag code100;
  bool code100Started = false;  // the start mark of code 100 (also map event 500)
  bool code100SecondMark = false;
  float code100Float = 0.0f;
  RoomFlag code101;
  int code102ModeHere = 0;
  int code102ModeNext = 0;
  RoomFlag code300;
  RoomFlag code301;
  RoomFlag code398;
  RoomFlag code399;
  RoomFlag code400;
  RoomFlag code401;
  RoomFlag code500Here;  // the here flag; next unused beyond the room reset
  RoomFlag code800;
  // Codes 393..396.
  bool code393A = false;
  bool code393B = false;
  int code393Value = -1;
  float code394FirstFloat = 0.0f;
  float code394SecondFloat = 0.0f;
  bool code396F = false;
  float code396Float = 0.0f;
  bool code397Mark = false;
  float code199Float = 0.0f;
  // Code 500/501/502: the sliding anchor.
  bool code500F = false;
  int code500State = 0;
  int code500AnchorX = 0;
  bool code502F = false;
  float code760Float = 2.0f;
  float code852Float = 0.0f;
  Stage::TimeLimitState timeLimit;  // code 901
  // The long layer's anchor (codes 802, 840, 851, 852).
  bool longAnchorF = false;
  int longAnchorX = 0;
  // Particle fields: the kind-109 and kind-110 states.
  int field109 = 0;
  int field110 = 0;

  // Rain (codes 650..705 and map events 101, 102, 150).
  bool rainHere = false;  // the rain-here flag
  bool rainOn = false;    // the drop field is filled
  bool heavyRain = false;
  int rainModeHere = 0;   // 0, 1, 2
  int rainModeNext = 0;
  bool rainMark = false;
  // Map events.
  bool contactF = false;  // events 200/201
  std::array<bool, 8> switches{};
  int shortLock = 0;
  float overlayFade = 0.0f;  // copied by event 107
  float bossRoomFloat = 0.0f;  // raised by the run-out of boss 11100
  bool bossRoomFlag = false;
  int bossRoomState = 0;
  int bossRoomCounter = 0;
  bool bossRoomSoundPlayedF = false;  // the run-out's one sound of boss 11100
  bool keepBossMusic = false;

  // Boss-defeat gimmicks and the stage-wide effects' switches.
  int boss10700ScrollCounter = 0;  // the second effect scroll counter
  bool boss10300F = false;
  int boss10300Counter = 0;
  bool quakePartnerF = false;   // set with sd_QuakeF by boss 10500
  bool boss10500F = false;
  bool reverseScrollF = false;  // the effect layer scrolls backwards
  float bossFloat10800 = 0.0f;
  float rampFloat = 0.0f;       // set to -1.0 by some boss defeats
  bool stormF = false;
  bool stormRainF = false;
  bool spiralF = false;
  int spiralTimeline = 0;
  bool endF = false;            // the spiral closed
  Stage::SequenceState sequence;
  Stage::LightningState lightning;  // with the second and the ignition flash
  std::array<float, 2> glow{};
  int gaugeFillTicks = 0;
  // The stage subtitle: its counter (started by the ready mode), variant and
  // the dissolve level (a double: fifty steps of 0.02 end at 0), with the
  // level this frame draws.
  int subtitleCounter = 0;
  bool subtitleLong = false;
  double subtitleLevel = 0.0;
  double subtitleShownLevel = 0.0;
  int furtherMarker = -1;
  float furtherFloat = 1.0f;
};

// The map events' and boss sequences' own state.
struct StageEventState {
  bool eventSoundOn = false;  // events 210/211
  // Set by the enemy code when a boss may be defeated; cleared at stage start.
  bool bossDefeatPending = false;
  int bossEntryCounter = 0;
  int defeatFlashCounter = 0;
  int touchFrame = -1;  // the world frame whose touch particles were fired
  bool musicStopped = false;
  // Player flags the events raise, read by the player's movement and modes.
  bool eventControlF = false;
  bool flag400 = false;
  bool flag401 = false;
  int slideHold = 0;
  float overlayFade = 0.0f;  // rises with events 107 and 220, never falls
};

}  // namespace YMB
