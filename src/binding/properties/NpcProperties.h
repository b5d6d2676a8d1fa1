#pragma once
// The NPC property rows of the kinds whose tasks carry hit boxes (player
// shots, enemy shots, enemies): each reaches the field of the same name.

#include "binding/properties/PropertyTable.h"

namespace YMB::Binding {

template <class Object>
void AddNpcRows(PropertyRows<Object>& rows) {
  using Task = typename Object::TaskType;
  rows.insert(rows.end(), {
      Bool<Object>("c_frozen", +[](Task& t) -> bool& { return t.c_frozen; }),
      Int<Object>("c_frozenCount", +[](Task& t) -> int& { return t.c_frozenCount; }),
      Bool<Object>("c_sandWall", +[](Task& t) -> bool& { return t.c_sandWall; }),
      Int<Object>("c_attack", +[](Task& t) -> int& { return t.c_attack; }),
      Int<Object>("c_hit_d", +[](Task& t) -> int& { return t.c_hit_d; }),
      Int<Object>("c_hit_l", +[](Task& t) -> int& { return t.c_hit_l; }),
      Int<Object>("c_hit_r", +[](Task& t) -> int& { return t.c_hit_r; }),
      Int<Object>("c_hit_u", +[](Task& t) -> int& { return t.c_hit_u; }),
      Int<Object>("c_life", +[](Task& t) -> int& { return t.c_life; }),
      Bool<Object>("c_NoWayF", +[](Task& t) -> bool& { return t.c_NoWayF; }),
  });
}

}  // namespace YMB::Binding
