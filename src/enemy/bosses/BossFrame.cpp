#include <string>

#include "app/sound/SoundFade.h"
#include "app/sound/SoundVoice.h"
#include "app/state/GameState.h"
#include "enemy/EnemySetUp.h"
#include "enemy/TaskVoice.h"
#include "enemy/bosses/BossKinds.h"
#include "enemy/shot/ShotPictures.h"
#include "platform/Kit.h"
#include "player/PlayTaskEffect.h"
#include "scene/talk/TalkDriver.h"
#include "world/ICtxEnemy.h"
#include "world/StageData.h"
#include "world/resources/EnemyResourceTables.h"

namespace YMB::Enemy::Bosses {
namespace {

constexpr int kWinStep = 8;
constexpr float kMusicFadeStep = 0.02f;

}  // namespace

bool RunBossFrame(EnemyStatic& boss, ICtxEnemy& face, int entryChoices, int& choice) {
  ScriptFields& fields = boss.fields;
  if (boss.c_status != 0) {
    if (State().player.record.life <= 0 && boss.c_status != kWinStep) {
      boss.c_vx = 0.0;
      boss.c_count = 0;
      boss.c_status = kWinStep;
      fields.damageCount = 0;
      fields.win = true;
    }
    // The cruel mark is looked at on a step's first frame only.
    if (boss.c_count == 0 && boss.c_life <= fields.cLife) fields.cruel = true;
  }
  if (!FinishScrollWait(boss, face)) return true;
  choice = KitRandom(entryChoices);
  Sound::StartFade(Sound::kMusicFadeKey, 0.0f, kMusicFadeStep);
  return false;
}

int* BossVoice(int kind, int n) {
  if (n < 0 || n >= Preload::BossVoiceCount(kind)) return nullptr;
  const std::string path = Preload::BossVoicePath(kind, n);
  FixedResourceHandles& handles = State().stage.fixedResources;
  int& variable = handles.variable(path);
  // The stage's preload loads the list with the boss; a boss made without it
  // loads a line when it first speaks it, and a missing file only once.
  if (variable == -1 && !handles.failedBefore(path) && Sound::LoadVoice(path.c_str(), &variable) != 0)
    handles.markFailed(path);
  return &variable;
}

void PlayBossVoice(EnemyStatic& boss, ICtxEnemy&, int n) {
  if (int* voice = BossVoice(boss.c_num, n))
    Sound::PlayTaskVoice(voice, Sound::kAnyVoiceGroup, boss, Sound::kDefaultVoiceVolume);
}

void PlayBossSound(const EnemyStatic& boss, const char* fileName) {
  Sound::PlayTaskEffect(boss, EnemyShot::Sound(fileName), -1.0f);
}

bool InStory() { return State().shell.progressFlags.storyMode != 0; }

bool InBossRoom(ICtxEnemy& face) { return face.stageData().bossRoomF; }

int CurrentTalk() { return Talk::CurrentTalk(); }

void RequestEntryTalk(ICtxEnemy& face, int talk, int laterTalk) {
  StageState& stage = State().stage;
  if (!InStory() || !stage.talkArmed || InBossRoom(face)) return;
  // The story's second round (the title's later entries) has its own lines.
  Talk::RequestTalk(State().shell.progressFlags.flagB != 0 ? laterTalk : talk);
  stage.talkArmed = false;
}

void LowerFadeLevel(float step) {
  float& level = State().player.record.overlayFade;
  level = level - step < 0.0f ? 0.0f : level - step;
}

int PlayerFeetY() {
  const PlayerRecord& player = State().player.record;
  const int y = static_cast<int>(player.y);
  return player.reversedGravityF ? y + player.height - player.hitTop : y + player.hitBottom;
}

}  // namespace YMB::Enemy::Bosses
