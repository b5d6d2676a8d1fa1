// Bytes as a run of native calls through the real game library: each call is
// a namespace, one of its natives, and up to four arguments from a hostile
// pool (Int extremes, NaN and infinities, paths with "..", "\\" and NUL, odd
// Maps, null, undefined). Every call runs as its own snippet under the
// interpreter's jump budget; what it raises is taken and dropped.
//
// Layout of the input, repeated until the bytes run out:
//   byte 0       namespace (modulo the namespace count)
//   byte 1       native (modulo the namespace's native count)
//   byte 2       argument count (modulo 5)
//   bytes 3..    one pool index per argument (modulo the pool size)
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "binding/ScriptCall.h"
#include "binding/ScriptManager.h"
#include "platform/NullKit.h"
#include "script/runtime/ScriptVM.h"
#include "script/runtime/SourceCompiler.h"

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

std::string CallText(const std::uint8_t* data, std::size_t size, std::size_t& at) {
  const auto& spaces = Namespaces();
  const Namespace& space = spaces[data[at] % spaces.size()];
  const char* native = space.natives[data[at + 1] % space.natives.size()];
  const int count = data[at + 2] % 5;
  at += 3;
  std::string text = std::string("return ") + space.path + "::" + native + "(";
  for (int i = 0; i < count && at < size; ++i, ++at) {
    if (i > 0) text += ", ";
    text += Pool()[data[at] % Pool().size()];
  }
  return text + ")";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  YMB::NullKit kit;
  YMB::ScopedKit installed(kit);
  YMB::ScopedGameState state;
  YMB::ScriptManager manager;
  YMB::Script::RegisterGameLibrary();
  moss::ScriptVM& vm = moss::ScriptVM::current();
  std::size_t at = 0;
  while (at + 3 <= size) {
    const std::string text = CallText(data, size, at);
    moss::AnyRef code = moss::compile_text(text.data(), static_cast<int>(text.size()));
    vm.take_exception();
    if (!code.is_true()) continue;
    vm.set_branch_budget(20);
    YMB::Script::CallValue(code);
    vm.take_exception();
  }
  return 0;
}
