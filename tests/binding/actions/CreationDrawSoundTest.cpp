// Creation, animation, drawing and sound actions: where an enemy's fires
// land, the ping-pong and blink arithmetic with a script's zeros, the draw
// options and blend rule, and list indexes outside their lists.
#include <gtest/gtest.h>

#include <climits>

#include "binding/actions/ActionFixture.h"
#include "binding/actions/CreationActions.h"
#include "binding/actions/DrawActions.h"
#include "binding/actions/SoundActions.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/String.h"

namespace YMB {
namespace {

// Each test starts with an enemy of 64 by 64 at (100, 300), held by the world and the fixture
// alike, and a target of the enemy kind on it. The expected positions below are worked out from
// these numbers.
class CreationDrawSoundTest : public Testing::WorldFixture {
 protected:
  CreationDrawSoundTest() {
    enemy = std::make_shared<Testing::ProbeCharacter>(20);
    enemy->sprite.x = 100;
    enemy->sprite.y = 300;
    enemy->sprite.sizeX = 64;
    enemy->sprite.sizeY = 64;
    world.add(enemy);
    target = std::make_unique<Testing::ProbeTarget>(ScriptKind::Enemy, enemy, world);
  }

  // The first enemy shot the world holds.
  ITaskDrawable* firstEnemyShot() {
    auto enemyShot = [](ITask& t) { return t.isEnemyShot(); };
    ITask* task = world.container().find(TaskIndexId::Update, std::nullopt, enemyShot, enemy.get());
    // Answers null when there is no shot, and also when the shot found is not drawable, since the
    // cast is valid only for a drawable task.
    return task != nullptr && task->isDrawable() ? static_cast<ITaskDrawable*>(task) : nullptr;
  }

  std::shared_ptr<Testing::ProbeCharacter> enemy;
  std::unique_ptr<Testing::ProbeTarget> target;
};

TEST_F(CreationDrawSoundTest, AnEnemyFiresFromItsBoxMirroredWhenFacingRight) {
  enemy->sprite.way = 1;
  // Facing right, the offset is taken from the right edge: 100 + 64 - 10 = 154. The vertical
  // offset is never mirrored: 300 + 20 = 320.
  EXPECT_EQ(Action::EnemyFirePoint(*enemy, {10, 20}).x, 154);
  EXPECT_EQ(Action::EnemyFirePoint(*enemy, {10, 20}).y, 320);
  enemy->sprite.way = 0;
  EXPECT_EQ(Action::EnemyFirePoint(*enemy, {10, 20}).x, 110);
  enemy->sprite.x = INT_MAX;
  EXPECT_EQ(Action::EnemyFirePoint(*enemy, {1, 0}).x, INT_MIN);  // wraps, no overflow trap
  enemy->sprite.x = 100;

  // Fire must place the shot at the same point that EnemyFirePoint gives, and make the enemy its
  // parent.
  enemy->sprite.way = 1;
  Action::Fire(*target, Action::FireKind::Shot, 5, {10, 20}, moss::Any());
  ITaskDrawable* shot = firstEnemyShot();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->sprite.x, 154);
  EXPECT_EQ(shot->sprite.y, 320);
  EXPECT_EQ(shot->parent().lock().get(), enemy.get());
}

TEST_F(CreationDrawSoundTest, EffectsTakeWorldCoordinatesAndOldFormsAnswerNothing) {
  enemy->sprite.way = 1;
  // The enemy still faces right at x 100, so a box offset would land at 154; the effect has to
  // appear at exactly (10, 20).
  moss::AnyRef made = Action::Fire(*target, Action::FireKind::Effect, 5, {10, 20}, moss::Any());
  bool found = false;
  world.forEachTask(
      [&](ITask& task) {
        if (task.isParticle()) {
          auto& particle = static_cast<ITaskDrawable&>(task);
          EXPECT_EQ(particle.sprite.x, 10);
          EXPECT_EQ(particle.sprite.y, 20);
          found = true;
        }
      },
      enemy.get());
  // Without this check the test would pass when no particle was made, as the position checks sit
  // inside the callback.
  EXPECT_TRUE(found);
  EXPECT_TRUE(made.is_null());  // its script stored no instance
}

TEST_F(CreationDrawSoundTest, LoopAnimePingPongsAndIgnoresAScriptsZeros) {
  // Three cells from 10, held for two counts each, run forward and back without repeating the
  // ends: steps 0, 1, 2, 1, a cycle of 2 * (3 - 1) * 2 = 8 counts. At count 6 the step is 6 / 2 =
  // 3, which is cell 11 on the way back.
  const int expected[] = {10, 10, 11, 11, 12, 12, 11, 11};
  for (int count = 0; count < 8; ++count) {
    enemy->c_count = count;
    // The last -1 leaves the count to the task's own c_count, which the loop sets.
    Action::LoopAnime(*target, 3, 2, 10, -1);
    EXPECT_EQ(enemy->sprite.anime, expected[count]) << count;
  }
  // A marker that no call here would produce. One cell or a period of 0 makes the cycle length 0,
  // which must not be divided by, so these calls have to leave the cell alone, as must a negative
  // number of cells.
  enemy->sprite.anime = 77;
  Action::LoopAnime(*target, 1, 0, 0, -1);
  Action::LoopAnime(*target, 3, 0, 0, -1);
  Action::LoopAnime(*target, 1, 5, 0, -1);
  Action::LoopAnime(*target, INT_MIN, 1, 0, -1);
  EXPECT_EQ(enemy->sprite.anime, 77);
  // The first call only has to run without an overflow. In the second the cycle of 6 * INT_MAX
  // exceeds an int; c_count is still 7 from the loop, so 7 / INT_MAX = 0 selects cell 0.
  Action::LoopAnime(*target, INT_MAX, 1, INT_MAX, INT_MIN);
  Action::LoopAnime(*target, 4, INT_MAX, 0, -1);
  EXPECT_EQ(enemy->sprite.anime, 0);
}

TEST_F(CreationDrawSoundTest, LoopBlinkHidesTheFirstPeriodOfEveryTwo) {
  State().shell.frameTiming.blinkPeriod = 2;
  State().shell.frameTiming.drawInterval = 3;  // the frames drawn do not count
  // With a period of 2, counts 0 and 1 are hidden, 2 and 3 shown, and 4 starts the next hidden
  // period. Counting by the draw interval of 3 would break this pattern.
  const bool hidden[] = {true, true, false, false, true};
  for (int count = 0; count < 5; ++count) {
    enemy->c_count = count;
    Action::LoopBlink(*target, -1, -1, -1);
    EXPECT_EQ(enemy->sprite.notDraw, hidden[count] ? 1 : 0) << count;
  }
  // 5 is neither of the values the action writes, so it shows whether the flag was touched: a zero
  // period leaves it, while INT_MIN as the first argument still sets it.
  enemy->sprite.notDraw = 5;
  Action::LoopBlink(*target, -1, 0, -1);
  EXPECT_EQ(enemy->sprite.notDraw, 5);
  Action::LoopBlink(*target, INT_MIN, -1, -1);
  EXPECT_NE(enemy->sprite.notDraw, 5);
}

TEST_F(CreationDrawSoundTest, DrawLayerOptionsAndListIndexes) {
  int picture = 42;
  // Index 0 holds a picture and index 1 a null handle. With 2 past the end and -1 before the
  // start, just one of the four draws below may reach the kit.
  target->imageList = {&picture, nullptr};
  moss::AnyRef flags = moss::make_map();
  moss::as_map(flags)->insert(moss::make_interned("trans"), moss::Any(false));
  kit.clearCalls();
  Action::DrawLayer(*target, {10.7, 20.2}, 0, {0, 0, 32, 32}, flags, false);
  Action::DrawLayer(*target, {10.7, 20.2}, 1, {0, 0, 32, 32}, flags, false);
  Action::DrawLayer(*target, {10.7, 20.2}, 2, {0, 0, 32, 32}, flags, false);
  Action::DrawLayer(*target, {10.7, 20.2}, -1, {0, 0, 32, 32}, flags, false);
  auto draws = kit.callsStartingWith({"KitDrawImagePart"});
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_NE(draws[0].find("42"), std::string::npos);
  EXPECT_NE(draws[0].find(", 1"), std::string::npos) << draws[0];

  // An index outside the list clears the picture to null; it does not keep the previous one.
  Action::SetImages(*target, 5, -1);
  EXPECT_EQ(enemy->sprite.picture, nullptr);
  Action::SetImages(*target, 0, -1);
  EXPECT_EQ(enemy->sprite.picture, &picture);
}

TEST_F(CreationDrawSoundTest, PolygonBlendRuleLeavesTheModeAt9999AndResetsAfter) {
  int picture = 7;
  target->imageList = {&picture};
  Action::PolygonArguments arguments;
  arguments.alphaMode = 9999;
  kit.clearCalls();
  Action::DrawPolygonIndexed(*target, arguments);
  auto blends = kit.callsStartingWith({"KitSetBlendMode("});
  // At 9999 no mode is set before the polygon, so the single call seen is the reset. With mode 2
  // there are two calls, the first setting the mode.
  ASSERT_EQ(blends.size(), 1u);
  EXPECT_EQ(blends[0], "KitSetBlendMode(0, 255)");

  arguments.alphaMode = 2;
  arguments.alpha = 4.0f;  // clamped to 255
  kit.clearCalls();
  Action::DrawPolygonIndexed(*target, arguments);
  blends = kit.callsStartingWith({"KitSetBlendMode("});
  ASSERT_EQ(blends.size(), 2u);
  EXPECT_EQ(blends[0], "KitSetBlendMode(2, 255)");
}

TEST_F(CreationDrawSoundTest, ModelNamesJoinTheFolderWithoutASeparatorAndPassThePathChecker) {
  kit.clearCalls();
  Action::LoadModel("/ship.x");
  Action::LoadModel("ship.x");
  EXPECT_EQ(Action::LoadModel("/../../etc/passwd"), -1);
  // The explicit length 4 carries the zero byte and the b into the name; a plain literal would end
  // at "/a" and not test the refusal.
  EXPECT_EQ(Action::LoadModel(std::string_view("/a\0b", 4)), -1);
  auto loads = kit.callsStartingWith({"KitLoadModel("});
  // Two loads for four names: the refused ones return -1 without calling the kit's loader.
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_NE(loads[0].find("data/model/ship.x"), std::string::npos);
  EXPECT_NE(loads[1].find("data/modelship.x"), std::string::npos);
}

TEST_F(CreationDrawSoundTest, SoundIndexesOutsideTheListPlayNothing) {
  int sound = 9;
  target->soundList = {&sound};
  kit.clearCalls();
  // Index 99 is past the end and -1 before the start. The voice list is empty, so even index 0 is
  // outside it.
  Action::PlaySe(*target, 99);
  Action::PlaySe(*target, -1);
  EXPECT_FALSE(Action::IsPlaySe(*target, 99));
  Action::PlayVoice(*target, 3);
  Action::EndCruelVoice(*target, 0);
  EXPECT_EQ(kit.callsStartingWith({"KitPlaySound"}).size(), 0u);
  // The counterpart to the silent calls: a valid index does play, so the zero count above is not
  // due to a dead sound path.
  Action::PlaySe(*target, 0);
  EXPECT_EQ(kit.callsStartingWith({"KitPlaySound"}).size(), 1u);
}

}  // namespace
}  // namespace YMB
