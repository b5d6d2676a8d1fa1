#pragma once
// The drawing fields every sprite-drawn task keeps (enemies, enemy shots,
// player shots, particles): what the default sprite draws read. The task bases
// embed one record; scripts reach the fields by their script names, given
// beside each. Flags keep the script's integer, so a script reads back what it
// wrote.

#include <cstdint>

namespace YMB {

// Draw types, as the script constants number them.
enum class DrawType : int {
  Plain = 0,
  Flat = 1,
  Stretch = 2,
  Rotate = 4,
  StretchRotate = 8,
  Polygon = 16,
  Cursor = 32,
  LoopX = 64,
  LoopY = 128,
};

struct SpriteFields {
  int x = 0;           // c_x, world pixels
  int y = 0;           // c_y
  int sizeX = 0;       // c_size_x
  int sizeY = 0;       // c_size_y
  int shiftX = 0;      // c_shift_x, destination shift
  int shiftY = 0;      // c_shift_y
  int shiftOX = 0;     // c_shift_ox, sheet origin
  int shiftOY = 0;     // c_shift_oy
  int orgX = -1;       // c_org_x, source cell for stretching; -1 = whole picture
  int orgY = -1;       // c_org_y
  int anime = 0;       // c_anime, cell column
  int graphic = 0;     // c_graphic, cell row
  // The task's picture, a graph variable; none draws nothing.
  const int* picture = nullptr;
  // Enemies: the picture of the blink phase, when there is one.
  const int* blinkPicture = nullptr;

  std::int32_t way = 0;          // c_way, 1 = flipped horizontally
  std::int32_t notDrawWay = 0;   // c_NotDrawWayF, never flipped
  std::int32_t mirror = 0;       // c_MirrorF, shots: the facing is reversed
  std::int32_t turnStatus = 0;   // c_turn_status, 2 = upside down
  float angle = 0.0f;            // c_angle, radians
  float alpha = 1.0f;            // c_alpha
  int blend = 0;                 // c_blend, an ALPHA_* value
  int drawType = 0;              // c_Draw3D, a DrawType value
  float drawAngle = 0.0f;        // c_draw_angle
  float zLeft = 0.0f;            // c_z_left
  float zRight = 0.0f;           // c_z_right
  std::int32_t bright = 0;       // c_blightF
  float red = 1.0f;              // c_r
  float green = 1.0f;            // c_g
  float blue = 1.0f;             // c_b
  std::int32_t notDraw = 0;      // c_NotDrawF
  std::int32_t backEffect = 0;   // c_BackEffectF, drawn as a screen layer

  // Enemies.
  int life = 1;                  // c_life
  std::int32_t boss = 0;         // c_bossF
  std::int32_t explosion = 0;    // c_explosion
  int blink = 0;                 // c_blink
  std::int32_t damage = 0;       // c_damF
  int damageCount = 0;           // c_damage_count
  int damageX = 0;               // c_damage_x
  int damageY = 0;               // c_damage_y
  std::int32_t notBlink = 0;     // c_NotBlinkF

  // Enemy shots.
  std::int32_t string = 0;       // c_StringF, drawn as a rope of c_anime rows
  // Player shots.
  int hitStatus = 0;             // c_hit_status
};

}  // namespace YMB
