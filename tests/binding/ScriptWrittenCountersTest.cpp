// Counters a script may set to any int through its natives, which the game
// then steps or scales: at the ends of the range they wrap as the script's
// own ints do (the sanitizer build stops on the overflow they were before).
#include <gtest/gtest.h>

#include <climits>

#include "BindingWorldFixture.h"
#include "effect/ParticleTask.h"
#include "enemy/EnemyStatic.h"
#include "world/effects/StageEffects.h"

namespace YMB {
namespace {

class ScriptWrittenCountersTest : public Testing::BindingWorldFixture {
 protected:
  // A built-in enemy of the kind, set up by its first frame.
  EnemyStatic& builtIn(int kind) {
    ITask* made = world->createEnemy({.kind = kind, .at = {160, 160}, .facing = Facing::Left}, 22);
    EXPECT_NE(made, nullptr);
    auto& enemy = static_cast<EnemyStatic&>(*made);
    frame();
    return enemy;
  }
  // Runs `body` with the task's script object in `me`.
  void write(EnemyScript& task, const std::string& body) {
    callWith(task.implementation().scriptObject(), "return fun(me) { " + body + " }");
    EXPECT_EQ(errorKey(), "") << body;
  }
};

TEST_F(ScriptWrittenCountersTest, ABuiltInKindsCountersStepOnFromTheTopOfTheRange) {
  struct Case {
    const char* name;
    int kind;
    const char* body;  // what the script writes before the frame
    int (*read)(const EnemyStatic&);
    int want;
  };
  const Case cases[] = {
      // The blinking block counts every frame.
      {"c_count", 440, "me.c_count = 2147483647", [](const EnemyStatic& e) { return int(e.c_count); }, INT_MIN},
      // The background eye bobs by its second counter every frame.
      {"c_count2", 6000, "me.c_count2 = 2147483647", [](const EnemyStatic& e) { return int(e.fields.count2); },
       INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyStatic& enemy = builtIn(c.kind);
    write(enemy, c.body);
    frame();
    ASSERT_FALSE(enemy.isDead());
    EXPECT_EQ(c.read(enemy), c.want);
    enemy.kill(*world);
    world->container().sweep();
  }
}

TEST_F(ScriptWrittenCountersTest, TheSparkLevelsParameterWrapsAsAScriptsIntDoes) {
  EnemyScript& probe = addEnemy("return 0");
  write(probe, "me.c_sd_Spark = 2147483647");
  world->stageData().worldFrame = 0;  // a frame that throws all three sparks
  Stage::UpdateEffects(*world);
  std::vector<int> parameters;
  world->forEachTask(
      [&](ITask& task) {
        if (auto* spark = dynamic_cast<ParticleTask*>(&task); spark != nullptr && task.c_num == 102)
          parameters.push_back(spark->c_param);
      },
      nullptr);
  // 2147483647 * 100 + n, kept to 32 bits.
  EXPECT_EQ(parameters, (std::vector<int>{-99, -98, -97}));
}

}  // namespace
}  // namespace YMB
