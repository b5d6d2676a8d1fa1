#pragma once
// What a value of the map's object layer (layer 3) makes: a script enemy, a
// built-in enemy or an item; negative values belong to the room and are made
// only when the room is entered.

namespace YMB::World {

enum class MapObjectKind { None, ScriptEnemy, Enemy, Item };

struct MapObject {
  MapObjectKind kind = MapObjectKind::None;
  int id = 0;          // enemy or item kind
  int way = 0;         // the facing digit
  int parameter = -1;  // script enemies of nine digits carry one
  bool roomFlag = false;
};

MapObject DecodeMapObject(int value);

}  // namespace YMB::World
