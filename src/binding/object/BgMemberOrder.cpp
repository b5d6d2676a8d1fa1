/*
 * Holds the member names of background objects in one fixed sequence and lends it out as a
 * read-only view. The table carries names only, with no functions or types, so a name here does
 * not by itself make a member work; whoever reads the list must pair each name with its native.
 * Position in the table is the only ordering information, which means that sorting or regrouping
 * the entries changes the result even though the set of names stays the same.
 */
#include "binding/object/BgMemberOrder.h"

namespace YMB::Binding {

namespace {

// The group headings are only comments; readers see one flat run of names. Getter and setter stand
// side by side in the field group, but this does not hold everywhere: set_c_position comes well
// before c_position, and set_c_white_alpha has no getter at all. So do not tidy later groups by
// that pattern. Mind the commas when editing: C++ joins neighbouring string literals, so leaving
// out the one after "c_x" would compile and yield the single name "c_xset_c_x", losing two members
// and shifting all that follow.
constexpr const char* kBgMembers[] = {
    // The fields, each getter before its setter.
    "c_priority", "set_c_priority", "c_status", "set_c_status", "c_num", "set_c_num", "c_count", "set_c_count",
    "c_layer", "set_c_layer", "c_x", "set_c_x", "c_y", "set_c_y", "c_size_x", "set_c_size_x", "c_size_y",
    "set_c_size_y", "c_shift_x", "set_c_shift_x", "c_shift_y", "set_c_shift_y", "c_shift_ox", "set_c_shift_ox",
    "c_shift_oy", "set_c_shift_oy", "c_org_x", "set_c_org_x", "c_org_y", "set_c_org_y", "c_anime", "set_c_anime",
    "c_graphic", "set_c_graphic", "c_NotDrawF", "set_c_NotDrawF", "c_overlapF", "set_c_overlapF", "c_move_x",
    "set_c_move_x", "c_move_y", "set_c_move_y", "c_way", "set_c_way", "c_vx", "set_c_vx", "c_vy", "set_c_vy",
    "c_flyF", "set_c_flyF", "c_NotMoveF", "set_c_NotMoveF", "c_turn_status", "set_c_turn_status", "c_ScrollDrawF",
    "set_c_ScrollDrawF", "c_angle", "set_c_angle", "c_alpha", "set_c_alpha", "c_blend", "set_c_blend", "c_Draw3D",
    "set_c_Draw3D", "c_NotDrawWayF", "set_c_NotDrawWayF", "c_draw_angle", "set_c_draw_angle", "c_z_left",
    "set_c_z_left", "c_z_right", "set_c_z_right", "c_blightF", "set_c_blightF", "c_r", "set_c_r", "c_g", "set_c_g",
    "c_b", "set_c_b", "c_graphic_x", "set_c_graphic_x", "c_graphic_y", "set_c_graphic_y",
    // Task links and lifetime.
    "set_c_script_instance", "c_parent", "c_is_parent_frozen", "c_is_terminated", "c_terminate",
    // Collision and screen queries.
    "c_is_collision_pc", "c_is_collision", "c_is_collision_task", "c_is_out_of_screen", "c_is_top_out_of_screen",
    "c_is_bottom_out_of_screen", "c_is_left_out_of_screen", "c_is_right_out_of_screen", "c_is_collision_inner_screen",
    "c_hit_left_relative", "c_hit_right_relative", "c_hit_top_relative", "c_hit_bottom_relative",
    "c_is_collision_to_bomb_explosion",
    // Position, size and motion.
    "c_turn_pc", "c_stop", "set_c_position", "set_c_position_int", "set_c_position_x", "set_c_position_y",
    "set_c_position_x_int", "set_c_position_y_int", "set_c_position_screen", "set_c_position_int_screen",
    "set_c_position_screen_x", "set_c_position_screen_y", "set_c_position_screen_x_int",
    "set_c_position_screen_y_int", "c_vector_to_pc", "c_vector_to_point", "c_position", "c_center_hit", "c_center",
    "c_size", "c_square", "c_collision", "c_collision_position", "c_vector", "set_c_vector", "set_c_sizes",
    "set_c_org_sizes", "c_front_vx", "set_c_front_vx", "set_c_move_properties", "set_c_collisions", "set_c_movewall",
    "c_push_player", "c_push_player_y", "c_stage_count",
    // Pictures and animation.
    "c_load_image", "set_c_images", "set_c_graphic_pos", "c_loop_anime", "c_loop_blink", "set_c_draw_flat",
    "set_c_draw_rotate", "set_c_draw_stretch", "set_c_draw_stretch_rotate", "set_c_draw_polygon",
    "set_c_blend_alpha_none", "set_c_blend_alpha_normal", "set_c_blend_alpha_add", "set_c_blend_alpha_delete",
    "set_c_blend_alpha_mul", "set_c_blend_alpha_reverse", "set_c_blend_alpha_delete_add",
    // Drawing.
    "c_draw_impl", "c_draw_layer", "c_draw_tile_layer", "c_draw_billboard3d", "c_draw_polygon_indexed",
    "c_load_model", "c_delete_model", "c_draw_model", "set_c_model_position", "set_c_model_scale",
    "set_c_model_rotation_xyz", "set_c_draw_area",
    // Map and water.
    "c_water_level", "set_c_water_level", "c_is_in_water_pc", "c_check_center_mapchip", "c_check_character_mapchip",
    "c_pc_center_mapchip", "c_pc_character_mapchip", "c_is_wall_chip", "c_check_outside", "c_front_is_wall",
    "c_front_is_fall", "c_scroll_y", "set_c_scroll_y", "c_is_map_scroll_after_frame", "c_initialize_sand_death",
    "c_change_sand_death",
    // Stage information record.
    "c_sd_CandleF", "set_c_sd_CandleF", "c_sd_FogF", "set_c_sd_FogF", "c_sd_QuakeF", "set_c_sd_QuakeF", "c_sd_Spark",
    "set_c_sd_Spark", "c_sd_SnowEffect", "set_c_sd_SnowEffect", "c_sd_bgm_basename", "set_c_sd_bgm_basename",
    "c_sd_chip_vector", "set_c_sd_chip_vector", "c_sd_block_term", "set_c_sd_block_term", "set_c_white_alpha",
    "set_c_allwhite_alpha", "c_quake",
    // Game state, talk and sound.
    "c_get_talk", "c_chk_story", "c_chk_welm_mode", "c_chk_prologueWibbe", "c_chk_equip", "c_get_old_boss_cruel",
    "c_get_old_boss_life", "c_play_se", "c_play_se_center", "c_is_play_se", "c_stop_voice", "c_end_cruel_voice",
    // Creating tasks.
    "c_fire_enemy", "c_fire_enemy_old", "c_fire_shot", "c_fire_shot_old", "c_fire_weapon", "c_fire_weapon_old",
    "c_fire_effect", "c_fire_effect_old", "c_fire_bg",
    // Other task lists and scene.
    "c_get_task", "c_get_tasks", "c_get_in_collision_tasks", "c_get_in_collision_tasks_layer", "c_exit_stage",
    // Enemy and player-shot commands that do nothing on a background object.
    "set_c_deffence_type", "set_c_deffences", "set_c_guards", "set_c_explosion_mboss", "set_c_boss",
    "c_start_boss_battle", "c_lose_boss_battle", "c_end_boss_battle", "c_end_boss_battle_big", "c_play_bgm",
    "c_end_op_battle", "c_set_bossrash", "c_set_cruel_life", "c_end_last_stage", "c_talk", "c_effect_star",
    "c_play_voice", "c_play_warp_se", "c_center_wind_effect", "c_freeze", "c_end_op_stage",
};

}  // namespace

// The span takes its length from the array, so an added or removed name needs no separate count.
// The array and its literals live as long as the program, so callers may keep the span without
// copying it and have nothing to free. Both the pointers and the characters are const, which keeps
// the order from being changed through the view.
std::span<const char* const> BgMemberOrder() { return kBgMembers; }

}  // namespace YMB::Binding
