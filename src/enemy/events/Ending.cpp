// The ending's directors: 14000 parades the twelve beaten bosses with their
// pictures and texts and rolls the staff; 14600 shows the second ending's
// texts and pictures; 14800 spells the closing lettering and then sets the
// event lock the ending scene waits for. Each moves on at fixed frames.
#include <span>

#include "app/sound/SoundFade.h"
#include "app/state/GameState.h"
#include "enemy/events/DirectorSupport.h"
#include "enemy/events/EventKinds.h"
#include "enemy/events/EventSupport.h"
#include "world/ICtxEnemy.h"

namespace YMB::Event {
namespace {

constexpr int kLowPriority = 6;
constexpr int kBottomPriority = 1;
constexpr int kTurns = 12;
constexpr int kTurnFrames = 300;
constexpr int kLettering = 14800;

void Spawn(EnemyTask& d, ICtxEnemy& ctx, int kind, int priority = kBottomPriority) {
  SpawnFigure(d, ctx, kind, 0, 0, priority);
}

// Both endings finish here. Neither StepFirst nor StepSecond has work for step 9, so the director
// idles there while the lettering director it spawned carries on.
void EndMusicAndLetter(EnemyTask& d, ICtxEnemy& ctx) {
  Sound::StartFadeOut(Sound::kMusicFadeKey, 0.002f);
  Spawn(d, ctx, kLettering, kLowPriority);
  GoTo(d, 9);
}

// One turn of the parade every 300 frames: a boss, its picture and three
// text lines come, and leave at frame 250 of the turn.
void Parade(EnemyTask& d, ICtxEnemy& ctx) {
  const int count = d.c_count;
  WrappingInt& turn = d.fields.count2;
  // Every 300 frames the value flips between 2 and 1. The cross-fading picture 14002 reads it: at
  // 2 it fades in, otherwise it fades out.
  if (count % 600 == 0) d.fields.revcnt = 2;
  if (count % 600 == 300) d.fields.revcnt = 1;
  const int frame = count % kTurnFrames;
  if (turn < kTurns) {
    if (frame == 50) {
      // Kinds count down as turns go up: turn 0 brings boss 14319 and picture 14412, turn 11
      // brings 14308 and 14401.
      Spawn(d, ctx, 14319 - turn, kLowPriority);
      Spawn(d, ctx, 14412 - turn, kLowPriority);
    }
    // Frames 100, 130 and 160 give rows 0, 1 and 2 of the turn's text, so turn 0 spawns 14590 to
    // 14592 and turn 11 spawns 14480 to 14482.
    if (frame == 100 || frame == 130 || frame == 160) Spawn(d, ctx, 14590 - 10 * turn + (frame - 100) / 30);
  }
  // The value 9 stands for a single frame and tells the figures to leave. One that has not yet
  // reached its waiting step by then would miss it, so fades and spawn frames must leave room
  // before frame 250.
  if (frame == 250) d.fields.revival = 9;
  if (frame == 251) {
    d.fields.revival = 1;
    ++turn;
  }
  if (count > 3600) GoTo(d, 7);
}

struct StaffSection {
  int step;
  int heading;
  int firstName;
  int lastName;
  int endsAfter;
  int next;
};
// Sections chain through their step numbers: 4, 5, 18, 19, 20, 28, then 29 back in StepFirst. Each
// endsAfter must leave time for the last name: in step 4 the 19 names run from frame 120 to 840,
// and the section ends past 960.
constexpr StaffSection kStaff[] = {
    {4, 14010, 14160, 14178, 960, 5},   {5, 14015, 14180, 14185, 440, 18},  {18, 14011, 14020, 14030, 640, 19},
    {19, 14012, 14040, 14046, 480, 20}, {20, 14013, 14060, 14078, 960, 28}, {28, 14014, 14080, 14091, 680, 29},
};

bool RollStaff(EnemyTask& d, ICtxEnemy& ctx) {
  for (const StaffSection& section : kStaff) {
    if (section.step != d.c_status) continue;
    const int count = d.c_count;
    if (count == 40) Spawn(d, ctx, section.heading);
    if (count >= 120 && (count - 120) % 40 == 0) {
      // One name every 40 frames: frame 200 gives firstName + 2. Past lastName nothing more is
      // spawned, and the section just runs out its time.
      const int name = section.firstName + (count - 120) / 40;
      if (name <= section.lastName) Spawn(d, ctx, name);
    }
    if (count > section.endsAfter) GoTo(d, section.next);
    return true;
  }
  return false;
}

void StepFirst(EnemyStatic& d, ICtxEnemy& ctx) {
  const int count = d.c_count;
  switch (d.c_status) {
    case 0:
      SetUpFigure(d, ctx, {.firstStep = 3});
      d.c_NotDeleteF = true;
      d.fields.revcnt = 2;
      d.fields.revival = 0;
      Spawn(d, ctx, 14002, kLowPriority);
      Spawn(d, ctx, 14003, kLowPriority);
      return;
    case 3:
      if (count == 20) Spawn(d, ctx, 14320, kLowPriority);
      if (count > 120) GoTo(d, 1);
      return;
    case 1:
      Parade(d, ctx);
      return;
    case 7:
      if (count > 20) GoTo(d, 4);
      return;
    case 29:
      if (count == 0) Spawn(d, ctx, 14150);
      if (count == 120) Spawn(d, ctx, 14151);
      if (count > 120) GoTo(d, 22);
      return;
    case 22:
      if (count > 500) EndMusicAndLetter(d, ctx);
      return;
    default:
      RollStaff(d, ctx);
      return;
  }
}

struct SecondEndingStep {
  int step;
  int spawnFrame;
  int priority;
  int first;
  int second;  // 0: none
  int next;
};
// Each step lasts until its count passes 600. A picture comes with every second text because it
// stays through two director steps.
constexpr SecondEndingStep kSecond[] = {
    {3, 20, kLowPriority, 14601, 0, 4},      {4, 50, kBottomPriority, 14710, 14720, 18},
    {18, 40, kBottomPriority, 14711, 0, 19}, {19, 40, kBottomPriority, 14712, 14721, 20},
    {20, 40, kBottomPriority, 14713, 0, 28}, {28, 40, kBottomPriority, 14714, 14722, 8},
    {8, 40, kBottomPriority, 14715, 0, 13},  {13, 40, kBottomPriority, 14716, 14723, 14},
    {14, 40, kBottomPriority, 14717, 0, 22},
};

void StepSecond(EnemyStatic& d, ICtxEnemy& ctx) {
  if (d.c_status == 0) {
    SetUpFigure(d, ctx, {.firstStep = 3});
    d.c_NotDeleteF = true;
    return;
  }
  if (d.c_status == 22) {
    if (d.c_count > 250) EndMusicAndLetter(d, ctx);
    return;
  }
  for (const SecondEndingStep& entry : kSecond) {
    if (entry.step != d.c_status) continue;
    if (d.c_count == entry.spawnFrame) {
      Spawn(d, ctx, entry.first, entry.priority);
      if (entry.second != 0) Spawn(d, ctx, entry.second, entry.priority);
    }
    if (d.c_count > 600) GoTo(d, entry.next);
    return;
  }
}

void StepLettering(EnemyStatic& d, ICtxEnemy& ctx) {
  const int count = d.c_count;
  switch (d.c_status) {
    case 0:
      SetUpFigure(d, ctx, {});
      d.c_NotDeleteF = true;
      return;
    case 1:
      // Frames 5 to 45 spawn letters 14200 to 14208, one every 5 frames. The pause until frame 60
      // comes before the last two letters of the line.
      if (count >= 5 && count <= 45 && count % 5 == 0) Spawn(d, ctx, 14200 + count / 5 - 1);
      if (count == 60) Spawn(d, ctx, 14209);
      if (count == 65) Spawn(d, ctx, 14210);
      if (count > 80) GoTo(d, 13);
      return;
    case 13:
      // Frames 10 to 90 spawn the second line, 14220 to 14228.
      if (count >= 10 && count <= 90 && count % 10 == 0) Spawn(d, ctx, 14220 + count / 10 - 1);
      if (count > 120) GoTo(d, 14);
      return;
    case 14:
      // Step 15 has no case, so the lock is set once and the director then rests.
      State().player.record.controlStop = 1;
      GoTo(d, 15);
      return;
    default:
      return;
  }
}

}  // namespace

KindResult BehaveEndingDirector(EnemyStatic& director, ICtxEnemy& ctx) {
  const int step = director.c_status;
  switch (director.c_num) {
    case 14000: StepFirst(director, ctx); break;
    case 14600: StepSecond(director, ctx); break;
    default: StepLettering(director, ctx); break;
  }
  // The count rises only when the step stayed the same, so a new step begins with its first frame
  // uncounted. Step 29 relies on this to see frame 0.
  if (director.c_status == step) ++director.c_count;
  return KindResult::Served;
}

}  // namespace YMB::Event
