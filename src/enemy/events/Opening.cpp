// Kinds 16000 and 16010: the opening scene of characters 0 and 2. The
// director pans the camera over the hall, fades into the room, wakes the
// crane and the portraits, asks for talks 10011 to 10014 and ends the scene;
// its puppet poses and moves the player by the director's mode word.
#include "app/draw/Graphic.h"
#include "app/sound/Music.h"
#include "app/sound/SoundVoice.h"
#include "app/state/GameState.h"
#include "enemy/events/DirectorSupport.h"
#include "enemy/events/EventKinds.h"
#include "enemy/events/EventSupport.h"
#include "enemy/events/OpeningPuppet.h"
#include "player/Numbers.h"
#include "world/ICtxDraw.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"
#include "world/StageData.h"

namespace YMB::Event {
namespace {

// Plays the scene as a state machine on the director, where c_status is the step and c_count the
// frames spent in it. Each frame BehaveOpeningDirector runs Step once and then applies the camera
// step. The other figures take their cues from the director's fields: the puppet poses by revcnt,
// the Gundhalm portrait turns by count2 and the crane leaves when revival is 9. In turn the
// director waits on talk flags, on the player's place on the screen and on the crane's own revcnt.
// Numbers shared this way must change on both sides together.
constexpr int kPuppet = 16010;
constexpr int kCrane = 16045;
constexpr int kGundhalm = 16050;
constexpr int kOstrik = 16055;
constexpr int kHeroCompanionShot = 14;
constexpr int kLowPriority = 6;
constexpr int kBottomPriority = 1;

// The camera's grid: the hall's chips are 32 pixels wide.
constexpr int kChipWidth = 32;
constexpr int kStartX = 800;
constexpr int kHallFloor = 321;
constexpr int kRoomFloor = 401;
// The puppet's (and the crane's) mode words.
constexpr int kStand = 1;
// At this word the puppet moves the player one pixel a frame the way it faces, at kRun three. The
// screen columns that the steps wait for are reached at these speeds.
constexpr int kWalk = 5;
constexpr int kBackAway = 9;
constexpr int kCrouch = 4;
constexpr int kLookUp = 13;
constexpr int kRun = 31;
// Read from the crane's revcnt, not the director's, so it does not clash with kWalk, which is 5
// too.
constexpr int kCraneReady = 5;
constexpr int kCraneGoes = 9;

void SetUp(EnemyStatic& director, ICtxEnemy& ctx) {
  SetUpFigure(director, ctx, {});
  director.c_eventF = true;
  director.c_NotDeleteF = true;
  PlayerRecord& player = State().player.record;
  player.x = kStartX;
  player.y = kHallFloor - player.height;
  SpawnFigure(director, ctx, kPuppet, 0, 0, kLowPriority);
  if (State().player.kind != PlayerKind::Second)
    ctx.createPlayerShot(kHeroCompanionShot, {Numbers::Trunc(player.x), Numbers::Trunc(player.y)},
                         FacingOf(player.way), kPriority, director.self());
  // The puppet ignores a word of 0, so this value is what starts its walk.
  director.fields.revcnt = kWalk;
  director.c_org = -1;
}

// Searches from the newest child back and lets the first living enemy decide. Step 310 puts the
// crane at the end of the list; an enemy added after it would be asked in its place.
bool CraneReady(EnemyStatic& director) {
  // A crane that is gone counts as ready: the scene must not wait for ever.
  for (auto child = director.children().rbegin(); child != director.children().rend(); ++child) {
    ITask* task = child->lock().get();
    if (ITask::isNullOrDead(task) || !task->isEnemy()) continue;
    return static_cast<EnemyTask*>(task)->fields.revcnt == kCraneReady;
  }
  return true;
}

void EnterRoom(EnemyStatic& director, ICtxEnemy& ctx) {
  director.fields.revcnt = kStand;
  GoTo(director, 22);
  PlayerRecord& player = State().player.record;
  Stage::DrawValues& view = State().stage.drawValues;
  // With a player at x 1500 and 100 wide the scroll becomes -1600. That puts the player at screen
  // column -100, just off the left edge, ready to run in.
  view.scrollX = -(player.x + player.width);
  view.backgroundOrigin.x = Numbers::Trunc(view.scrollX);
  Graphic::Load("data/common/graphic/op/room_chip.bmp", &ctx.drawContext().stagePictures().chipSheet);
  // World rows are screen rows less the scroll, so the player's feet come to screen row 401.
  player.y = kRoomFloor - player.height - Scroll::Y();
  BackgroundLayerRecord& layers = ctx.drawContext().backgroundLayers();
  layers.longLayer.id = layers.middleLayer.id = layers.shortLayer.id = 0;
  director.fields.revcnt = kRun;
  SpawnFigure(director, ctx, kGundhalm, 0, 0, kBottomPriority);
}

// Step 19's rule; step 18 runs it too on the same counter.
void AwaitFourthFlag(EnemyStatic& director) {
  // The count must land on 150 exactly. Step 18 first calls this at 100 and gains two a frame, so
  // it meets 150 on the 26th call; an odd start would jump over it.
  if (director.c_count == 150) director.fields.count2 = 13;
  if (director.c_count >= 150 && (TalkOver() || TalkFlag(4) == 1)) GoTo(director, 14);
}

void Step(EnemyStatic& director, ICtxEnemy& ctx) {
  EnemyTask& d = director;
  const int count = d.c_count;
  switch (d.c_status) {
    case 0:
      SetUp(director, ctx);
      return;
    case 1:
      Brighten(ctx, 0.004f);
      CameraStep() = 3;
      if (PlayerScreenCentre() < 320) {
        CameraStep() = 1;
        GoTo(d, 2);
        AskTalk(10011);
        Sound::SetBgmVolume(-1.0f);
        Sound::ToggleBgm();
      }
      return;
    case 2: {
      if (count < 150 || !TalkOver()) return;
      // Asks whether the scroll less the camera step is a multiple of 32. At -415 with a step of 1
      // the result is -416, 13 chips, and the scene goes on; at -414 it waits.
      const int grid = Numbers::Trunc(Scroll::X() - CameraStep());
      if ((grid < 0 ? -grid : grid) % kChipWidth != 0) return;
      GoTo(d, 5);
      CameraStep() = 2;
      return;
    }
    case 5:
      if (count == 50) d.fields.revcnt = kRun;
      if (count == 280) CameraStep() = 0;
      // Until the camera step is 0, at count 280, the player may pass column 544 without effect.
      if (CameraStep() == 0 && PlayerScreenCentre() > 544) GoTo(d, 36);
      return;
    case 36:
      if (Darken(ctx, 0.01f)) EnterRoom(director, ctx);
      return;
    case 22:
      if (Brighten(ctx, 0.01f)) GoTo(d, 28);
      return;
    case 28:
      if (PlayerScreenCentre() <= 220) return;
      GoTo(d, 31);
      d.fields.revcnt = kStand;
      AskTalk(10012);
      return;
    case 31:
      // Holds the step for at least 30 frames even if the talk is already over; the flag lets the
      // scene go on while the talk still runs.
      if (count >= 30 && (TalkOver() || TalkFlag(0) == 1)) GoTo(d, 4);
      return;
    case 4:
      if (count < 100 || !TalkOver()) return;
      FadeOutMusic();
      // At 2 the Gundhalm portrait takes row 9, column 1, and later, in its own step 5, faces way
      // 0.
      d.fields.count2 = 2;
      GoTo(d, 310);
      return;
    case 310:
      if (count == 0) {
        PlaySound("data/common/sound/burn.wav");
        ctx.stageData().quakeCounter = 60;
        d.fields.revcnt = kBackAway;
        Sound::PlayVoice(SoundVariable("data/voice/ysa/02.wav"), -1, -1.0f);
      }
      if (count == 30) {
        d.fields.revcnt = kCrouch;
        // CraneReady and the Gundhalm portrait look for the crane among the director's children,
        // so it has to be on that list.
        if (ITask* crane = SpawnFigure(director, ctx, kCrane, 0, 0, kLowPriority)) d.children().push_back(crane->self());
      }
      if (count > 60) {
        d.fields.revcnt = kLookUp;
        GoTo(d, 6);
      }
      return;
    case 6:
      if (count != 100) return;
      StartMusic("talk_zerla");
      GoTo(d, 7);
      AskTalk(10013);
      return;
    case 7:
      if (count >= 100 && (TalkOver() || TalkFlag(2) == 1) && CraneReady(director)) {
        GoTo(d, 18);
        d.fields.revival = kCraneGoes;
      }
      return;
    case 18:
      if (count < 100) return;
      RaiseTalkFlag(51);
      // Tested before AwaitFourthFlag, so here an ended talk leads to step 11 or 19. Step 14 can
      // follow directly only through flag 4 while the talk is still open.
      if (TalkOver() || TalkFlag(3) == 1) {
        if (State().player.kind == PlayerKind::Second) {
          GoTo(d, 11);
        } else {
          d.fields.count2 = 9;
          GoTo(d, 19);
        }
        return;
      }
      AwaitFourthFlag(director);
      // The two rules share the counter: it advances twice a frame.
      if (d.c_status == 18) ++d.c_count;
      return;
    case 19:
      AwaitFourthFlag(director);
      return;
    case 14:
      if (count == 30) SpawnFigure(director, ctx, kOstrik, 0, 0, kBottomPriority);
      if (count == 50) d.fields.count2 = 2;
      if (count == 100) AskTalk(10014);
      // Leaves out count 100 itself, the frame that asks for the talk, when TalkOver could still
      // speak of the one before.
      if (count > 100 && TalkOver()) GoTo(d, 11);
      return;
    case 13:
      if (count == 0) d.fields.revcnt = kRun;
      if (count == 34) {
        d.fields.revcnt = kStand;
        RaiseTalkFlag(52);
      }
      if (count >= 100 && (TalkOver() || TalkFlag(5) == 1)) GoTo(d, 14);
      return;
    case 20:
      if (count == 0) d.fields.revcnt = kRun;
      if (count == 20) d.fields.revcnt = kStand;
      if (count == 50) {
        GoTo(d, 13);
        PlayerFaces(1);
      }
      return;
    case 11:
      GoTo(d, 305);
      return;
    case 305:
      // The counter runs on past 100, so the next scene is asked for once.
      if (count == 100) {
        FadeOutMusic();
        ctx.requestNextScene();
      }
      return;
    default:
      return;
  }
}

}  // namespace

KindResult BehaveOpeningDirector(EnemyStatic& director, ICtxEnemy& ctx) {
  const int step = director.c_status;
  Step(director, ctx);
  // The step's frames count on unless the step changed.
  if (director.c_status == step) ++director.c_count;
  // Comes after the step, so a camera step set in this frame is the one applied.
  ApplyCameraStep();
  return KindResult::Served;
}

KindResult BehaveOpeningPuppet(EnemyStatic& puppet, ICtxEnemy& ctx) {
  return BehavePlayerPuppet(puppet, ctx, PuppetPoses::Opening);
}

KindResult BehaveOpeningStagePuppet(EnemyStatic& puppet, ICtxEnemy& ctx) {
  return BehavePlayerPuppet(puppet, ctx, PuppetPoses::OpeningStage);
}

}  // namespace YMB::Event
