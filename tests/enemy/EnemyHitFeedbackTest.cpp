// What a hit shows: the sprite draw of a boss hit in the world blinks through
// its invincibility and flashes the damage picture; a script enemy hit blinks
// its short blink, or shows its damage picture on the hidden phases.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "BossFightFixture.h"
#include "app/state/GameState.h"

namespace YMB {
namespace {

constexpr int kFlashPicture = 4242;

// The graph handle of each picture-cell draw of the last frame, in order.
std::vector<int> DrawnHandles(const RecordingKit& kit) {
  std::vector<int> handles;
  for (const std::string& call : kit.callsStartingWith({"KitDrawImagePart("})) {
    std::istringstream arguments(call.substr(call.find('(') + 1));
    std::string field;
    for (int i = 0; i < 7 && std::getline(arguments, field, ','); ++i) {
    }
    handles.push_back(std::stoi(field));
  }
  return handles;
}

bool Has(const std::vector<int>& handles, int handle) {
  return std::find(handles.begin(), handles.end(), handle) != handles.end();
}

class EnemyHitFeedbackTest : public Testing::BossFightFixture {
 protected:
  void SetUp() override {
    BossFightFixture::SetUp();
    State().graphics.damageEffect = kFlashPicture;
    State().shell.frameSkipFlag = 0;
  }

  // One frame; the picture handles its draw pass used.
  std::vector<int> drawnFrame() {
    kit.clearCalls();
    frame();
    return DrawnHandles(kit);
  }

  const int bossPicture = 901;
  const int plainPicture = 902;
  const int damagePicture = 903;
};

TEST_F(EnemyHitFeedbackTest, AHitBossBlinksThroughItsInvincibilityAndFlashes) {
  EnemyStatic& boss = addBoss(10800, 400, kFloorY - 96 + 64);
  frame();  // the room settles
  boss.c_status = 301;
  boss.c_count = 0;
  boss.c_org = 1000;  // it idles in its hub
  boss.c_flyF = false;
  State().enemy.bossBattleStep = 50;
  boss.sprite.picture = &bossPicture;
  for (int i = 0; i < 20 && boss.c_jump; ++i) frame();
  ASSERT_TRUE(Has(drawnFrame(), bossPicture));
  ASSERT_TRUE(boss.fields.damF);

  hit(boss, 2);
  int hiddenFrames = 0;
  int flashes = 0;
  for (int i = 0; i < 70; ++i) {
    const std::vector<int> drawn = drawnFrame();
    const int count = boss.fields.damageCount;
    SCOPED_TRACE(count);
    if (i == 0) {
      ASSERT_EQ(count, 1) << "the hit starts the invincibility";
    }
    const bool hidden = count % 6 >= 3;
    EXPECT_EQ(Has(drawn, bossPicture), !hidden);
    const bool flash = count > 0 && count <= 59 && count % 6 > 4;
    EXPECT_EQ(Has(drawn, kFlashPicture), flash);
    hiddenFrames += hidden ? 1 : 0;
    flashes += Has(drawn, kFlashPicture) ? 1 : 0;
  }
  EXPECT_EQ(hiddenFrames, 30);
  EXPECT_EQ(flashes, 10);
  EXPECT_EQ(boss.fields.damageCount, 0);
}

TEST_F(EnemyHitFeedbackTest, AHitScriptEnemyBlinksOrShowsItsDamagePicture) {
  EnemyScript& enemy = addEnemy("return 0", "",
                                "me.set_c_sizes(32, 32); me.set_c_collisions(0, 0, 32, 32); me.c_flyF = true; "
                                "me.c_life = 20",
                                300, 300);
  // What a script's picture header gives it: a picture, drawn.
  enemy.sprite.picture = &plainPicture;
  enemy.sprite.notDraw = 0;
  frame();
  ASSERT_TRUE(Has(drawnFrame(), plainPicture));

  // The short blink: hidden on every third count of c_blink.
  hit(enemy, 1);
  std::vector<bool> shown;
  for (int i = 0; i < 6; ++i) shown.push_back(Has(drawnFrame(), plainPicture));
  // The hit frame draws c_blink 5, then 4, 3, 2, 1, 0.
  EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false, true, true}));

  // With a damage picture (set_c_images(n, damage) sets it with c_NotBlinkF),
  // the hidden phase shows that picture instead of nothing.
  enemy.fields.damagePicture = &damagePicture;
  enemy.fields.notBlinkF = true;
  hit(enemy, 1);
  std::vector<int> pictures;
  for (int i = 0; i < 6; ++i) {
    const std::vector<int> drawn = drawnFrame();
    pictures.push_back(Has(drawn, damagePicture) ? damagePicture : Has(drawn, plainPicture) ? plainPicture : 0);
  }
  EXPECT_EQ(pictures, (std::vector<int>{damagePicture, plainPicture, plainPicture, damagePicture, plainPicture,
                                        plainPicture}));
  EXPECT_EQ(enemy.c_life, 18);
}

}  // namespace
}  // namespace YMB
