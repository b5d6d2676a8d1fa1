#pragma once
// Plain values exchanged with the kit: handles, colours, vertices, matrices.
//
// Every kit resource (image, sound, font, model) is an int handle; -1 means
// failure. The kit owns what stands behind a handle and frees it on delete and
// at KitEnd.

#include <cstdint>
#include <functional>

namespace YMB {

using KitColor = std::uint32_t;  // 0x00RRGGBB

constexpr KitColor KitMakeColor(int r, int g, int b) {
  return (static_cast<KitColor>(r & 0xFF) << 16) | (static_cast<KitColor>(g & 0xFF) << 8) |
         static_cast<KitColor>(b & 0xFF);
}

// Blend modes, shared with the scripts as the ALPHA_ constants.
enum KitBlendMode : int {
  ALPHA_NONE = 0,
  ALPHA_NORMAL = 1,
  ALPHA_ADD = 2,
  ALPHA_DELETE = 3,  // subtractive
  ALPHA_MUL = 4,
  ALPHA_REVERSE = 9,  // inverts the destination
  ALPHA_DELETE_ADD = 9999,  // game-side two-pass mode; the kit never sees it
};

// KitSetDrawTarget: the back buffer.
constexpr int KIT_BACK_BUFFER = -2;

// KitPlaySound play types.
enum KitPlayType : int {
  KIT_PLAY_NORMAL = 0,  // waits until the sound ends
  KIT_PLAY_BACK = 1,    // returns at once
  KIT_PLAY_LOOP = 3,    // returns at once and loops
};

// KitMessageBox answers, the classic dialog results.
constexpr int KIT_ID_OK = 1;
constexpr int KIT_ID_CANCEL = 2;

// Pad state bits returned by KitGetPadState.
enum KitPadBit : int {
  KIT_PAD_DOWN = 0x0001,
  KIT_PAD_LEFT = 0x0002,
  KIT_PAD_RIGHT = 0x0004,
  KIT_PAD_UP = 0x0008,
  KIT_PAD_1 = 0x0010,
  KIT_PAD_2 = 0x0020,
  KIT_PAD_3 = 0x0040,
  KIT_PAD_4 = 0x0080,
  KIT_PAD_5 = 0x0100,
  KIT_PAD_6 = 0x0200,
  KIT_PAD_7 = 0x0400,
  KIT_PAD_8 = 0x0800,
  KIT_PAD_9 = 0x1000,
  KIT_PAD_10 = 0x2000,
  KIT_PAD_11 = 0x4000,
  KIT_PAD_12 = 0x8000,
};

// A vertex of KitDrawPolygon3D: position, colour (0xAARRGGBB) and texture coordinate.
struct KitVertex {
  float x, y, z;
  std::uint32_t color;
  float u, v;
};

// A lit vertex of KitDrawIndexedTriangles3D.
struct KitVertex3D {
  float x, y, z;
  float nx, ny, nz;
  std::uint32_t diffuse;   // 0xAARRGGBB
  std::uint32_t specular;  // 0xAARRGGBB
  float u, v;
};

// Row-major 4x4 matrix; a point is a row vector multiplied on the left.
struct KitMatrix {
  float m[4][4];
};

struct KitDateTime {
  int year, month, day, hour, minute, second, millisecond;
};

using KitCallback = std::function<void()>;

}  // namespace YMB
