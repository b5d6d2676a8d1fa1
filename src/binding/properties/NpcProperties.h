/*
 * Appends one block of property rows to the table of a kind, so kinds with the same task members
 * share a single list. Each row pairs the script's name with a captureless lambda returning a
 * reference to the field; DefineProperties later makes the getter and the setter from that row.
 */
#pragma once
// The NPC property rows of the kinds whose tasks carry hit boxes (player
// shots, enemy shots, enemies): each reaches the ITaskNPC field of the same
// name.

#include "binding/properties/PropertyTable.h"

namespace YMB::Binding {

// Object::TaskType must have each member below with exactly the type the lambda returns: an int&
// cannot bind to a bool, so a changed field type stops the build instead of converting silently.
template <class Object>
void AddNpcRows(PropertyRows<Object>& rows) {
  using Task = typename Object::TaskType;
  // Rows go after those already in the table. c_gravity uses Decimal and not Float, so 0.65f
  // written by a script is stored as the double 0.65.
  rows.insert(rows.end(), {
      Bool<Object>("c_frozen", +[](Task& t) -> bool& { return t.c_frozen; }),
      Int<Object>("c_frozenCount", +[](Task& t) -> int& { return t.c_frozenCount; }),
      Bool<Object>("c_sandWall", +[](Task& t) -> bool& { return t.c_sandWall; }),
      Bool<Object>("c_eventF", +[](Task& t) -> bool& { return t.c_eventF; }),
      Int<Object>("c_attack", +[](Task& t) -> int& { return t.c_attack; }),
      Decimal<Object>("c_gravity", +[](Task& t) -> double& { return t.c_gravity; }),
      Bool<Object>("c_gravityF", +[](Task& t) -> bool& { return t.c_gravityF; }),
      Int<Object>("c_hit_d", +[](Task& t) -> int& { return t.c_hit_d; }),
      Int<Object>("c_hit_l", +[](Task& t) -> int& { return t.c_hit_l; }),
      Int<Object>("c_hit_r", +[](Task& t) -> int& { return t.c_hit_r; }),
      Int<Object>("c_hit_u", +[](Task& t) -> int& { return t.c_hit_u; }),
      Bool<Object>("c_jump", +[](Task& t) -> bool& { return t.c_jump; }),
      Int<Object>("c_life", +[](Task& t) -> int& { return t.c_life; }),
      Bool<Object>("c_NotDeleteF", +[](Task& t) -> bool& { return t.c_NotDeleteF; }),
      Bool<Object>("c_NotGaugeBlink", +[](Task& t) -> bool& { return t.c_NotGaugeBlink; }),
      Bool<Object>("c_NotTimeStopF", +[](Task& t) -> bool& { return t.c_NotTimeStopF; }),
      Bool<Object>("c_NoWayF", +[](Task& t) -> bool& { return t.c_NoWayF; }),
      Int<Object>("c_org", +[](Task& t) -> int& { return t.c_org; }),
      Bool<Object>("c_snakeF", +[](Task& t) -> bool& { return t.c_snakeF; }),
      Bool<Object>("c_StrongF", +[](Task& t) -> bool& { return t.c_StrongF; }),
      Int<Object>("c_vway", +[](Task& t) -> int& { return t.c_vway; }),
      Bool<Object>("c_wallF", +[](Task& t) -> bool& { return t.c_wallF; }),
  });
}

}  // namespace YMB::Binding
