// The members of the script-object classes as their binders define them:
// the fifteen callbacks first in slot order, then the natives (counted per
// class), the enemy's own properties in their order, the background object's
// natives in theirs with their parameters, and a walk over every
// member of every class: one argument too many is refused and leaves the
// task where it was; on an object that has no task every member without
// parameters answers without an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "BindingWorldFixture.h"
#include "binding/properties/KindTables.h"
#include "binding/values/ValueClasses.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/MemberTable.h"
#include "script/runtime/objects/NativeMethod.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/String.h"

namespace YMB {
namespace {

// Checks what scripts can see of the five object classes in two ways: by reading the member tables
// and by running snippets against live or taskless objects. memberNames supplies the names in
// definition order, and the fixture's callWith and errorKey make the calls and tell which error
// came back. A later call overwrites the stored error, so errorKey has to be read before the next
// callWith. A callback takes two natives, its getter and its setter, hence the factor 2;
// properties and actions start at this offset.
constexpr int kCallbackNatives = 2 * kCallbackSlotCount;

class ClassMembersTest : public Testing::BindingWorldFixture {
 protected:
  // The class's own members in definition order, after its binders ran.
  static std::vector<std::string> memberNames(moss::Class* klass) {
    // Has to come before the table is read, or members that the binders have yet to define would
    // be missing from the list.
    klass->bind_all();
    // Nothing is assumed about the order in which the table is walked: each name is kept with its
    // index, and sorting the pairs brings back the definition order.
    std::vector<std::pair<int, std::string>> found;
    // A class without a member table gives an empty list, which the size checks of the callers
    // then report.
    if (const moss::MemberTable* table = klass->member_table())
      table->for_each([&](const moss::MemberTable::Node& node) { found.emplace_back(node.index, text(node.primary)); });
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& [index, name] : found) names.push_back(std::move(name));
    return names;
  }

  // A script class with the plain name that failure messages use for it.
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
    // Numbers the rows so that neighbouring numeric properties get different values: row 3 writes
    // 4 to an int or 3.5 to a float. A setter that stored into another row's field would show up
    // in the read.
    int number = 0;
    for (const Binding::PropertyRow<Object>& row : Binding::KindProperties<Object>()) {
      ++number;
      const std::string name = row.name;
      std::string value;
      switch (row.type) {
        // Starts at 2, so a field still holding a default of 0 or 1 cannot pass for one that was
        // written.
        case Binding::PropertyType::Int: value = std::to_string(number + 1); break;
        // Halves are exact in binary, so the value loses nothing when stored as a float and can
        // print back as it was written.
        case Binding::PropertyType::Float: value = std::to_string(number) + ".5"; break;
        case Binding::PropertyType::Bool: value = "true"; break;
        case Binding::PropertyType::String: value = "\"name" + std::to_string(number) + "\""; break;
        case Binding::PropertyType::Vector2: value = "lib::Vector2(" + std::to_string(number) + ", 3)"; break;
      }
      // The vertical-section flag is also the game's own copy: left alone.
      if (name != "c_scroll_y") callWith(object, "return |me| me.set_" + name + "(" + value + ")");
      // For c_scroll_y nothing was called, and this sees the outcome of the call before it.
      EXPECT_EQ(errorKey(), "") << kind << "::set_" << name;
      const std::string read = text(callWith(object, "return |me| me." + name));
      EXPECT_EQ(errorKey(), "") << kind << "::" << name;
      const std::string called = text(callWith(object, "return |me| me." + name + "()"));
      EXPECT_EQ(read, called) << kind << "::" << name;
      // A computed property derives its answer, so the written value need not come back. For those
      // rows only the agreement of the two ways of reading is checked.
      if (row.storage != Storage::Computed) {
        EXPECT_EQ(read, value) << kind << "::" << name;
      }
    }
  }

  static std::vector<Kind> kinds() {
    // Tests call this function more than once, some of them inside a loop over its own result, so
    // registering again has to leave the classes as they are.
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
    // The loop below reads up to names[kCallbackNatives - 1], so a list that is too short must
    // stop the test here.
    ASSERT_GT(names.size(), static_cast<std::size_t>(kCallbackNatives));
    for (int slot = 0; slot < kCallbackSlotCount; ++slot) {
      const std::string callback = ScriptObjects::CallbackName(static_cast<CallbackSlot>(slot));
      // Slot 0 has its getter at 0 and its setter at 1, slot 3 at 6 and 7. The natives after the
      // callbacks are counted from the end of this block, so a callback more or less moves them
      // all.
      EXPECT_EQ(names[2 * slot], callback);
      EXPECT_EQ(names[2 * slot + 1], "set_" + callback);
    }
  }
}

TEST_F(ClassMembersTest, EachClassCountsItsNatives) {
  // Every kind carries every action name; the enemy adds its own 104 and the
  // shots the shot group's 40.
  const std::pair<const char*, std::size_t> expected[] = {
      {"EnemyObjectType", 397}, {"EnemyShotObjectType", 333}, {"PlayerShotObjectType", 333}, {"BgObjectType", 249}};
  // The table agrees with itself: the enemy without its own group has 397 - 104 = 293 natives, and
  // the shots without theirs have 333 - 40 = 293 as well. A new native shared by all kinds raises
  // every number in the table by one.
  for (const Kind& kind : kinds()) {
    const std::string name = text(kind.klass->name());
    // The class is looked up by its script name; one without a row in the table is passed over.
    for (const auto& [klass, count] : expected)
      if (name == klass) {
        // The callbacks are taken off first, so the table holds only properties and actions.
        EXPECT_EQ(memberNames(kind.klass).size() - kCallbackNatives, count) << name;
      }
  }
  // The shot group is on both shot classes and on no other.
  for (const Kind& kind : kinds()) {
    const std::vector<std::string> names = memberNames(kind.klass);
    const bool shot = kind.klass == moss::class_of_type<EnemyShotObject>() ||
                      kind.klass == moss::class_of_type<PlayerShotObject>();
    // Presence is compared with the flag, so one check covers both sides: the member must exist on
    // the two shot classes and must be absent from the other three.
    for (const char* member : {"c_stopedWay", "set_c_stopedWay", "c_WallStopF", "c_buf_count", "c_radius"})
      EXPECT_EQ(std::find(names.begin(), names.end(), member) != names.end(), shot) << kind.name << " " << member;
  }
}

TEST_F(ClassMembersTest, PropertyReadsAnswerAsTheirCalls) {
  // The properties are written for real here, so each kind needs a live task behind its object.
  // The snippet returns at once and leaves the fields alone.
  ParticleScript& particle = addParticle("return 0");
  BgScript& bg = addBg("return 0");
  EnemyScript& enemy = addEnemy("return 0");
  // The fixture has no helper for enemy shots, so this one is made straight from the world and no
  // probe script is written for it. The checks need only the task and its script object.
  auto* shot = static_cast<EnemyShotScript*>(
      world->createEnemyShotScript(kProbeKind, {40, 50}, Facing::Left, {}, moss::null_value()));
  // The pointer is dereferenced below, so a failed creation has to end the test at this point.
  ASSERT_NE(shot, nullptr);
  PlayerShotScript& playerShot = addPlayerShot("return 0");
  // The template argument selects the property table that is walked, so it has to name the class
  // of the object passed with it.
  expectPropertyReadsAnswerAsCalls<ParticleObject>(particle.implementation().scriptObject(), "particle");
  expectPropertyReadsAnswerAsCalls<BgObject>(bg.implementation().scriptObject(), "background object");
  expectPropertyReadsAnswerAsCalls<EnemyObject>(enemy.implementation().scriptObject(), "enemy");
  expectPropertyReadsAnswerAsCalls<EnemyShotObject>(shot->implementation().scriptObject(), "enemy shot");
  expectPropertyReadsAnswerAsCalls<PlayerShotObject>(playerShot.implementation().scriptObject(), "player shot");
  // An object without a task: both ways give the neutral value.
  moss::AnyRef unbound = Script::CallValueTold(moss::AnyRef(moss::Any(moss::class_of_type<EnemyObject>()))).value;
  // The five answers are gathered in a list, so a single text comparison covers them all; one
  // answer that differs between the two ways of reading changes the text.
  EXPECT_EQ(text(callWith(unbound, "return |me| [me.c_x, me.c_alpha, me.c_NotDrawF, me.c_position, me.c_life]")),
            text(callWith(unbound, "return |me| [me.c_x(), me.c_alpha(), me.c_NotDrawF(), me.c_position(), "
                                   "me.c_life()]")));
  EXPECT_EQ(errorKey(), "");
}

// How a native's parameters read: each its name ("-" for one taken only by
// position), then " = " and its default when it has one.
std::string ParametersOf(const moss::Any& member) {
  // No expected entry holds this text, so a member of another sort fails the comparison and the
  // message says why.
  if (member.tag() != moss::TAG_NATIVE_METHOD) return "not a native";
  const auto* method = static_cast<const moss::NativeMethod*>(member.object());
  std::string shown;
  // Parameters are numbered from 1, so the loop includes param_count itself. A native without
  // parameters skips it and gives an empty text.
  for (int i = 1; i <= method->param_count(); ++i) {
    const moss::NativeParam* param = method->parameter(i);
    if (i > 1) shown += ", ";
    shown += param->name.is_string() ? std::string(moss::string_view_of(param->name)) : "-";
    const moss::Any& value = param->default_value;
    // An undefined default marks a required parameter, which shows its name or dash alone: two
    // required ones taken by position read as "-, -". A default of 0 or false is a real default
    // and is printed.
    if (value.is_undefined()) continue;
    shown += " = ";
    // Ints and floats are kept apart because both occur as defaults: set_c_position_int has y = 0,
    // while c_push_player_y has y = 0.0. A default that changes its type therefore changes the
    // text.
    if (value.is_int()) {
      shown += std::to_string(value.as_int());
    } else if (value.is_float()) {
      char number[32];
      // One decimal is enough for the float defaults in the table, 0.0 and 1.0. A finer default
      // would be rounded here and need more digits to be told apart.
      std::snprintf(number, sizeof number, "%.1f", value.as_float());
      shown += number;
    } else if (value.tag() == moss::TAG_TRUE || value.tag() == moss::TAG_FALSE) {
      shown += value.is_true() ? "true" : "false";
    } else if (const moss::Map* map = moss::as_map(value)) {
      // Only emptiness is shown, since the expected defaults are empty maps; the contents of a
      // filled one would not appear in the text.
      shown += map->size() == 0 ? "empty map" : "a filled map";
    } else if (const Square* square = ScriptValues::AsSquare(value)) {
      shown += *square == Square{} ? "four zeros" : "a square";
    } else {
      // Catches a default of a type not handled above, so that it fails the comparison instead of
      // passing for a parameter without a default.
      shown += "something else";
    }
  }
  return shown;
}

// Position in the table is part of the check: entry i must be member kCallbackNatives + i. A
// native that is added or moved in a binder has to be added or moved at the same place here.
TEST_F(ClassMembersTest, TheBackgroundObjectsNativesInTheirOrderWithTheirParameters) {
  struct Native {
    const char* name;
    const char* parameters;
  };
  // An empty text means no parameters, as for a getter, and "-" a single required value, as for
  // its setter. Not every property comes as a pair: set_c_script_instance has no getter, c_parent
  // no setter.
  const Native expected[] = {
      {"c_priority", ""},
      {"set_c_priority", "-"},
      {"c_status", ""},
      {"set_c_status", "-"},
      {"c_num", ""},
      {"set_c_num", "-"},
      {"c_count", ""},
      {"set_c_count", "-"},
      {"c_layer", ""},
      {"set_c_layer", "-"},
      {"c_x", ""},
      {"set_c_x", "-"},
      {"c_y", ""},
      {"set_c_y", "-"},
      {"c_size_x", ""},
      {"set_c_size_x", "-"},
      {"c_size_y", ""},
      {"set_c_size_y", "-"},
      {"c_shift_x", ""},
      {"set_c_shift_x", "-"},
      {"c_shift_y", ""},
      {"set_c_shift_y", "-"},
      {"c_shift_ox", ""},
      {"set_c_shift_ox", "-"},
      {"c_shift_oy", ""},
      {"set_c_shift_oy", "-"},
      {"c_org_x", ""},
      {"set_c_org_x", "-"},
      {"c_org_y", ""},
      {"set_c_org_y", "-"},
      {"c_anime", ""},
      {"set_c_anime", "-"},
      {"c_graphic", ""},
      {"set_c_graphic", "-"},
      {"c_NotDrawF", ""},
      {"set_c_NotDrawF", "-"},
      {"c_overlapF", ""},
      {"set_c_overlapF", "-"},
      {"c_move_x", ""},
      {"set_c_move_x", "-"},
      {"c_move_y", ""},
      {"set_c_move_y", "-"},
      {"c_way", ""},
      {"set_c_way", "-"},
      {"c_vx", ""},
      {"set_c_vx", "-"},
      {"c_vy", ""},
      {"set_c_vy", "-"},
      {"c_flyF", ""},
      {"set_c_flyF", "-"},
      {"c_NotMoveF", ""},
      {"set_c_NotMoveF", "-"},
      {"c_turn_status", ""},
      {"set_c_turn_status", "-"},
      {"c_ScrollDrawF", ""},
      {"set_c_ScrollDrawF", "-"},
      {"c_angle", ""},
      {"set_c_angle", "-"},
      {"c_alpha", ""},
      {"set_c_alpha", "-"},
      {"c_blend", ""},
      {"set_c_blend", "-"},
      {"c_Draw3D", ""},
      {"set_c_Draw3D", "-"},
      {"c_NotDrawWayF", ""},
      {"set_c_NotDrawWayF", "-"},
      {"c_draw_angle", ""},
      {"set_c_draw_angle", "-"},
      {"c_z_left", ""},
      {"set_c_z_left", "-"},
      {"c_z_right", ""},
      {"set_c_z_right", "-"},
      {"c_blightF", ""},
      {"set_c_blightF", "-"},
      {"c_r", ""},
      {"set_c_r", "-"},
      {"c_g", ""},
      {"set_c_g", "-"},
      {"c_b", ""},
      {"set_c_b", "-"},
      {"c_graphic_x", ""},
      {"set_c_graphic_x", "-"},
      {"c_graphic_y", ""},
      {"set_c_graphic_y", "-"},
      {"set_c_script_instance", "-"},
      {"c_parent", ""},
      {"c_is_parent_frozen", ""},
      {"c_is_terminated", ""},
      {"c_terminate", ""},
      {"c_is_collision_pc", "left = 0, top = 0, right = 0, bottom = 0"},
      {"c_is_collision", "-"},
      {"c_is_collision_task", "-"},
      {"c_is_out_of_screen", ""},
      {"c_is_top_out_of_screen", ""},
      {"c_is_bottom_out_of_screen", ""},
      {"c_is_left_out_of_screen", ""},
      {"c_is_right_out_of_screen", ""},
      {"c_is_collision_inner_screen", ""},
      {"c_hit_left_relative", ""},
      {"c_hit_right_relative", ""},
      {"c_hit_top_relative", ""},
      {"c_hit_bottom_relative", ""},
      {"c_is_collision_to_bomb_explosion", ""},
      {"c_turn_pc", ""},
      {"c_stop", ""},
      {"set_c_position", "-"},
      {"set_c_position_int", "x = 0, y = 0"},
      {"set_c_position_x", "-"},
      {"set_c_position_y", "-"},
      {"set_c_position_x_int", "-"},
      {"set_c_position_y_int", "-"},
      {"set_c_position_screen", "-"},
      {"set_c_position_int_screen", "x = 0, y = 0"},
      {"set_c_position_screen_x", "-"},
      {"set_c_position_screen_y", "-"},
      {"set_c_position_screen_x_int", "-"},
      {"set_c_position_screen_y_int", "-"},
      {"c_vector_to_pc", ""},
      {"c_vector_to_point", "-"},
      {"c_position", ""},
      {"c_center_hit", ""},
      {"c_center", ""},
      {"c_size", ""},
      {"c_square", ""},
      {"c_collision", ""},
      {"c_collision_position", ""},
      {"c_vector", ""},
      {"set_c_vector", "-"},
      {"set_c_sizes", "x = 0, y = 0"},
      {"set_c_org_sizes", "x = 0, y = 0"},
      {"c_front_vx", ""},
      {"set_c_front_vx", "-"},
      {"set_c_move_properties", "wall = false, fly = true"},
      {"set_c_collisions", "left = 0, top = 0, right = 0, bottom = 0"},
      {"set_c_movewall", "movewall = false, through = false, player = false"},
      {"c_push_player", "-"},
      {"c_push_player_y", "y = 0.0, x = 0.0"},
      {"c_stage_count", ""},
      {"c_load_image", "-"},
      {"set_c_images", "number = 0, damage_number = -1"},
      {"set_c_graphic_pos", "x = 0, y = 0"},
      {"c_loop_anime", "max = 0, speed = 0, plus = 0, counter = -1"},
      {"c_loop_blink", "counter = -1, max = -1, border = -1"},
      {"set_c_draw_flat", ""},
      {"set_c_draw_rotate", ""},
      {"set_c_draw_stretch", ""},
      {"set_c_draw_stretch_rotate", ""},
      {"set_c_draw_polygon", ""},
      {"set_c_blend_alpha_none", ""},
      {"set_c_blend_alpha_normal", ""},
      {"set_c_blend_alpha_add", ""},
      {"set_c_blend_alpha_delete", ""},
      {"set_c_blend_alpha_mul", ""},
      {"set_c_blend_alpha_reverse", ""},
      {"set_c_blend_alpha_delete_add", ""},
      {"c_draw_impl", ""},
      {"c_draw_layer", "pos = 0, image_num = 0, rect = 0, flags = empty map"},
      {"c_draw_tile_layer", "pos = 0, image_num = 0, rect = 0, flags = empty map"},
      {"c_draw_billboard3d", "x = 0, y = 0, z = 0, r_x = 0, r_y = 0, r_z = 0, image_num = 0, size_x = 0, angle = 0, flags = empty map"},
      {"c_draw_polygon_indexed", "pos = 0, norm = 0, rot = 0, image_num = 0, size = 0, texture_rate = 0, texture_shift = 0, alpha_mode = 1, alpha = 1.0, dif_color = 0, spc_color = 0, rot_order = 0"},
      {"c_load_model", "-"},
      {"c_delete_model", "-"},
      {"c_draw_model", "-"},
      {"set_c_model_position", "-, -"},
      {"set_c_model_scale", "-, -"},
      {"set_c_model_rotation_xyz", "-, -"},
      {"set_c_draw_area", "-"},
      {"c_water_level", ""},
      {"set_c_water_level", "-"},
      {"c_is_in_water_pc", ""},
      {"c_check_center_mapchip", "x = 0, y = 0, shift_area = four zeros"},
      {"c_check_character_mapchip", "x = 0, y = 0, shift_area = four zeros, check_type = 0"},
      {"c_pc_center_mapchip", "shift_area = four zeros"},
      {"c_pc_character_mapchip", "shift_area = four zeros, check_type = 0"},
      {"c_is_wall_chip", "-"},
      {"c_check_outside", "x = 0, y = 0, shift_area = four zeros"},
      {"c_front_is_wall", "-"},
      {"c_front_is_fall", "-"},
      {"c_scroll_y", ""},
      {"set_c_scroll_y", "-"},
      {"c_is_map_scroll_after_frame", ""},
      {"c_initialize_sand_death", "x = 0, y = 0"},
      {"c_change_sand_death", "x = 0, y = 0"},
      {"c_sd_CandleF", ""},
      {"set_c_sd_CandleF", "-"},
      {"c_sd_FogF", ""},
      {"set_c_sd_FogF", "-"},
      {"c_sd_QuakeF", ""},
      {"set_c_sd_QuakeF", "-"},
      {"c_sd_Spark", ""},
      {"set_c_sd_Spark", "-"},
      {"c_sd_SnowEffect", ""},
      {"set_c_sd_SnowEffect", "-"},
      {"c_sd_bgm_basename", ""},
      {"set_c_sd_bgm_basename", "-"},
      {"c_sd_chip_vector", ""},
      {"set_c_sd_chip_vector", "-"},
      {"c_sd_block_term", ""},
      {"set_c_sd_block_term", "-"},
      {"set_c_white_alpha", "-"},
      {"set_c_allwhite_alpha", "-"},
      {"c_quake", ""},
      {"c_get_talk", ""},
      {"c_chk_story", ""},
      {"c_chk_welm_mode", ""},
      {"c_chk_prologueWibbe", ""},
      {"c_chk_equip", "-"},
      {"c_get_old_boss_cruel", ""},
      {"c_get_old_boss_life", ""},
      {"c_play_se", "-"},
      {"c_play_se_center", "number = 0, volume = 1.0, check = -1"},
      {"c_is_play_se", "-"},
      {"c_stop_voice", ""},
      {"c_end_cruel_voice", "-"},
      {"c_fire_enemy", "num = 0, x = 0, y = 0, args = empty map"},
      {"c_fire_enemy_old", "num = 0, x = 0, y = 0"},
      {"c_fire_shot", "num = 0, x = 0, y = 0, args = empty map"},
      {"c_fire_shot_old", "num = 0, x = 0, y = 0"},
      {"c_fire_weapon", "num = 0, x = 0, y = 0, args = empty map"},
      {"c_fire_weapon_old", "num = 0, x = 0, y = 0"},
      {"c_fire_effect", "num = 0, x = 0, y = 0, args = empty map"},
      {"c_fire_effect_old", "num = 0, x = 0, y = 0, param = 0"},
      {"c_fire_bg", "num = 0, x = 0, y = 0, args = empty map"},
      {"c_get_task", "-"},
      {"c_get_tasks", "-"},
      {"c_get_in_collision_tasks", "-"},
      {"c_get_in_collision_tasks_layer", "-"},
      {"c_exit_stage", ""},
      {"set_c_deffence_type", "-"},
      {"set_c_deffences", "-"},
      {"set_c_guards", "-"},
      {"set_c_explosion_mboss", ""},
      {"set_c_boss", ""},
      {"c_start_boss_battle", ""},
      {"c_lose_boss_battle", ""},
      {"c_end_boss_battle", "-"},
      {"c_end_boss_battle_big", ""},
      {"c_play_bgm", "-"},
      {"c_end_op_battle", ""},
      {"c_set_bossrash", "-"},
      {"c_set_cruel_life", "-"},
      {"c_end_last_stage", ""},
      {"c_talk", "-"},
      {"c_effect_star", ""},
      {"c_play_voice", "-"},
      {"c_play_warp_se", ""},
      {"c_center_wind_effect", "-"},
      {"c_freeze", "-"},
      {"c_end_op_stage", "-"},
  };
  // Guards the table itself, so that an entry lost or doubled while editing is reported as such
  // and not as a row of shifted names. The same number stands for BgObjectType in the count test,
  // and the two have to change together.
  ASSERT_EQ(std::size(expected), 249u);
  moss::Class* klass = moss::class_of_type<BgObject>();
  const std::vector<std::string> names = memberNames(klass);
  // An exact size also catches a native added after the last entry, which the loop would not
  // reach, and keeps the index in the loop within the list.
  ASSERT_EQ(names.size(), kCallbackNatives + std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(names[kCallbackNatives + i], expected[i].name) << "member " << i;
    // The member is fetched by its expected name, not by its position, so a shifted list does not
    // spoil the parameter check as well.
    moss::AnyRef member = klass->own_member(moss::make_interned(expected[i].name), moss::undefined_value());
    EXPECT_EQ(ParametersOf(member), expected[i].parameters) << expected[i].name;
  }
}

TEST_F(ClassMembersTest, TheEnemysOwnPropertiesInTheirOrder) {
  // Names without their prefix. It is put in front of each entry as it stands, so the entry c_life
  // stands for c_c_life and set_c_c_life.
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
    // In this group the setter comes before the getter, the reverse of the callbacks and of the
    // properties in the background table: blink gives set_c_blink, then c_blink.
    expected.push_back(std::string("set_c_") + field);
    expected.push_back(std::string("c_") + field);
  }
  // 52 fields with two natives each. The literal 104 below relies on this, so a new field changes
  // it in all places, and the enemy's number in the count test too.
  ASSERT_EQ(expected.size(), 104u);
  const std::vector<std::string> names = memberNames(moss::class_of_type<EnemyObject>());
  // The place of the group in the class is not fixed by this test. It is found by its first name,
  // set_c_blink, and from there the names must follow without a gap.
  const auto first = std::find(names.begin(), names.end(), expected.front());
  ASSERT_NE(first, names.end());
  // Keeps first + 104 inside the list for the range built on the next line.
  ASSERT_GE(names.end() - first, 104);
  EXPECT_EQ(std::vector<std::string>(first, first + 104), expected);
  // No other class has them.
  for (const Kind& kind : kinds()) {
    if (kind.klass == moss::class_of_type<EnemyObject>()) continue;
    const std::vector<std::string> others = memberNames(kind.klass);
    // One name stands as a sample for the whole group.
    EXPECT_EQ(std::find(others.begin(), others.end(), "c_bossF"), others.end()) << kind.name;
  }
}

// Every member of every class, on a bound object: thirteen arguments are
// more than any member takes, so each raises the count error and runs nothing.
TEST_F(ClassMembersTest, EveryMemberRefusesAnExtraArgumentAndLeavesTheTask) {
  // No world frame runs in this test, so a task that has moved or died by the end can only have
  // been changed by the calls made here.
  ParticleScript& particle = addParticle("return 0", "", "", 40, 50);
  BgScript& bg = addBg("return 0", "", "", 40, 50);
  EnemyScript& enemy = addEnemy("return 0", "", "", 40, 50);
  PlayerShotScript& playerShot = addPlayerShot("return 0", "", "", 40, 50);
  auto* shot = static_cast<EnemyShotScript*>(
      world->createEnemyShotScript(kProbeKind, {40, 50}, Facing::Left, {}, moss::null_value()));
  ASSERT_NE(shot, nullptr);
  // The object that receives the calls, together with the task behind it, which is watched for
  // side effects.
  struct Bound {
    moss::AnyRef object;
    // A plain pointer that owns nothing; the world holds the task until the fixture tears it down.
    ITaskDrawable* task;
  };
  const Bound bound[] = {{particle.implementation().scriptObject(), &particle},
                         {bg.implementation().scriptObject(), &bg},
                         {enemy.implementation().scriptObject(), &enemy},
                         {shot->implementation().scriptObject(), shot},
                         {playerShot.implementation().scriptObject(), &playerShot}};
  for (const Bound& b : bound) {
    // Where the set-up left it (a walking enemy starts a pixel down).
    const int x = b.task->sprite.x;
    const int y = b.task->sprite.y;
    const std::vector<std::string> names = memberNames(b.object.class_of());
    for (const std::string& name : names) {
      // The longest parameter list in the background table, that of c_draw_polygon_indexed, has
      // twelve entries, so thirteen zeros are one too many even there. A native that grows to
      // thirteen parameters would really run here. The callbacks and their setters are among the
      // names as well.
      callWith(b.object, "return |me| me." + name + "(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
      const std::string key = errorKey();
      // Both keys count as a refused argument count. An empty key would mean that the member ran,
      // and any other that it failed for another reason; the message shows the key either way.
      EXPECT_TRUE(key == "MRE1006" || key == "MRE1007") << text(b.object.class_of()->name()) << "::" << name
                                                        << ": " << key;
    }
    EXPECT_EQ(b.task->sprite.x, x);
    EXPECT_EQ(b.task->sprite.y, y);
    // The names include members that act on the task itself, such as c_terminate, so the check
    // covers its life as well as its place.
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
  // Listed in definition order, because accepted is filled in the order of memberNames and the two
  // lists are compared as wholes. The same four names must come out for each of the four classes.
  const std::vector<std::string> untyped = {"set_c_script_instance", "c_is_collision_task", "set_c_deffences",
                                            "set_c_guards"};
  for (const Bound& b : bound) {
    const std::string klass = text(b.object.class_of()->name());
    const int x = b.task->sprite.x;
    const int y = b.task->sprite.y;
    std::vector<std::string> accepted;
    for (const std::string& name : memberNames(b.object.class_of())) {
      std::string arguments = "lib::Vector3(1, 2, 3)";
      // Tries one argument, then two, up to twelve, until the count fits. A member with two
      // required parameters refuses the first round for its count and the second for the class.
      // One without parameters refuses all twelve rounds and is neither accepted nor reported.
      for (int count = 1; count <= 12; ++count, arguments += ", lib::Vector3(1, 2, 3)") {
        callWith(b.object, "return |me| me." + name + "(" + arguments + ")");
        const std::string key = errorKey();
        // Only the count was wrong, which says nothing yet about the types, so the next round adds
        // an argument.
        if (key == "MRE1006" || key == "MRE1007") continue;
        // No error means that the member took the Vector3 and ran, so its name is kept for the
        // comparison after the loop.
        if (key.empty()) accepted.push_back(name);
        else EXPECT_EQ(key, "MRE1001") << klass << "::" << name << " with " << count;
        // The first count that fits settles the matter; going on would call the member again with
        // more arguments.
        break;
      }
    }
    // Fails in both directions: when a listed member gains a typed parameter, and when a member
    // outside the list starts to take the Vector3.
    EXPECT_EQ(accepted, untyped) << klass;
    EXPECT_EQ(b.task->sprite.x, x) << klass;
    EXPECT_EQ(b.task->sprite.y, y) << klass;
    EXPECT_FALSE(b.task->isDead()) << klass;
  }
}

// An object made by its class has no task: members without parameters answer
// a neutral value and raise nothing.
TEST_F(ClassMembersTest, MembersOfAnUnboundObjectAnswerWithoutAnError) {
  for (const Kind& kind : kinds()) {
    moss::AnyRef unbound = Script::CallValueTold(moss::AnyRef(moss::Any(kind.klass))).value;
    ASSERT_TRUE(unbound.is_true()) << kind.name;
    for (const std::string& name : memberNames(kind.klass)) {
      // rfind with position 0 tests only the start of the name. This passes over the setters,
      // which want a value, and also over natives such as set_c_draw_flat that take none.
      if (name.rfind("set_", 0) == 0) continue;
      moss::AnyRef answer = callWith(unbound, "return |me| me." + name + "()");
      // Taken right after the call, while the stored error still belongs to this member.
      const std::string key = errorKey();
      // Natives with required parameters refuse the empty call; the others answer.
      if (key == "MRE1006") continue;
      EXPECT_EQ(key, "") << kind.name << "::" << name;
      const std::string shown = text(answer);
      // The one getter whose answer without a task is not a neutral value, so it is checked apart
      // and skips the list below.
      if (name == "c_is_terminated") {
        EXPECT_EQ(shown, "true") << kind.name;  // no task: counted as ended
        continue;
      }
      // The accepted texts are the neutral values of the various types. Objects of the game's
      // value classes print with YMB:: in front, and for those only the start of the text is
      // checked, not the numbers inside.
      EXPECT_TRUE(shown == "null" || shown == "undefined" || shown == "0" || shown == "0.0" || shown == "false" ||
                  shown == "" || shown == "[]" || shown.find("YMB::") == 0)
          << kind.name << "::" << name << " answered " << shown;
    }
  }
}

}  // namespace
}  // namespace YMB
