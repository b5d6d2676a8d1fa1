// What a built-in boss's defeat changes in its stage besides the boss (the
// cruel effects its cruel transition left, the darkness, the background's after-pictures, the
// late bosses' second forms past full white and their stage values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ChargedShotHit.h"
#include "EnemyWorldFixture.h"
#include "app/state/BossPhase.h"
#include "app/state/GameState.h"
#include "enemy/EnemyTask.h"
#include "enemy/EnemyTaskDouble.h"
#include "enemy/shot/ShotPictures.h"
#include "player/PlayerRoutines.h"
#include "world/StageData.h"
#include "world/boss/BossSequence.h"
#include "world/effects/StageEffects.h"

namespace YMB::Testing {
namespace {

// A boss that runs the real enemy frame; its behaviour does nothing.
class BeatenBoss : public Testing::EnemyTaskDouble {
 public:
  explicit BeatenBoss(int kind)
      : EnemyTaskDouble(kind, 0, -1, 160, 160, false, Const::PRIORITY_NONE, std::weak_ptr<ITask>(), -1) {}
  int behave(ICtx&) override { return 0; }
  void drawEnemy(ICtxDraw&) override {}
};

// An enemy that spends its last life in its own behaviour.
class SelfEndingEnemy : public Testing::EnemyTaskDouble {
 public:
  SelfEndingEnemy() : EnemyTaskDouble(390, 0, -1, 160, 160, false, Const::PRIORITY_NONE, std::weak_ptr<ITask>(), -1) {}
  int behave(ICtx&) override {
    c_life = 0;
    return 0;
  }
  void drawEnemy(ICtxDraw&) override {}
};

class BossDefeatStageTest : public EnemyWorldFixture {
 protected:
  BossDefeatStageTest() { State().player.record.moveState = Player::MoveState::Ground; }

  // A 64 x 64 boss body at full life, entered into the world.
  std::shared_ptr<BeatenBoss> addBossBody(int kind) {
    auto boss = std::make_shared<BeatenBoss>(kind);
    boss->sprite.sizeX = 64;
    boss->sprite.sizeY = 64;
    boss->c_hit_l = 8;
    boss->c_hit_r = 56;
    boss->c_hit_u = 8;
    boss->c_hit_d = 64;
    boss->c_flyF = true;
    boss->c_life = 28;
    world.add(boss);
    return boss;
  }

  std::shared_ptr<BeatenBoss> addBeatenBoss(int kind) {
    auto boss = addBossBody(kind);
    boss->fields.startState = Enemy::StartState::Running;
    boss->fields.bossF = true;
    boss->c_status = 1;
    boss->c_life = 0;
    State().enemy.bossTask = boss->self();
    State().enemy.bossBattleStep = 98;
    return boss;
  }

  void clearWorld() {
    world.killAllTasks();
    world.container().sweep();
  }

  // The pictures loaded since the last clear of the kit's calls.
  std::vector<std::string> loads() const { return kit.callsStartingWith({"KitLoadImage("}); }
  static bool Loaded(const std::vector<std::string>& calls, const std::string& path) {
    for (const std::string& call : calls)
      if (call.find(path) != std::string::npos) return true;
    return false;
  }

  // A declared boss shot down to its cruel life in its fight, and the
  // world's watch that runs its cruel transition.
  void shootDownToCruelLife(int kind) {
    auto boss = addBossBody(kind);
    boss->becomeBoss(world, 0.65);
    SetBossPhase(BossPhase::Battle);
    ASSERT_GT(StrikeDownTo(world, *boss, boss->fields.cLife), 0);
    world.bossSequence().updateCruelTransition();
    ASSERT_FALSE(State().enemy.cruelWatch);
  }
  // The boss's cruel transition, as the world runs it when a declared boss
  // falls to its cruel life.
  void cruelTransitionOf(int kind) {
    shootDownToCruelLife(kind);
    clearWorld();
    State().enemy = {};
  }
  StageGimmicks& gimmicks() { return world.stageData().gimmicks; }
};

TEST_F(BossDefeatStageTest, TheFirstDefeatFrameChangesTheStage) {
  struct Case {
    const char* name;
    int kind;
    int stage;
    bool fogReversedAfter;  // the cruel effect of 10600 and 12600
    bool heavyRainAfter;    // the cruel effect of 10700
    bool darknessFadesOut;
    const char* picture;  // nullptr: none loaded
    bool rainStops = false;
  };
  const Case cases[] = {
      {"10600 clears its cruel mark", 10600, 5, false, true, false, nullptr},
      {"12600 clears 10600's mark and fades the darkness", 12600, 5, false, true, true, nullptr},
      {"10700 clears its own mark", 10700, 5, true, false, false, nullptr},
      {"10900 fades the darkness, its stage turns to the after-picture", 10900, 9, true, true, true,
       "data/common/graphic/bg/bg099_after.bmp"},
      {"10900 in another stage loads nothing", 10900, 5, true, true, true, nullptr},
      {"10800 stops the rain of its storm", 10800, 8, true, true, false, nullptr, true},
      {"10400 changes none of them", 10400, 9, true, true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State().stage.number = c.stage;
    // Both cruel effects on, as the transitions of 10600 and 10700 leave them.
    cruelTransitionOf(10600);
    cruelTransitionOf(10700);
    ASSERT_TRUE(gimmicks().scrolls.fogReversed);
    ASSERT_TRUE(gimmicks().rain.heavy);
    PlayerRecord& player = State().player.record;
    player.overlayFadeActiveF = true;
    player.overlayFadeInF = true;
    Stage::StartRain(world);
    kit.clearCalls();
    auto boss = addBeatenBoss(c.kind);
    boss->update(world);
    EXPECT_EQ(world.stageData().gimmicks.storm.on, !c.rainStops);
    Stage::StopRain(world);
    EXPECT_EQ(gimmicks().scrolls.fogReversed, c.fogReversedAfter);
    EXPECT_EQ(gimmicks().rain.heavy, c.heavyRainAfter);
    EXPECT_EQ(player.overlayFadeInF, !c.darknessFadesOut);
    EXPECT_TRUE(player.overlayFadeActiveF) << "it fades out from where it stands";
    if (c.picture != nullptr) EXPECT_TRUE(Loaded(loads(), c.picture));
    else EXPECT_FALSE(Loaded(loads(), "data/common/graphic/bg/"));
    clearWorld();
  }
}

// Boss 10300's story talk and warp-out are skipped when its cruel mode ran
// out while the player lay dead: it ends with its burst as outside the story.
TEST_F(BossDefeatStageTest, Boss10300EndsAsOutsideTheStoryWhenItsCruelModeRanOutOverADeadPlayer) {
  struct Case {
    const char* name;
    bool cruelMode;
    bool runOut;  // the closing spiral has filled the screen
    int life;     // the player's, when the boss falls
    bool talks;
  };
  const Case cases[] = {
      {"run out over a dead player", true, true, 0, false},
      {"still counting", true, false, 0, true},
      {"run out, the player alive again", true, true, 5, true},
      {"no cruel mode", false, false, 0, true},
  };
  State().shell.progressFlags.storyMode = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gimmicks() = {};
    // A fresh fight: the last case's talk held the player and its boss's
    // defeat left the boss-entry flag on.
    State().player.record.life = 28;
    State().player.record.controlStop = 0;
    State().player.record.bossEntryF = false;
    if (c.cruelMode) {
      // The cruel transition starts the spiral; the effects run it while
      // boss and player live, and its end takes both lives.
      shootDownToCruelLife(10300);
      ASSERT_TRUE(gimmicks().spiral.on);
      const int frames = c.runOut ? 6000 : 30;
      for (int frame = 0; frame < frames && gimmicks().spiral.timeline != -1; ++frame) world.updateStageEffects();
      ASSERT_EQ(gimmicks().spiral.timeline == -1, c.runOut);
      clearWorld();
      State().enemy = {};
    }
    State().player.record.life = c.life;
    State().talk.id = -1;
    State().talk.active = false;
    auto boss = addBeatenBoss(10300);
    boss->update(world);
    ASSERT_EQ(boss->c_status, 411);
    boss->update(world);
    EXPECT_EQ(boss->c_status, 9);
    EXPECT_EQ(State().talk.id != -1, c.talks);
    State().talk.id = -1;
    State().talk.active = false;
    boss->update(world);
    EXPECT_EQ(boss->c_status, c.talks ? 501 : 9) << "the warp-out belongs to the story";
    clearWorld();
  }
}

TEST_F(BossDefeatStageTest, PastFullWhiteBoss11300StandsUpAgainOnce) {
  State().stage.drawValues.scrollX = -64.0;
  State().stage.drawValues.scrollY = 0;
  world.stageData().gimmicks.defeat.c11300 = true;  // no rule raises it: only its clearing is seen
  auto boss = addBeatenBoss(11300);
  boss->update(world);
  ASSERT_EQ(boss->c_status, 9);
  for (int frame = 0; frame < 50; ++frame) boss->update(world);
  float& whole = world.stageData().drawFields.allWhiteAlpha;
  whole = 0.995f;
  boss->update(world);
  EXPECT_FLOAT_EQ(whole, 1.0f);
  const int* picture = EnemyShot::PictureAt("enemy/e11300.bmp");
  EXPECT_EQ(boss->sprite.picture, picture);
  EXPECT_EQ(boss->sprite.sizeX, 96);
  EXPECT_EQ(boss->c_hit_l, 28);
  EXPECT_EQ(boss->c_hit_d, 95);
  EXPECT_EQ(boss->c_attack, 8);
  EXPECT_EQ(boss->sprite.anime, 4);
  EXPECT_EQ(boss->sprite.x, 64 - 96 + 608);
  EXPECT_EQ(boss->sprite.y, 401 - 96);
  EXPECT_EQ(boss->sprite.way, 0);
  EXPECT_EQ(boss->c_status, 9);
  EXPECT_FALSE(world.stageData().gimmicks.defeat.c11300);
  PlayerRecord& player = State().player.record;
  EXPECT_EQ(player.way, 1);
  EXPECT_DOUBLE_EQ(player.x, boss->sprite.x - 96 - 32);
  // Once: the next frames past full white leave it where the white-out moves it.
  boss->sprite.anime = 2;
  boss->update(world);
  EXPECT_EQ(boss->sprite.anime, 2);
}

TEST_F(BossDefeatStageTest, Boss12120LoadsItsLastFormAndHandsTheSceneBackPastFullWhite) {
  auto boss = addBeatenBoss(12120);
  kit.clearCalls();
  boss->update(world);
  EXPECT_TRUE(Loaded(loads(), "data/common/graphic/enemy/e12500.bmp"));
  for (int frame = 0; frame < 50; ++frame) boss->update(world);
  world.stageData().drawFields.allWhiteAlpha = 0.995f;
  boss->update(world);
  EXPECT_EQ(boss->sprite.picture, EnemyShot::PictureAt("enemy/e12500.bmp"));
  EXPECT_EQ(boss->c_life, 28);
  EXPECT_EQ(boss->c_hit_l, 8);
  EXPECT_EQ(boss->sprite.graphic, 1);
  EXPECT_EQ(boss->c_status, 13);
  EXPECT_EQ(boss->fields.noLifeActive, 2);
  EXPECT_EQ(boss->fields.defence[0], -1000);
  EXPECT_EQ(CurrentBossPhase(), BossPhase::Landed);
  EXPECT_DOUBLE_EQ(State().player.record.x, 120.0);
}

TEST_F(BossDefeatStageTest, ADarkEnemysDeathStartsTheDarknessOverlay) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark);
    PlayerRecord& player = State().player.record;
    player.overlayFade = 0.0f;
    player.overlayFadeActiveF = false;
    player.overlayFadeInF = false;
    auto enemy = std::make_shared<SelfEndingEnemy>();
    enemy->sprite.sizeX = 32;
    enemy->sprite.sizeY = 32;
    enemy->c_flyF = true;
    world.add(enemy);
    enemy->fields.startState = Enemy::StartState::Running;
    enemy->fields.darkF = dark;
    enemy->c_status = 1;
    enemy->c_life = 1;
    enemy->update(world);
    ASSERT_EQ(enemy->c_life, 0);
    EXPECT_EQ(player.overlayFadeActiveF, dark);
    EXPECT_EQ(player.overlayFadeInF, dark) << "it fades in";
    // The player's frames fade it in to what the stage view draws: at full
    // darkness the lower layers are held back.
    for (int frame = 0; frame < 25; ++frame) Player::UpdateFadesAndEvents(world);
    EXPECT_EQ(player.overlayFade, dark ? 1.0f : 0.0f);
    EXPECT_EQ(world.drawRule().drawAllLayers, !dark);
    player.overlayFade = 0.0f;
    clearWorld();
  }
}

// Boss 11000's defeat takes back the release that let a boss rush's boss
// fight through the gauge fill.
TEST_F(BossDefeatStageTest, Boss11000sDefeatTakesBackTheIntroRelease) {
  for (const int kind : {11000, 11100}) {
    SCOPED_TRACE(kind);
    State().player.record.bossIntroReleaseF = true;
    auto boss = addBeatenBoss(kind);
    boss->update(world);
    ASSERT_EQ(boss->c_status, 9);
    EXPECT_EQ(State().player.record.bossIntroReleaseF, kind != 11000);
    clearWorld();
  }
}

// Boss 12500's defeat turns the sequence effect's rising alpha (its state 28)
// into its fade: cut short (29) part of the way up, the fade after the hold
// (22) once full; a sequence with no alpha yet, or already fading after its
// hold, is left as it is. Either fade takes the alpha down to 0 and ends.
TEST_F(BossDefeatStageTest, Boss12500sDefeatTurnsTheSequencesRiseIntoItsFade) {
  struct Case {
    const char* name;
    int framesRising;
    int wantState;
  };
  const Case cases[] = {
      {"not risen yet", 0, 28},
      {"half way up", 50, 29},
      {"full, holding", 150, 22},
      {"fading after its hold", 210, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage::SequenceState& sequence = gimmicks().sequence;
    // The rise a script or an enemy starts (no rule of the game names one).
    sequence = {};
    sequence.on = true;
    sequence.state = 28;
    for (int frame = 0; frame < c.framesRising; ++frame) world.updateStageEffects();
    const float alpha = sequence.alpha;
    auto boss = addBeatenBoss(12500);
    boss->update(world);
    EXPECT_EQ(sequence.state, c.wantState);
    EXPECT_EQ(sequence.alpha, alpha);
    if (c.wantState != 28) {
      for (int frame = 0; frame < 110 && sequence.state != 9; ++frame) world.updateStageEffects();
      EXPECT_EQ(sequence.state, 9);
      EXPECT_EQ(sequence.alpha, 0.0f);
    }
    clearWorld();
  }
}

}  // namespace
}  // namespace YMB::Testing
