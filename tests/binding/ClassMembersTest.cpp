// The members of the script-object classes as their binders define them:
// the fifteen callbacks first in slot order, then the natives (counted per
// class), the enemy's own properties in their order, and a walk over every
// member of every class: one argument too many is refused and leaves the
// task where it was; on an object that has no task every member without
// parameters answers without an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "BindingWorldFixture.h"
#include "binding/properties/KindTables.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/MemberTable.h"

namespace YMB {
namespace {

constexpr int kCallbackNatives = 2 * kCallbackSlotCount;

class ClassMembersTest : public Testing::BindingWorldFixture {
 protected:
  // The class's own members in definition order, after its binders ran.
  static std::vector<std::string> memberNames(moss::Class* klass) {
    klass->bind_all();
    std::vector<std::pair<int, std::string>> found;
    if (const moss::MemberTable* table = klass->member_table())
      table->for_each([&](const moss::MemberTable::Node& node) { found.emplace_back(node.index, text(node.primary)); });
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& [index, name] : found) names.push_back(std::move(name));
    return names;
  }

  struct Kind {
    const char* name;
    moss::Class* klass;
  };
  // Every property of the kind written with a value of its own, then read
  // back by the property syntax (answered straight into the register) and by
  // a call of the getter: the same answer, and a plain field answers what
  // was written.
  template <class Object>
  void expectPropertyReadsAnswerAsCalls(const moss::AnyRef& object, const char* kind) {
    using Storage = typename Binding::PropertyRow<Object>::Storage;
    int number = 0;
    for (const Binding::PropertyRow<Object>& row : Binding::KindProperties<Object>()) {
      ++number;
      const std::string name = row.name;
      std::string value;
      switch (row.type) {
        case Binding::PropertyType::Int: value = std::to_string(number + 1); break;
        case Binding::PropertyType::Float: value = std::to_string(number) + ".5"; break;
        case Binding::PropertyType::Bool: value = "true"; break;
        case Binding::PropertyType::String: value = "\"name" + std::to_string(number) + "\""; break;
        case Binding::PropertyType::Vector2: value = "lib::Vector2(" + std::to_string(number) + ", 3)"; break;
      }
      // The vertical-section flag is also the game's own copy: left alone.
      if (name != "c_scroll_y") callWith(object, "return |me| me.set_" + name + "(" + value + ")");
      EXPECT_EQ(errorKey(), "") << kind << "::set_" << name;
      const std::string read = text(callWith(object, "return |me| me." + name));
      EXPECT_EQ(errorKey(), "") << kind << "::" << name;
      const std::string called = text(callWith(object, "return |me| me." + name + "()"));
      EXPECT_EQ(read, called) << kind << "::" << name;
      if (row.storage != Storage::Computed) {
        EXPECT_EQ(read, value) << kind << "::" << name;
      }
    }
  }

  static std::vector<Kind> kinds() {
    ScriptObjects::RegisterObjectClasses();
    return {{"particle", moss::class_of_type<ParticleObject>()},
            {"enemy shot", moss::class_of_type<EnemyShotObject>()},
            {"enemy", moss::class_of_type<EnemyObject>()},
            {"background object", moss::class_of_type<BgObject>()},
            {"player shot", moss::class_of_type<PlayerShotObject>()}};
  }
};

TEST_F(ClassMembersTest, CallbacksComeFirstInSlotOrder) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    const std::vector<std::string> names = memberNames(kind.klass);
    ASSERT_GT(names.size(), static_cast<std::size_t>(kCallbackNatives));
    for (int slot = 0; slot < kCallbackSlotCount; ++slot) {
      const std::string callback = ScriptObjects::CallbackName(static_cast<CallbackSlot>(slot));
      EXPECT_EQ(names[2 * slot], callback);
      EXPECT_EQ(names[2 * slot + 1], "set_" + callback);
    }
  }
}

TEST_F(ClassMembersTest, EachClassCountsItsNatives) {
  // Every kind carries every action name; the enemy adds its own 104 and the
  // shots the shot group's 40.
  const std::pair<const char*, std::size_t> expected[] = {
      {"EnemyObjectType", 396}, {"EnemyShotObjectType", 332}, {"PlayerShotObjectType", 332}};
  for (const Kind& kind : kinds()) {
    const std::string name = text(kind.klass->name());
    for (const auto& [klass, count] : expected)
      if (name == klass) {
        EXPECT_EQ(memberNames(kind.klass).size() - kCallbackNatives, count) << name;
      }
  }
  // The shot group is on both shot classes and on no other.
  for (const Kind& kind : kinds()) {
    const std::vector<std::string> names = memberNames(kind.klass);
    const bool shot = kind.klass == moss::class_of_type<EnemyShotObject>() ||
                      kind.klass == moss::class_of_type<PlayerShotObject>();
    for (const char* member : {"c_stopedWay", "set_c_stopedWay", "c_WallStopF", "c_buf_count", "c_radius"})
      EXPECT_EQ(std::find(names.begin(), names.end(), member) != names.end(), shot) << kind.name << " " << member;
  }
}

TEST_F(ClassMembersTest, PropertyReadsAnswerAsTheirCalls) {
  ParticleScript& particle = addParticle("return 0");
  BgScript& bg = addBg("return 0");
  EnemyScript& enemy = addEnemy("return 0");
  auto* shot = static_cast<EnemyShotScript*>(
      world->createEnemyShotScript(kProbeKind, {40, 50}, Facing::Left, {}, moss::null_value()));
  ASSERT_NE(shot, nullptr);
  PlayerShotScript& playerShot = addPlayerShot("return 0");
  expectPropertyReadsAnswerAsCalls<ParticleObject>(particle.implementation().scriptObject(), "particle");
  expectPropertyReadsAnswerAsCalls<BgObject>(bg.implementation().scriptObject(), "background object");
  expectPropertyReadsAnswerAsCalls<EnemyObject>(enemy.implementation().scriptObject(), "enemy");
  expectPropertyReadsAnswerAsCalls<EnemyShotObject>(shot->implementation().scriptObject(), "enemy shot");
  expectPropertyReadsAnswerAsCalls<PlayerShotObject>(playerShot.implementation().scriptObject(), "player shot");
  // An object without a task: both ways give the neutral value.
  moss::AnyRef unbound = Script::CallValue(moss::AnyRef(moss::Any(moss::class_of_type<EnemyObject>())));
  EXPECT_EQ(text(callWith(unbound, "return |me| [me.c_x, me.c_alpha, me.c_NotDrawF, me.c_position, me.c_life]")),
            text(callWith(unbound, "return |me| [me.c_x(), me.c_alpha(), me.c_NotDrawF(), me.c_position(), "
                                   "me.c_life()]")));
  EXPECT_EQ(errorKey(), "");
}

TEST_F(ClassMembersTest, TheEnemysOwnPropertiesInTheirOrder) {
  const char* fields[] = {
      "blink",        "bossF",         "count2",        "cruel",           "cruelF",        "c_life",
      "damage_count", "damage_x",      "damage_y",      "damF",            "darkF",         "DownHitF",
      "EffectF",      "explosion",     "ground",        "half_shift",      "hit2_d",        "hit2_l",
      "hit2_r",       "hit2_u",        "id",            "init_scroll_x",   "init_scroll_y", "item_per",
      "JumpEndVX",    "LadderF",       "LadderWallF",   "MoveWallF",       "MoveWallKillF", "MoveWallDamage",
      "MoveWallOutSideF", "MoveWallPlayerF", "MoveWallThroughF", "MoveWallTargetF", "MoveWallWaterF",
      "MoveWallOilF", "SyncQuakeF",    "next_end",      "NoLifeActive",    "NotAttackF",    "NotBlinkF",
      "NotInertiaF",  "NotMoveOutSideF", "no_voice",    "revcnt",          "revival",       "roomF",
      "ScrollManageF", "sieldF",       "win",           "lose",            "num_arg"};
  std::vector<std::string> expected;
  for (const char* field : fields) {
    expected.push_back(std::string("set_c_") + field);
    expected.push_back(std::string("c_") + field);
  }
  ASSERT_EQ(expected.size(), 104u);
  const std::vector<std::string> names = memberNames(moss::class_of_type<EnemyObject>());
  const auto first = std::find(names.begin(), names.end(), expected.front());
  ASSERT_NE(first, names.end());
  ASSERT_GE(names.end() - first, 104);
  EXPECT_EQ(std::vector<std::string>(first, first + 104), expected);
  // No other class has them.
  for (const Kind& kind : kinds()) {
    if (kind.klass == moss::class_of_type<EnemyObject>()) continue;
    const std::vector<std::string> others = memberNames(kind.klass);
    EXPECT_EQ(std::find(others.begin(), others.end(), "c_bossF"), others.end()) << kind.name;
  }
}

// Every member of every class, on a bound object: thirteen arguments are
// more than any member takes, so each raises the count error and runs nothing.
TEST_F(ClassMembersTest, EveryMemberRefusesAnExtraArgumentAndLeavesTheTask) {
  ParticleScript& particle = addParticle("return 0", "", "", 40, 50);
  BgScript& bg = addBg("return 0", "", "", 40, 50);
  EnemyScript& enemy = addEnemy("return 0", "", "", 40, 50);
  PlayerShotScript& playerShot = addPlayerShot("return 0", "", "", 40, 50);
  auto* shot = static_cast<EnemyShotScript*>(
      world->createEnemyShotScript(kProbeKind, {40, 50}, Facing::Left, {}, moss::null_value()));
  ASSERT_NE(shot, nullptr);
  struct Bound {
    moss::AnyRef object;
    ITaskDrawable* task;
  };
  const Bound bound[] = {{particle.implementation().scriptObject(), &particle},
                         {bg.implementation().scriptObject(), &bg},
                         {enemy.implementation().scriptObject(), &enemy},
                         {shot->implementation().scriptObject(), shot},
                         {playerShot.implementation().scriptObject(), &playerShot}};
  for (const Bound& b : bound) {
    const std::vector<std::string> names = memberNames(b.object.class_of());
    for (const std::string& name : names) {
      callWith(b.object, "return |me| me." + name + "(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
      const std::string key = errorKey();
      EXPECT_TRUE(key == "MRE1006" || key == "MRE1007") << text(b.object.class_of()->name()) << "::" << name
                                                        << ": " << key;
    }
    EXPECT_EQ(b.task->sprite.x, 40);
    EXPECT_EQ(b.task->sprite.y, 50);
    EXPECT_FALSE(b.task->isDead());
  }
}

// Every member of every class given, at every position it takes, a value of
// a class no typed parameter declares (a Vector3): the first typed position
// raises MRE1001 and nothing runs. Only the members whose parameters are all
// untyped take it, and they leave the task where it was.
TEST_F(ClassMembersTest, EveryTypedPositionRefusesAWrongClass) {
  ParticleScript& particle = addParticle("return 0", "", "", 40, 50);
  EnemyScript& enemy = addEnemy("return 0", "", "", 40, 50);
  PlayerShotScript& playerShot = addPlayerShot("return 0", "", "", 40, 50);
  auto* shot = static_cast<EnemyShotScript*>(
      world->createEnemyShotScript(kProbeKind, {40, 50}, Facing::Left, {}, moss::null_value()));
  ASSERT_NE(shot, nullptr);
  struct Bound {
    moss::AnyRef object;
    ITaskDrawable* task;
  };
  const Bound bound[] = {{particle.implementation().scriptObject(), &particle},
                         {enemy.implementation().scriptObject(), &enemy},
                         {shot->implementation().scriptObject(), shot},
                         {playerShot.implementation().scriptObject(), &playerShot}};
  const std::vector<std::string> untyped = {"set_c_script_instance", "c_is_collision_task", "set_c_deffences",
                                            "set_c_guards"};
  for (const Bound& b : bound) {
    const std::string klass = text(b.object.class_of()->name());
    std::vector<std::string> accepted;
    for (const std::string& name : memberNames(b.object.class_of())) {
      std::string arguments = "lib::Vector3(1, 2, 3)";
      for (int count = 1; count <= 12; ++count, arguments += ", lib::Vector3(1, 2, 3)") {
        callWith(b.object, "return |me| me." + name + "(" + arguments + ")");
        const std::string key = errorKey();
        if (key == "MRE1006" || key == "MRE1007") continue;
        if (key.empty()) accepted.push_back(name);
        else EXPECT_EQ(key, "MRE1001") << klass << "::" << name << " with " << count;
        break;
      }
    }
    EXPECT_EQ(accepted, untyped) << klass;
    EXPECT_EQ(b.task->sprite.x, 40) << klass;
    EXPECT_EQ(b.task->sprite.y, 50) << klass;
    EXPECT_FALSE(b.task->isDead()) << klass;
  }
}

// An object made by its class has no task: members without parameters answer
// a neutral value and raise nothing.
TEST_F(ClassMembersTest, MembersOfAnUnboundObjectAnswerWithoutAnError) {
  for (const Kind& kind : kinds()) {
    moss::AnyRef unbound = Script::CallValue(moss::AnyRef(moss::Any(kind.klass)));
    ASSERT_TRUE(unbound.is_true()) << kind.name;
    for (const std::string& name : memberNames(kind.klass)) {
      if (name.rfind("set_", 0) == 0) continue;
      moss::AnyRef answer = callWith(unbound, "return |me| me." + name + "()");
      const std::string key = errorKey();
      // Natives with required parameters refuse the empty call; the others answer.
      if (key == "MRE1006") continue;
      EXPECT_EQ(key, "") << kind.name << "::" << name;
      const std::string shown = text(answer);
      if (name == "c_is_terminated") {
        EXPECT_EQ(shown, "true") << kind.name;  // no task: counted as ended
        continue;
      }
      EXPECT_TRUE(shown == "null" || shown == "undefined" || shown == "0" || shown == "0.0" || shown == "false" ||
                  shown == "" || shown == "[]" || shown.find("YMB::") == 0)
          << kind.name << "::" << name << " answered " << shown;
    }
  }
}

}  // namespace
}  // namespace YMB
