/*
 * Small helpers that scene directors call from their own frame steps. The camera step, darkness,
 * talk flags and scroll stay in the global game state or the stage data, and these functions read
 * or change them in place. Brighten and Darken clamp the darkness and report when a limit is
 * passed. OpeningFade and CloseScene build on those reports, and CloseScene walks its director
 * through steps 305, 11 and 13.
 */
#include "enemy/events/DirectorSupport.h"

#include "app/sound/Music.h"
#include "app/sound/SoundFade.h"
#include "app/state/GameState.h"
#include "enemy/events/EventSupport.h"
#include "world/ICtxDraw.h"
#include "world/ICtxEnemy.h"
#include "world/StageData.h"

namespace YMB::Event {
namespace {

constexpr float kMusicFadeStep = 0.02f;

}  // namespace

int& CameraStep() { return State().enemy.events.cameraStep; }

// The step is subtracted here, while the carrying flyer's own frame adds the same variable to the
// scroll, so the sign to store depends on who applies it.
void ApplyCameraStep() { State().stage.drawValues.scrollX -= CameraStep(); }

void ApplyCameraSteps() {
  Stage::DrawValues& view = State().stage.drawValues;
  view.scrollY -= State().enemy.events.verticalCameraStep;
  view.scrollX -= CameraStep();
}

float& Darkness(ICtx& ctx) { return ctx.stageData().drawFields.darkAlpha; }

bool Brighten(ICtx& ctx, float step) {
  float& darkness = Darkness(ctx);
  darkness -= step;
  if (darkness >= 0.0f) return false;
  darkness = 0.0f;
  return true;
}

bool Darken(ICtx& ctx, float step) {
  float& darkness = Darkness(ctx);
  darkness += step;
  if (darkness < 1.0f) return false;
  darkness = 1.0f;
  return true;
}

int TalkFlag(int n) {
  const auto& flags = State().talk.flags;
  return n >= 0 && n < static_cast<int>(flags.size()) ? flags[n] : 0;
}

// A number outside the table is ignored, just as TalkFlag reads it as 0.
void RaiseTalkFlag(int n) {
  auto& flags = State().talk.flags;
  if (n >= 0 && n < static_cast<int>(flags.size())) flags[n] = 1;
}

bool TalkRunning() { return !TalkOver(); }

void HoldAt(EnemyTask& enemy, int at, bool holding) {
  if (enemy.c_count == at && holding) --enemy.c_count;
}

void StartMusic(const char* name) { Sound::PlayBgm(name, -1, -1.0f); }

void FadeOutMusic() { Sound::StartFadeOut(Sound::kMusicFadeKey, kMusicFadeStep); }

bool OpeningFade(EnemyTask& director, ICtx& ctx, int from, float step) {
  if (director.c_count == 100) {
    Sound::SetBgmVolume(-1.0f);
    Sound::ToggleBgm();
  }
  return director.c_count >= from && Brighten(ctx, step);
}

bool CloseScene(EnemyTask& director, ICtxEnemy& ctx, int from) {
  switch (director.c_status) {
    case 305:
      // From a clear screen the darkening takes 67 frames. The layer ids are zeroed on the frame
      // the screen is fully black, so the backgrounds vanish unseen.
      if (director.c_count >= from && Darken(ctx, 0.015f)) {
        GoTo(director, 11);
        BackgroundLayerRecord& layers = ctx.drawContext().backgroundLayers();
        layers.longLayer.id = layers.middleLayer.id = layers.shortLayer.id = 0;
      }
      return true;
    case 11:
      FadeOutMusic();
      GoTo(director, 13);
      return true;
    case 13:
      if (director.c_count == 10) ctx.requestNextScene();
      return true;
    default:
      return false;
  }
}

double PlayerScreenCentre() {
  const PlayerRecord& player = State().player.record;
  return player.x + player.width / 2 + State().stage.drawValues.scrollX;
}

void PlayerFaces(int way) { State().player.record.way = way; }

}  // namespace YMB::Event
