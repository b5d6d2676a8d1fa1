// Kind 16700: the second character's short opening. Three portraits stand
// in the room, the screen lightens, one talk, and the scene fades out.
#include "app/sound/Music.h"
#include "app/sound/SoundFade.h"
#include "app/state/GameState.h"
#include "enemy/events/DirectorSupport.h"
#include "enemy/events/EventKinds.h"
#include "enemy/events/EventSupport.h"
#include "world/ICtxDraw.h"
#include "world/ICtxEnemy.h"

namespace YMB::Event {
namespace {

constexpr int kBottomPriority = 1;
constexpr int kPortraits[] = {16705, 16706, 16708};
constexpr double kStartX = 210.0;
constexpr int kRoomFloor = 401;

void SetUp(EnemyStatic& director, ICtxEnemy& ctx) {
  SetUpFigure(director, ctx, {});
  director.c_NotDeleteF = true;
  for (int kind : kPortraits) SpawnFigure(director, ctx, kind, 0, 0, kBottomPriority);
  PlayerRecord& player = State().player.record;
  player.x = kStartX;
  player.way = 1;
  // The y is the figure's top edge, so the floor less the height puts the feet on 401 for a
  // character of any height.
  player.y = kRoomFloor - player.height;
  director.c_org = -1;
}

void Step(EnemyStatic& director, ICtxEnemy& ctx) {
  const int count = director.c_count;
  switch (director.c_status) {
    case 0:
      SetUp(director, ctx);
      return;
    case 1:
      if (count < 30) return;
      // Brightening starts at count 30, so this cue needs it to last beyond 70 calls; a faster
      // rate would leave the step before count 100 and skip the music.
      if (count == 100) {
        Sound::SetBgmVolume(-1.0f);
        Sound::ToggleBgm();
      }
      if (!Brighten(ctx, 0.006f)) return;
      GoTo(director, 2);
      AskTalk(10011);
      return;
    case 2:
      if (TalkOver()) GoTo(director, 305);
      return;
    case 305: {
      // The order of the test matters: Darken is not called before count 60, and the layers are
      // cleared only once it reports that it is done, so the change happens behind a dark screen.
      if (count < 60 || !Darken(ctx, 0.015f)) return;
      GoTo(director, 11);
      BackgroundLayerRecord& layers = ctx.drawContext().backgroundLayers();
      layers.longLayer.id = layers.middleLayer.id = layers.shortLayer.id = 0;
      return;
    }
    case 11:
      Sound::StartFade(Sound::kMusicFadeKey, 0.0f, 0.02f);
      GoTo(director, 13);
      return;
    case 13:
      if (count == 10) ctx.requestNextScene();
      return;
    default:
      return;
  }
}

}  // namespace

KindResult BehaveShortOpeningDirector(EnemyStatic& director, ICtxEnemy& ctx) {
  const int step = director.c_status;
  Step(director, ctx);
  // A frame that changes the step leaves the counter alone, so the new step begins on the count
  // GoTo gave it.
  if (director.c_status == step) ++director.c_count;
  return KindResult::Served;
}

}  // namespace YMB::Event
