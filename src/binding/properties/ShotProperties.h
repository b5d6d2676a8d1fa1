/*
 * Appends the shot rows to a kind's table, mapping script names to fields of the task itself or of
 * its sprite. The row builder picked for a field decides how script values are converted on the
 * way in and out.
 */
#pragma once
// The shot property rows of the kinds whose tasks are shots (player shots,
// enemy shots): each reaches the IShotTask field of the same name, and
// c_draw_angle the shot's own draw angle.

#include "binding/properties/PropertyTable.h"

namespace YMB::Binding {

template <class Object>
void AddShotRows(PropertyRows<Object>& rows) {
  using Task = typename Object::TaskType;
  // c_BackEffectF, c_MirrorF and c_hit_status live in the sprite too. The two Flag rows are ints
  // shown as Bool: a stored 2 reads true, and writing that true back stores 1. c_org_v is a
  // double, so its setter clamps to the Int range and turns a non-finite value into 0; c_radius
  // and c_draw_angle are floats and take the value unchanged.
  rows.insert(rows.end(), {
      Bool<Object>("c_ScrollDrawF", +[](Task& t) -> bool& { return t.c_ScrollDrawF; }),
      Float<Object>("c_draw_angle", +[](Task& t) -> float& { return t.sprite.drawAngle; }),
      Flag<Object>("c_BackEffectF", +[](Task& t) -> int& { return t.sprite.backEffect; }),
      Bool<Object>("c_bufF", +[](Task& t) -> bool& { return t.c_bufF; }),
      Int<Object>("c_buf_count", +[](Task& t) -> int& { return t.c_buf_count; }),
      Bool<Object>("c_effect", +[](Task& t) -> bool& { return t.c_effect; }),
      Int<Object>("c_group", +[](Task& t) -> int& { return t.c_group; }),
      Bool<Object>("c_HitDarkF", +[](Task& t) -> bool& { return t.c_HitDarkF; }),
      Int<Object>("c_hit_status", +[](Task& t) -> int& { return t.sprite.hitStatus; }),
      Int<Object>("c_kind", +[](Task& t) -> int& { return t.c_kind; }),
      Int<Object>("c_MapCheckType", +[](Task& t) -> int& { return t.c_MapCheckType; }),
      Flag<Object>("c_MirrorF", +[](Task& t) -> int& { return t.sprite.mirror; }),
      Bool<Object>("c_NoChangeF", +[](Task& t) -> bool& { return t.c_NoChangeF; }),
      Bool<Object>("c_OnceDeleteF", +[](Task& t) -> bool& { return t.c_OnceDeleteF; }),
      Float<Object>("c_org_v", +[](Task& t) -> double& { return t.c_org_v; }),
      Bool<Object>("c_pushShotF", +[](Task& t) -> bool& { return t.c_pushShotF; }),
      Float<Object>("c_radius", +[](Task& t) -> float& { return t.c_radius; }),
      Bool<Object>("c_SlashF", +[](Task& t) -> bool& { return t.c_SlashF; }),
      Int<Object>("c_stopedWay", +[](Task& t) -> int& { return t.c_stopedWay; }),
      Bool<Object>("c_stretchF", +[](Task& t) -> bool& { return t.c_stretchF; }),
      Bool<Object>("c_StringF", +[](Task& t) -> bool& { return t.c_StringF; }),
      Bool<Object>("c_WallStopF", +[](Task& t) -> bool& { return t.c_WallStopF; }),
  });
}

}  // namespace YMB::Binding
