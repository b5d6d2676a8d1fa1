#pragma once
// The game's named numbers, shared by the stage world, the player, the enemies
// and the script binding, which registers every entry under its script name.
// Each group is one list X(NAME, value) in the scripts' order of definition;
// the same lists give the C++ constants below (YMB::Const::WALL, ...).
// Only SCRIPT_ROOT, a text, stands outside the lists.

namespace YMB::Const {

inline constexpr const char* SCRIPT_ROOT = "data/script";

// Namespace "ymb": screen size and button states.
#define YMB_CONST_SCREEN_AND_KEYS(X) \
  X(SCREEN_X, 640)                   \
  X(SCREEN_Y, 480)                   \
  X(KEY_FREE, 0)                     \
  X(KEY_PUSH, 1)                     \
  X(KEY_HOLD, 2)                     \
  X(KEY_PULL, 3)

// Map-check flags: bits of a task's map-check type, handed to every map query.
#define YMB_CONST_MAPCHECK(X)      \
  X(MAPCHECK_NONE, 0)              \
  X(MAPCHECK_OUT_SCREEN_SPACE, 1)  \
  X(MAPCHECK_NOT_MOVE_WALL, 2)     \
  X(MAPCHECK_NOT_PUSH, 4)          \
  X(MAPCHECK_NO_BOMBWALL, 8)       \
  X(MAPCHECK_QUAKE, 16)

// Chip attribute codes: layer 0 of a stage, value mod 10000. Base codes, then
// the O_ forms (base + 100: the screen scrolling stops there), then the E_
// forms (ladders and water that hurt the player), then the two result codes.
#define YMB_CONST_CHIPS(X)     \
  X(SPACE, 0)                  \
  X(WALL, 1)                   \
  X(NEEDLE, 2)                 \
  X(LADDER, 3)                 \
  X(LADDER_TOP, 4)             \
  X(FALL_P, 5)                 \
  X(OUTSIDE, -1)               \
  X(SHUTTER_TOP, 6)            \
  X(SHUTTER, 7)                \
  X(BOSS, 8)                   \
  X(WATER, 9)                  \
  X(LADDER_CATCH, 10)          \
  X(SHUTTER_TOP_UP, 16)        \
  X(ICE, 20)                   \
  X(DAMAGE_NEEDLE, 21)         \
  X(MAGMA, 22)                 \
  X(WATER_UP, 23)              \
  X(SAND, 24)                  \
  X(O_SPACE, 100)              \
  X(O_WALL, 101)               \
  X(O_NEEDLE, 102)             \
  X(O_LADDER, 103)             \
  X(O_LADDER_TOP, 104)         \
  X(O_FALL_P, 105)             \
  X(O_SHUTTER_TOP, 106)        \
  X(O_SHUTTER, 107)            \
  X(O_WATER, 109)              \
  X(O_SHUTTER_TOP_UP, 116)     \
  X(O_ICE, 120)                \
  X(O_DAMAGE_NEEDLE, 121)      \
  X(O_MAGMA, 122)              \
  X(O_WATER_UP, 123)           \
  X(O_SAND, 124)               \
  X(E_LADDER, 1003)            \
  X(E_LADDER_TOP, 1004)        \
  X(E_WATER, 1009)             \
  X(E_WATER_UP, 1023)          \
  X(E_O_LADDER, 1103)          \
  X(E_O_LADDER_TOP, 1104)      \
  X(E_O_WATER, 1109)           \
  X(E_O_WATER_UP, 1123)        \
  X(MAGMA_FALL_P, 2022)        \
  X(SAND_FALL_P, 2024)

// Draw types of a script object.
#define YMB_CONST_DRAW_TYPES(X) \
  X(DRAW_FLAT, 1)               \
  X(DRAW_STRETCH, 2)            \
  X(DRAW_ROTATE, 4)             \
  X(DRAW_STRETCH_ROTATE, 8)     \
  X(DRAW_POLYGON, 16)           \
  X(DRAW_CURSOR, 32)            \
  X(DRAW_LOOP_X, 64)            \
  X(DRAW_LOOP_Y, 128)

// Blend modes (the kit's blend mode numbers; there is no 5).
#define YMB_CONST_BLEND_MODES(X) \
  X(ALPHA_NONE, 0)               \
  X(ALPHA_NORMAL, 1)             \
  X(ALPHA_ADD, 2)                \
  X(ALPHA_DELETE, 3)             \
  X(ALPHA_MUL, 4)                \
  X(ALPHA_REVERSE, 9)            \
  X(ALPHA_DELETE_ADD, 9999)

// Invulnerability modes of an enemy.
#define YMB_CONST_NOLIFE(X) \
  X(NOLIFE_NONE, 0)         \
  X(NOLIFE_ONCE, 1)         \
  X(NOLIFE_ALWAYS, 2)       \
  X(NOLIFE_STRONG_ONE, 3)

// Update priorities, 1..29.
#define YMB_CONST_PRIORITIES(X)                     \
  X(PRIORITY_EFFECT, 1)                             \
  X(PRIORITY_BG, 2)                                 \
  X(PRIORITY_PLAYER_MOVE, 3)                        \
  X(PRIORITY_PARTICLE, 4)                           \
  X(PRIORITY_ITEM, 5)                               \
  X(PRIORITY_LOW, 6)                                \
  X(PRIORITY_UNIQUE_TALMERN_QUINSEL_SLASH, 7)       \
  X(PRIORITY_UNIQUE_TALMERN_QUINSEL_CHILD, 8)       \
  X(PRIORITY_UNIQUE_TALMERN_QUINSEL_PARENT, 9)      \
  X(PRIORITY_UNIQUE_KESSRA_GLUMM_LINE_EXP, 10)      \
  X(PRIORITY_UNIQUE_DUSKA_CHILD, 11)                \
  X(PRIORITY_UNIQUE_VESRAMOR, 12)                   \
  X(PRIORITY_UNIQUE_XANTHEL_VIRN_CHILD, 13)         \
  X(PRIORITY_UNIQUE_XANTHEL_VIRN_PARENT, 14)        \
  X(PRIORITY_UNIQUE_XANTHEL_VIRN_CHARGE, 15)        \
  X(PRIORITY_UNIQUE_DROMENWASK_EINS_PS, 16)         \
  X(PRIORITY_UNIQUE_DROMENWASK_ZWEI_PS, 17)         \
  X(PRIORITY_UNIQUE_WIBBE_PS, 18)                   \
  X(PRIORITY_ES_TALMERN_QUINSEL_CHILD, 19)          \
  X(PRIORITY_ES_TALMERN_QUINSEL_PARENT, 20)         \
  X(PRIORITY_ES_DUSKA, 21)                          \
  X(PRIORITY_NONE, 22)                              \
  X(PRIORITY_BOSS, 23)                              \
  X(PRIORITY_ES_AMIDA_STRING, 24)                   \
  X(PRIORITY_HIGH, 25)                              \
  X(PRIORITY_GIMMICK, 26)                           \
  X(PRIORITY_WATER, 27)                             \
  X(PRIORITY_MOVEWALL, 28)                          \
  X(PRIORITY_PLAYER_MAIN, 29)

// Draw layers, 1..76.
#define YMB_CONST_LAYERS(X)             \
  X(LAYER_MAPEFFECT_LONGLONG, 1)        \
  X(LAYER_MAP_LONG, 2)                  \
  X(LAYER_MAPEFFECT_LONG, 3)            \
  X(LAYER_MAP_MIDDLELONG, 4)            \
  X(LAYER_UNDERMIDDLE4, 5)              \
  X(LAYER_UNDERMIDDLE3, 6)              \
  X(LAYER_UNDERMIDDLE2, 7)              \
  X(LAYER_UNDERMIDDLE, 8)               \
  X(LAYER_UNDERMIDDLE_ON1, 9)           \
  X(LAYER_UNDERMIDDLE_ON2, 10)          \
  X(LAYER_UNDERMIDDLE_ON3, 11)          \
  X(LAYER_UNDERMIDDLE_ON4, 12)          \
  X(LAYER_UNDERMIDDLE_ON5, 13)          \
  X(LAYER_EC_KOLVE_CANDLE, 14)          \
  X(LAYER_UNIQUE_BGEYE, 15)             \
  X(LAYER_MAP_MIDDLE, 16)               \
  X(LAYER_MAPEFFECT_MIDDLE, 17)         \
  X(LAYER_UNDERCHIP, 18)                \
  X(LAYER_UNDERCHIP_ON1, 19)            \
  X(LAYER_UNDERCHIP_ON2, 20)            \
  X(LAYER_UNDERCHIP_ON3, 21)            \
  X(LAYER_UNDERCHIP_ON4, 22)            \
  X(LAYER_UNDERCHIP_ON5, 23)            \
  X(LAYER_PART_GRADATION_UP, 24)        \
  X(LAYER_PART_GRADATION_DOWN, 25)      \
  X(LAYER_STAGE_CHIP, 26)               \
  X(LAYER_CHIP, 27)                     \
  X(LAYER_WALL, 28)                     \
  X(LAYER_EN_OSPECTRUM, 29)             \
  X(LAYER_OMBREA_SPECTRUM, 30)          \
  X(LAYER_MAPEFFECT_CHIP, 31)           \
  X(LAYER_SHOTEFFECT_UNDER, 32)         \
  X(LAYER_GAUGE, 33)                    \
  X(LAYER_UNDER2, 34)                   \
  X(LAYER_UNDER, 35)                    \
  X(LAYER_UNDER_ON1, 36)                \
  X(LAYER_UNDER_ON2, 37)                \
  X(LAYER_UNDER_ON3, 38)                \
  X(LAYER_UNDER_ON4, 39)                \
  X(LAYER_UNDER_ON5, 40)                \
  X(LAYER_NONE_ITEM, 41)                \
  X(LAYER_NONE, 42)                     \
  X(LAYER_NONE_ON1, 43)                 \
  X(LAYER_NONE_ON2, 44)                 \
  X(LAYER_NONE_ON3, 45)                 \
  X(LAYER_NONE_ON4, 46)                 \
  X(LAYER_NONE_ON5, 47)                 \
  X(LAYER_PLAYER, 48)                   \
  X(LAYER_UNIQUE_DEATH_FIRE, 49)        \
  X(LAYER_NONE_PARTICLE, 50)            \
  X(LAYER_SIMPLE_EFFECT, 51)            \
  X(LAYER_STAGE_CHIP_OVER, 52)          \
  X(LAYER_PLAYERMOVEWALL, 53)           \
  X(LAYER_UNIQUE_DROMENWASK_EINS, 54)   \
  X(LAYER_UNIQUE_DROMENWASK_ZWEI, 55)   \
  X(LAYER_ES_SPIDER_SPIER, 56)          \
  X(LAYER_NONE_ENEMYSHOT, 57)           \
  X(LAYER_UNIQUE_BOMB_EXPLOSION, 58)    \
  X(LAYER_PS_CAN_DELETE_ES, 59)         \
  X(LAYER_PS_TO_ES, 60)                 \
  X(LAYER_NONE_PLAYERSHOT, 61)          \
  X(LAYER_OVER, 62)                     \
  X(LAYER_OVER_OBJECT, 63)              \
  X(LAYER_CHIP_ANIME_OVER, 64)          \
  X(LAYER_PLAYEREFFECT, 65)             \
  X(LAYER_SHOTEFFECT, 66)               \
  X(LAYER_TOP, 67)                      \
  X(LAYER_MAP_SHORT, 68)                \
  X(LAYER_MAPEFFECT_SHORT, 69)          \
  X(LAYER_GAUGE_OVER, 70)               \
  X(LAYER_TALK, 71)                     \
  X(LAYER_SUBTITLE, 72)                 \
  X(LAYER_FLASH, 73)                    \
  X(LAYER_TEXT, 74)                     \
  X(LAYER_ALL_DARK, 75)                 \
  X(LAYER_PEAK, 76)

// Namespace "graphic": texture address modes and rotation orders.
#define YMB_CONST_GRAPHIC(X) \
  X(TEXADDRESS_CLAMP, 3)     \
  X(TEXADDRESS_MIRROR, 2)    \
  X(TEXADDRESS_WRAP, 1)      \
  X(ROT_ORDER_XYZ, 0)        \
  X(ROT_ORDER_XZY, 1)        \
  X(ROT_ORDER_YXZ, 2)        \
  X(ROT_ORDER_YZX, 3)        \
  X(ROT_ORDER_ZXY, 4)        \
  X(ROT_ORDER_ZYX, 5)

// The "ymb" groups in their order of definition.
#define YMB_CONST_YMB_NAMESPACE(X) \
  YMB_CONST_SCREEN_AND_KEYS(X)     \
  YMB_CONST_MAPCHECK(X)            \
  YMB_CONST_CHIPS(X)               \
  YMB_CONST_DRAW_TYPES(X)          \
  YMB_CONST_BLEND_MODES(X)         \
  YMB_CONST_NOLIFE(X)              \
  YMB_CONST_PRIORITIES(X)          \
  YMB_CONST_LAYERS(X)

#define YMB_CONST_DEFINE(name, value) inline constexpr int name = value;
YMB_CONST_YMB_NAMESPACE(YMB_CONST_DEFINE)
YMB_CONST_GRAPHIC(YMB_CONST_DEFINE)
#undef YMB_CONST_DEFINE

// Map-check flag with no script name: GetChip answers the base code (value
// mod 100) without the screen test.
inline constexpr int MAPCHECK_BASE_CODE = 32;

}  // namespace YMB::Const
