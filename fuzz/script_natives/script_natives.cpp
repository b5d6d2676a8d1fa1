// Bytes as a run of native calls through the real game library: each call is
// a namespace, one of its natives, and up to four arguments from a hostile
// pool (Int extremes, NaN and infinities, paths with "..", "\\" and NUL, odd
// Maps, null, undefined). Every call runs under the interpreter's jump
// budget; what it raises is taken and dropped.
//
// One script host serves the whole process (GameFuzzEnvironment.h says what
// is kept and what is put back). Each call goes through a small function
// compiled once per native and argument count (`|me, a0, ..|
// lib::ymb::import(a0, ..)`), and each pool value is made anew for every
// call by a function compiled once, so no input compiles anything. The
// world with its eight receivers and the game state are made for each input.
//
// The script-object actions are called on eight receivers: a bound particle
// and a bound background object in a small world, an unbound object made by
// its class, the object of a killed particle (disposed), the object of a
// particle killed and swept (its task gone), a bound enemy, a bound enemy
// shot and a bound player shot (the NPC kinds, whose boss, defence, bomb and
// shot natives do work).
//
// Layout of the input, repeated until the bytes run out:
//   byte 0       namespace (modulo the namespace count plus one; the last
//                stands for the script-object actions)
//   byte 1       native (modulo the namespace's native count)
//   byte 2       argument count (modulo 5); for the actions bits 4-6 choose
//                the receiver, and bit 7 runs the call inside a section
//                scroll: the world starts one (its direction from the
//                native byte, as the scroll notifications carry it to the
//                objects), the call runs, and the scroll ends
//   bytes 3..    one pool index per argument (modulo the pool size)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameFuzzEnvironment.h"
#include "app/state/GameState.h"
#include "binding/ScriptCall.h"
#include "binding/ScriptLoader.h"
#include "binding/ScriptManager.h"
#include "effect/BgScript.h"
#include "effect/ParticleScript.h"
#include "enemy/EnemyScript.h"
#include "enemy/EnemyShotScript.h"
#include "platform/NullKit.h"
#include "player/shot/PlayerShotScript.h"
#include "script/runtime/ObjectRegistry.h"
#include "script/runtime/code/SourceCompiler.h"
#include "script/runtime/interp/ScriptCall.h"
#include "script/runtime/interp/ScriptVM.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"
#include "world/background/Background.h"

namespace {

struct Namespace {
  const char* path;
  std::vector<const char*> natives;
};

const std::vector<Namespace>& Namespaces() {
  static const std::vector<Namespace> spaces = {
      {"lib::math", {"sin", "cos", "atan2", "pow"}},
      {"lib::ymb",
       {"import", "next_rand", "scroll_position", "set_scroll_position", "scroll_count", "scroll_way", "screen_square",
        "stop_all_sound", "fade_out_bgm", "stop_bgm", "clear_stage", "set_not_open_shutter", "set_open_shutter",
        "load_bmp", "draw_flash", "reset_blight", "chip_light", "set_chip_light", "stage_num"}},
      {"lib::graphic",
       {"set_fog_color", "set_fog_start_end", "change_light_type_dir", "set_texture_address_mode_uv"}},
      {"lib::debug", {"info", "set_info", "moss_assert"}},
      {"lib::pc",
       {"position",          "center_position",     "collision_position", "center_hit",
        "is_dead",           "set_faster_time",     "set_slowly_time",    "set_normal_time",
        "get_time_state",    "set_stop_time",       "is_stop_time",       "set_walk_anime",
        "is_ground",         "is_sliding",          "is_jump",            "is_fall",
        "fall",              "way",                 "set_way",            "key_state",
        "set_key_state",     "auto_control",        "set_auto_control",   "auto_key_state",
        "set_auto_key_state", "boot_mode",          "set_boot_mode",      "max_mode",
        "set_max_mode",      "supress_walk_sliding", "movewall_on_damaged", "set_movewall_on_damaged",
        "get_selected_weapon", "weapon_energy",     "set_weapon_energy",  "set_shot_motion",
        "vx",                "set_vx",              "vy",                 "set_vy",
        "flyF",              "set_flyF",            "stop_control",       "start_control",
        "freeze_control",    "move_x",              "move_y",             "damage_count",
        "is_nodamage",       "knockback_count",     "set_knockback_count", "is_SnowF",
        "flag_SnowF",        "is_BeltF",            "flag_BeltF",         "is_RiverF",
        "flag_RiverF",       "set_damage",          "set_sweat",          "set_catchedF",
        "get_life"}},
  };
  return spaces;
}

const std::vector<const char*>& Pool() {
  static const std::vector<const char*> pool = {
      "2147483647", "-2147483648", "0", "-1", "1", "12", "1.5", "-31.7", "lib::math::pow(10.0, 400.0)", "(0.0 - lib::math::pow(10.0, 400.0))",
      "lib::math::pow(-1.0, 0.5)", "null", "undefined", "true", "false", "\"\"", "\"../x.bmp\"", "\"a\\\\b.bmp\"",
      "\"/abs.bmp\"", "\"LongCurrent\"", "\"data/../x\"", "\"x\\0y\"", "[:]", "[]", "[1: 2]",
      "[\"left\": 1.5, \"B\": lib::math::pow(-1.0, 0.5), \"down\": 2147483647]", "[\"tq\": false, \"sl\": -2147483648]",
      "lib::ymb", "\"true\""};
  return pool;
}

const std::vector<const char*>& ActionNames() {
  static const std::vector<const char*> names = {"set_c_script_instance","c_parent","c_is_terminated","c_terminate","c_get_task","c_get_tasks","c_get_in_collision_tasks","c_get_in_collision_tasks_layer","set_c_position_int","set_c_position_x","set_c_position_y","set_c_position_x_int","set_c_position_y_int","set_c_position_screen","set_c_position_int_screen","set_c_position_screen_x","set_c_position_screen_y","set_c_position_screen_x_int","set_c_position_screen_y_int","c_stop","c_turn_pc","set_c_sizes","set_c_org_sizes","set_c_collisions","set_c_move_properties","c_center","c_center_hit","c_size","c_square","c_quake","c_stage_count","c_collision","c_collision_position","c_hit_left_relative","c_hit_right_relative","c_hit_top_relative","c_hit_bottom_relative","c_vector_to_pc","c_vector_to_point","c_is_out_of_screen","c_is_top_out_of_screen","c_is_bottom_out_of_screen","c_is_left_out_of_screen","c_is_right_out_of_screen","c_is_collision_inner_screen","c_is_collision","c_is_collision_pc","c_is_collision_task","c_is_collision_to_bomb_explosion","c_check_center_mapchip","c_pc_center_mapchip","c_check_outside","c_is_wall_chip","c_check_character_mapchip","c_pc_character_mapchip","c_front_is_wall","c_front_is_fall","c_is_map_scroll_after_frame","c_initialize_sand_death","c_change_sand_death","c_is_in_water_pc","c_fire_enemy","c_fire_shot","c_fire_weapon","c_fire_effect","c_fire_bg","c_fire_enemy_old","c_fire_shot_old","c_fire_weapon_old","c_fire_effect_old","c_load_image","set_c_images","set_c_graphic_pos","c_loop_anime","c_loop_blink","set_c_draw_flat","set_c_draw_stretch","set_c_draw_rotate","set_c_draw_stretch_rotate","set_c_draw_polygon","set_c_blend_alpha_none","set_c_blend_alpha_normal","set_c_blend_alpha_add","set_c_blend_alpha_delete","set_c_blend_alpha_mul","set_c_blend_alpha_reverse","set_c_blend_alpha_delete_add","set_c_white_alpha","set_c_allwhite_alpha","c_draw_impl","set_c_draw_area","c_draw_layer","c_draw_tile_layer","c_draw_billboard3d","c_draw_polygon_indexed","c_load_model","c_delete_model","c_draw_model","set_c_model_position","set_c_model_scale","set_c_model_rotation_xyz","c_play_se","c_play_se_center","c_is_play_se","c_stop_voice","c_end_cruel_voice","c_play_voice","c_play_warp_se","c_push_player","c_center_wind_effect","c_freeze","c_push_player_y","c_exit_stage","c_chk_welm_mode","c_chk_prologueWibbe","c_chk_equip","c_chk_story","c_get_talk","c_get_old_boss_cruel","c_get_old_boss_life","c_talk","c_play_bgm","c_set_bossrash","c_set_cruel_life","c_end_boss_battle","set_c_boss","set_c_explosion_mboss","c_start_boss_battle","c_lose_boss_battle","c_end_boss_battle_big","c_end_op_battle","c_end_last_stage","c_effect_star","c_end_op_stage","set_c_deffence_type","set_c_deffences","set_c_guards","set_c_movewall","set_c_next_end","c_next_end","set_c_bossF","c_c_life","set_c_c_life","set_c_MoveWallF","set_c_win","c_gravity","set_c_gravity","set_c_StrongF","set_c_org","set_c_buf_count","c_buf_count","set_c_stopedWay","set_c_radius","set_c_org_v","set_c_WallStopF","set_c_draw_angle"};
  return names;
}

constexpr int kKind = 7;
constexpr const char* kProbe = "class P { _me: null; method initialize(me) { _me = me; me.c_state = \"s\" } "
                               "method s() { return 0 } }\nreturn |me| P(me)\n";

const std::filesystem::path& WorkFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path& path = YMB::fuzzing::EnterProcessFolder("ymb_fuzz_script_natives_");
    for (const char* kind : {"effect", "bg", "weapon", "enemy", "shot"})
      std::filesystem::create_directories(path / "data/script" / kind);
    std::ofstream(path / "data/script/effect/Effect_s007.moss") << kProbe;
    std::ofstream(path / "data/script/bg/Bg_s007.moss") << kProbe;
    std::ofstream(path / "data/script/weapon/Weapon_s007.moss") << kProbe;
    std::ofstream(path / "data/script/enemy/Enemy_s007.moss") << kProbe;
    std::ofstream(path / "data/script/shot/Shot_s007.moss") << kProbe;
    return path;
  }();
  return folder;
}

// Without the compiler's full collection: the environment collects by growth.
moss::AnyRef Compiled(const std::string& text) {
  moss::disable_gc();
  moss::AnyRef code = moss::compile_text(text.data(), static_cast<int>(text.size()));
  moss::enable_gc();
  moss::AnyRef value = code.is_true() ? YMB::Script::CallValueTold(code).value : moss::AnyRef();
  moss::ScriptVM::current().take_exception();
  return value;
}

std::string Parameters(int count) {
  std::string text = "me";
  for (int i = 0; i < count; ++i) text += ", a" + std::to_string(i);
  return text;
}

std::string Arguments(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i > 0 ? ", a" : "a") + std::to_string(i);
  return text;
}

// The compiled helpers of the script host, each made when first asked for.
// Closures, not named functions: a top-level definition would change the
// global object every input shares.
class Helpers {
 public:
  Helpers() { forget(); }

  moss::AnyRef& caller(std::size_t key, const std::string& callText, int count) {
    moss::AnyRef& slot = callers_[key * 5 + static_cast<std::size_t>(count)];
    if (!slot.is_true()) slot = Compiled("return |" + Parameters(count) + "| " + callText + "(" + Arguments(count) + ")");
    return slot;
  }

  // A fresh value of pool entry i.
  moss::AnyRef value(std::size_t i) {
    moss::AnyRef& maker = makers_[i];
    if (!maker.is_true()) maker = Compiled(std::string("return |me| ") + Pool()[i]);
    moss::AnyRef made = YMB::Script::CallValue(maker, moss::null_value());
    moss::ScriptVM::current().take_exception();
    return made;
  }

  void forget() {
    callers_.assign(CallerKeys() * 5, moss::AnyRef());
    makers_.assign(Pool().size(), moss::AnyRef());
  }

 private:
  static std::size_t CallerKeys() {
    std::size_t keys = ActionNames().size();
    for (const Namespace& space : Namespaces()) keys += space.natives.size();
    return keys;
  }

  std::vector<moss::AnyRef> callers_;
  std::vector<moss::AnyRef> makers_;
};

Helpers& TheHelpers() {
  static Helpers& helpers = []() -> Helpers& {
    YMB::fuzzing::GameEnvironment::onTearDown([] { TheHelpers().forget(); });
    return *new Helpers;
  }();
  return helpers;
}

// The helper for the call at `at` and its receiver; moves past its three bytes.
struct Call {
  moss::AnyRef helper;
  int count = 0;
  int receiver = -1;  // an action's receiver; -1 for a namespace native
  int scrollDirection = 0;  // 1-4: the call runs inside a section scroll that way
};

// The game mode of a section scroll in a direction (1 left, 2 right, 3 up, 4 down).
YMB::GameMode TransitionMode(int direction) {
  switch (direction) {
    case YMB::Background::kLeft: return YMB::GameMode::TransitionLeft;
    case YMB::Background::kRight: return YMB::GameMode::TransitionRight;
    case YMB::Background::kUp: return YMB::GameMode::TransitionUp;
    default: return YMB::GameMode::TransitionDown;
  }
}

Call TakeCall(const std::uint8_t* data, std::size_t size, std::size_t& at) {
  const auto& spaces = Namespaces();
  Call call;
  // Bytes that run out leave the last arguments out.
  call.count = static_cast<int>(std::min<std::size_t>(data[at + 2] % 5, size - at - 3));
  const bool action = data[at] % (spaces.size() + 1) == spaces.size();
  if (action) {
    const std::size_t native = data[at + 1] % ActionNames().size();
    call.receiver = (data[at + 2] >> 4) & 7;
    if ((data[at + 2] & 0x80) != 0) call.scrollDirection = 1 + data[at + 1] % 4;
    call.helper = TheHelpers().caller(native, std::string("me.") + ActionNames()[native], call.count);
  } else {
    std::size_t key = ActionNames().size();
    const std::size_t index = data[at] % spaces.size();
    for (std::size_t i = 0; i < index; ++i) key += spaces[i].natives.size();
    const Namespace& space = spaces[index];
    const std::size_t native = data[at + 1] % space.natives.size();
    call.helper = TheHelpers().caller(key + native, std::string(space.path) + "::" + space.natives[native], call.count);
  }
  at += 3;
  return call;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  moss::fuzzing::PutFirstOptions(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  WorkFolder();
  YMB::fuzzing::GameEnvironment::begin();
  moss::ScriptVM& vm = moss::ScriptVM::current();
  {
    YMB::fuzzing::GameEnvironment::gameState();
    YMB::TaskSystem system;
    YMB::TaskSystem::Impl& world = system.impl();
    world.stageData().header.width = 20;
    world.stageData().header.height = 15;
    world.stageMap().memory().allocateMapMemory(15, 20);
    world.stageMap().memory().clear();
    auto* particle =
        static_cast<YMB::ParticleScript*>(world.createEffectScript(kKind, {100, 100}, YMB::Facing::Left, {}, moss::Any()));
    auto* bg = static_cast<YMB::BgScript*>(world.createBgScript(kKind, {50, 50}, -1, {}, moss::Any()));
    auto* disposed =
        static_cast<YMB::ParticleScript*>(world.createEffectScript(kKind, {0, 0}, YMB::Facing::Left, {}, moss::Any()));
    auto* gone =
        static_cast<YMB::ParticleScript*>(world.createEffectScript(kKind, {0, 0}, YMB::Facing::Left, {}, moss::Any()));
    auto* enemy = static_cast<YMB::EnemyScript*>(
        world.createEnemyScript({.kind = kKind, .at = {200, 100}, .facing = YMB::Facing::Left}, moss::Any(), -1));
    auto* shot = static_cast<YMB::EnemyShotScript*>(
        world.createEnemyShotScript(kKind, {150, 100}, YMB::Facing::Right, {}, moss::Any()));
    auto* playerShot = static_cast<YMB::PlayerShotScript*>(
        world.createPlayerShotScript(kKind, {120, 100}, YMB::Facing::Right, {}, moss::Any()));
    vm.take_exception();
    if (particle != nullptr && bg != nullptr && disposed != nullptr && gone != nullptr && enemy != nullptr &&
        shot != nullptr && playerShot != nullptr) {
      constexpr int kReceivers = 8;
      moss::AnyRef receivers[kReceivers] = {particle->implementation().scriptObject(),
                                            bg->implementation().scriptObject(),
                                            moss::AnyRef(),
                                            disposed->implementation().scriptObject(),
                                            gone->implementation().scriptObject(),
                                            enemy->implementation().scriptObject(),
                                            shot->implementation().scriptObject(),
                                            playerShot->implementation().scriptObject()};
      const moss::AnyRef particleClass(moss::Any(moss::class_of_type<YMB::ParticleObject>()));
      receivers[2] = YMB::Script::CallValueTold(particleClass).value;
      vm.take_exception();
      disposed->kill(world);
      gone->kill(world);
      world.container().sweep();

      std::size_t at = 0;
      while (at + 3 <= size) {
        const Call call = TakeCall(data, size, at);
        if (!call.helper.is_true()) continue;
        // The values first: making one is a call of its own.
        std::vector<moss::AnyRef> values;
        for (int i = 0; i < call.count; ++i, ++at) values.push_back(TheHelpers().value(data[at] % Pool().size()));
        moss::ScriptCall script(vm, 1);
        script.arg(call.receiver >= 0 ? static_cast<const moss::Any&>(receivers[call.receiver]) : moss::null_value());
        for (const moss::AnyRef& value : values) script.arg(value);
        if (call.scrollDirection != 0) {
          YMB::State().stage.gameMode = TransitionMode(call.scrollDirection);
          world.requestScrollClear();
          YMB::Background::SelectForRoom(world, call.scrollDirection, false);
        }
        vm.set_branch_budget(20);
        script.invoke(call.helper);
        script.result(0);
        script.take_exception();
        vm.set_branch_budget(-1);
        if (call.scrollDirection != 0) {
          world.postUpdate();
          YMB::Background::SelectForRoom(world, YMB::Background::kHere, false);
          YMB::State().stage.gameMode = YMB::GameMode::Play;
        }
        world.container().sweep();
      }
    }
  }
  YMB::fuzzing::GameEnvironment::end();
  return 0;
}
