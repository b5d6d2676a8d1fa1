/*
 * Splits one map value into kind, id and extra digits by the range its magnitude falls in, while
 * the sign only sets the room flag. Zero gives the default object of kind None.
 */
#include "world/frame/MapObjectId.h"

#include <cstdint>

namespace YMB::World {

MapObject DecodeMapObject(int value) {
  MapObject object;
  if (value == 0) return object;
  // |INT_MIN| does not fit an int.
  const std::int64_t a = value < 0 ? -std::int64_t{value} : std::int64_t{value};
  object.roomFlag = value < 0;
  if ((a >= 30000 && a <= 59999) || (a >= 100'000'000 && a <= 999'999'999)) {
    object.kind = MapObjectKind::ScriptEnemy;
    if (a >= 100'000'000) {
      // 123456789 gives id 123000000 and parameter 456789.
      object.id = static_cast<int>(a / 1'000'000 * 1'000'000);
      object.parameter = static_cast<int>(a % 1'000'000);
    } else {
      // -30012 gives id 30010, way 2 and the room flag.
      object.id = static_cast<int>(a / 10 * 10);
      object.way = static_cast<int>(a % 10);
    }
  } else if (a >= 200) {
    object.kind = MapObjectKind::Enemy;
    // These ranges use the last digit as part of the id: 1905 stays 1905 with way 0, while 2005
    // becomes id 2000 with way 5.
    if ((a >= 900'000 && a <= 999'999) || (a >= 1900 && a <= 1999)) {
      object.id = static_cast<int>(a);
    } else {
      object.id = static_cast<int>(a / 10 * 10);
      object.way = static_cast<int>(a % 10);
    }
  } else {
    object.kind = MapObjectKind::Item;
    object.id = static_cast<int>(a);
  }
  return object;
}

}  // namespace YMB::World
