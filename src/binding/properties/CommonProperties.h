/*
 * Builds the property rows shared by the kinds in two parts: rows over the task's own fields and
 * rows over the stage data. Most task rows hand out a reference to one field; where a property
 * spans two fields or depends on the facing, a Computed row pairs a getter with a setter from the
 * detail functions. Stage rows are Computed as well, since their values lie behind the object's
 * context and not in the task. The helpers dereference the task or context pointer with no test of
 * their own, so they need a bound object.
 */
#pragma once
// The property rows every kind shares: the task base, motion, position and
// speed, appearance and the stage data. The kinds' tables start from these
// and add their own (binding/properties/*Properties.cpp). A kind's task
// must offer the task base fields, the sprite fields and the Movable block.

#include "app/state/GameState.h"
#include "binding/properties/PropertyTable.h"
#include "world/ICtx.h"
#include "world/StageData.h"

namespace YMB::Binding {

namespace detail {

// Reads the whole-number sprite position, not c_move_x and c_move_y, so a fraction held in those
// two does not show in c_position.
template <class Object>
moss::AnyRef GetPosition(Object& object) {
  const auto& task = object.boundTaskRef();
  return ScriptValues::MakeVector2({static_cast<double>(task.sprite.x), static_cast<double>(task.sprite.y)});
}

template <class Object>
void SetPosition(Object& object, const moss::Any& value) {
  // A value that holds no Vector2 leaves both coordinates as they were.
  const Vector2* position = ScriptValues::AsVector2(value);
  if (position == nullptr) return;
  auto& task = object.boundTaskRef();
  // The exact coordinate goes to c_move_x and its truncated form to the sprite, so the two stay in
  // step: x 12.7 stores 12.7 and 12, and c_position then reads back 12.0. The rows c_x and
  // c_move_x each reach just one of the pair.
  task.c_move_x = position->x;
  task.sprite.x = TruncateToInt(task.c_move_x);
  task.c_move_y = position->y;
  task.sprite.y = TruncateToInt(task.c_move_y);
}

// Speed has no whole-number copy, so unlike the position it reads back with its fraction.
template <class Object>
moss::AnyRef GetVector(Object& object) {
  const auto& task = object.boundTaskRef();
  return ScriptValues::MakeVector2({task.c_vx, task.c_vy});
}

template <class Object>
void SetVector(Object& object, const moss::Any& value) {
  // Checked before the task is touched: speed changes in both components or not at all.
  const Vector2* speed = ScriptValues::AsVector2(value);
  if (speed == nullptr) return;
  auto& task = object.boundTaskRef();
  task.c_vx = speed->x;
  task.c_vy = speed->y;
}

template <class Object>
moss::AnyRef GetFrontVx(Object& object) {
  const auto& task = object.boundTaskRef();
  // Speed along the facing: positive means moving forwards. With way 0 and c_vx -3 the result is
  // 3; any way other than 1 counts as the negated side.
  return moss::AnyRef(moss::Any(static_cast<float>(task.sprite.way == 1 ? task.c_vx : -task.c_vx)));
}

// Inverse of GetFrontVx for the facings 0 and 1: turns a forward speed into a signed c_vx. The
// facing is read at the time of the call, so a later change of way does not turn c_vx round.
template <class Object>
void SetFrontVx(Object& object, const moss::Any& value) {
  auto& task = object.boundTaskRef();
  const double speed = StoredDouble(value.as_float());
  if constexpr (Object::Traits::kind == ScriptKind::Enemy) {
    // The enemy's form, alike for the facings 0 and 1.
    const double way = task.sprite.way;
    // For speed 3, way 1 gives 1*3 - 0*3 = 3 and way 0 gives 0*3 - 1*3 = -3. Other facings scale
    // the speed: way 2 gives 2*3 - (-1)*3 = 9, where the other kinds would store -3. Merging the
    // two branches would change that result.
    task.c_vx = StoredDouble(static_cast<float>(way * speed - (1.0 - way) * speed));
  } else {
    // Anything but way 1 takes the negative sign, the same test the getter makes.
    task.c_vx = task.sprite.way == 1 ? speed : -speed;
  }
}

// Returns a reference into the context's stage data, so a write through it is a write to the stage
// and not to a copy held by the object.
template <class Object>
StageData& Stage(Object& object) {
  return object.context().stageData();
}

}  // namespace detail

// Task base, motion, position and speed, and the appearance fields other
// than c_ScrollDrawF and c_draw_angle (which differ by kind).
template <class Object>
void AddCommonTaskRows(PropertyRows<Object>& rows) {
  using Task = typename Object::TaskType;
  // Appends, so rows already in the table keep their places ahead of these. The plus sign turns
  // each captureless lambda into a plain function pointer. Two fields have two names each: c_anime
  // and c_graphic_x share sprite.anime, c_graphic and c_graphic_y share sprite.graphic, so a write
  // to one shows in the other. c_status and c_count are wrapped in the task, and raw() gives the
  // bare int that the row refers to.
  rows.insert(rows.end(), {
      Int<Object>("c_priority", +[](Task& t) -> int& { return t.c_priority; }),
      Int<Object>("c_status", +[](Task& t) -> int& { return t.c_status.raw(); }),
      Int<Object>("c_num", +[](Task& t) -> int& { return t.c_num; }),
      Int<Object>("c_count", +[](Task& t) -> int& { return t.c_count.raw(); }),
      Int<Object>("c_layer", +[](Task& t) -> int& { return t.c_layer; }),
      Int<Object>("c_x", +[](Task& t) -> int& { return t.sprite.x; }),
      Int<Object>("c_y", +[](Task& t) -> int& { return t.sprite.y; }),
      Int<Object>("c_size_x", +[](Task& t) -> int& { return t.sprite.sizeX; }),
      Int<Object>("c_size_y", +[](Task& t) -> int& { return t.sprite.sizeY; }),
      Int<Object>("c_shift_x", +[](Task& t) -> int& { return t.sprite.shiftX; }),
      Int<Object>("c_shift_y", +[](Task& t) -> int& { return t.sprite.shiftY; }),
      Int<Object>("c_shift_ox", +[](Task& t) -> int& { return t.sprite.shiftOX; }),
      Int<Object>("c_shift_oy", +[](Task& t) -> int& { return t.sprite.shiftOY; }),
      Int<Object>("c_org_x", +[](Task& t) -> int& { return t.sprite.orgX; }),
      Int<Object>("c_org_y", +[](Task& t) -> int& { return t.sprite.orgY; }),
      Int<Object>("c_anime", +[](Task& t) -> int& { return t.sprite.anime; }),
      Int<Object>("c_graphic_x", +[](Task& t) -> int& { return t.sprite.anime; }),
      Int<Object>("c_graphic", +[](Task& t) -> int& { return t.sprite.graphic; }),
      Int<Object>("c_graphic_y", +[](Task& t) -> int& { return t.sprite.graphic; }),
      Flag<Object>("c_NotDrawF", +[](Task& t) -> int& { return t.sprite.notDraw; }),
      Bool<Object>("c_overlapF", +[](Task& t) -> bool& { return t.c_overlapF; }),
      // Motion.
      Float<Object>("c_move_x", +[](Task& t) -> double& { return t.c_move_x; }),
      Float<Object>("c_move_y", +[](Task& t) -> double& { return t.c_move_y; }),
      Int<Object>("c_way", +[](Task& t) -> int& { return t.sprite.way; }),
      Float<Object>("c_vx", +[](Task& t) -> double& { return t.c_vx; }),
      Float<Object>("c_vy", +[](Task& t) -> double& { return t.c_vy; }),
      Bool<Object>("c_flyF", +[](Task& t) -> bool& { return t.c_flyF; }),
      Bool<Object>("c_NotMoveF", +[](Task& t) -> bool& { return t.c_NotMoveF; }),
      Int<Object>("c_turn_status", +[](Task& t) -> int& { return t.sprite.turnStatus; }),
      // Position and speed together.
      Computed<Object>("c_position", PropertyType::Vector2, &detail::GetPosition<Object>, &detail::SetPosition<Object>),
      Computed<Object>("c_vector", PropertyType::Vector2, &detail::GetVector<Object>, &detail::SetVector<Object>),
      Computed<Object>("c_front_vx", PropertyType::Float, &detail::GetFrontVx<Object>, &detail::SetFrontVx<Object>),
      // Appearance.
      Float<Object>("c_angle", +[](Task& t) -> float& { return t.sprite.angle; }),
      Float<Object>("c_alpha", +[](Task& t) -> float& { return t.sprite.alpha; }),
      Int<Object>("c_blend", +[](Task& t) -> int& { return t.sprite.blend; }),
      Int<Object>("c_Draw3D", +[](Task& t) -> int& { return t.sprite.drawType; }),
      Flag<Object>("c_NotDrawWayF", +[](Task& t) -> int& { return t.sprite.notDrawWay; }),
      Float<Object>("c_z_left", +[](Task& t) -> float& { return t.sprite.zLeft; }),
      Float<Object>("c_z_right", +[](Task& t) -> float& { return t.sprite.zRight; }),
      Flag<Object>("c_blightF", +[](Task& t) -> int& { return t.sprite.bright; }),
      Float<Object>("c_r", +[](Task& t) -> float& { return t.sprite.red; }),
      Float<Object>("c_g", +[](Task& t) -> float& { return t.sprite.green; }),
      Float<Object>("c_b", +[](Task& t) -> float& { return t.sprite.blue; }),
  });
}

// The stage data every task of a stage shares. Stage flags take the value's truth.
template <class Object>
void AddStageDataRows(PropertyRows<Object>& rows) {
  using detail::Stage;
  // Takes the row by value, marks it and hands it back, so a flag row can be wrapped in place
  // inside the list. The setters of the wrapped rows read their value with is_true() to match.
  auto truth = [](PropertyRow<Object> row) {
    row.byTruth = true;
    return row;
  };
  // Each accessor fetches the stage data anew through the object's context, so no row keeps a
  // pointer to it. Fog is stored as an int: the getter reports any nonzero value as true, while
  // the setter writes just 1 or 0. The vertical section goes through its own getter and setter
  // instead of a field.
  rows.insert(rows.end(), {
      Computed<Object>("c_water_level", PropertyType::Int,
          +[](Object& o) { return moss::AnyRef(moss::Any(Stage(o).drawFields.waterLevel)); },
          +[](Object& o, const moss::Any& v) { Stage(o).drawFields.waterLevel = v.as_int(); }),
      truth(Computed<Object>("c_scroll_y", PropertyType::Bool,
          +[](Object& o) { return moss::AnyRef(moss::Any(Stage(o).verticalSection())); },
          +[](Object& o, const moss::Any& v) { Stage(o).setVerticalSection(v.is_true()); })),
      truth(Computed<Object>("c_sd_CandleF", PropertyType::Bool,
          +[](Object& o) { return moss::AnyRef(moss::Any(Stage(o).candle)); },
          +[](Object& o, const moss::Any& v) { Stage(o).candle = v.is_true(); })),
      truth(Computed<Object>("c_sd_FogF", PropertyType::Bool,
          +[](Object& o) { return moss::AnyRef(moss::Any(Stage(o).drawFields.fog != 0)); },
          +[](Object& o, const moss::Any& v) { Stage(o).drawFields.fog = v.is_true() ? 1 : 0; })),
      truth(Computed<Object>("c_sd_QuakeF", PropertyType::Bool,
          +[](Object& o) { return moss::AnyRef(moss::Any(Stage(o).quake)); },
          +[](Object& o, const moss::Any& v) { Stage(o).quake = v.is_true(); })),
      Computed<Object>("c_sd_Spark", PropertyType::Int,
          // The one spark value: the rooms' effect codes write it too.
          +[](Object& o) { return moss::AnyRef(moss::Any(Stage(o).gimmicks.sparks.level)); },
          +[](Object& o, const moss::Any& v) { Stage(o).gimmicks.sparks.level = v.as_int(); }),
      Computed<Object>("c_sd_SnowEffect", PropertyType::Int,
          +[](Object& o) { return moss::AnyRef(moss::Any(Stage(o).snowEffect)); },
          +[](Object& o, const moss::Any& v) { Stage(o).snowEffect = v.as_int(); }),
      Computed<Object>("c_sd_bgm_basename", PropertyType::String,
          +[](Object& o) { return moss::make_string(Stage(o).bgmBaseName); },
          +[](Object& o, const moss::Any& v) { Stage(o).bgmBaseName = std::string(moss::string_view_of(v)); }),
      Computed<Object>("c_sd_chip_vector", PropertyType::Vector2,
          +[](Object& o) { return ScriptValues::MakeVector2({Stage(o).chipVectorX, Stage(o).chipVectorY}); },
          +[](Object& o, const moss::Any& v) {
            // Without a Vector2 in the value the stage keeps both components; otherwise both are
            // replaced together.
            if (const Vector2* vector = ScriptValues::AsVector2(v)) {
              Stage(o).chipVectorX = vector->x;
              Stage(o).chipVectorY = vector->y;
            }
          }),
      truth(Computed<Object>("c_sd_block_term", PropertyType::Bool,
          +[](Object& o) { return moss::AnyRef(moss::Any(Stage(o).blockTerm)); },
          +[](Object& o, const moss::Any& v) { Stage(o).blockTerm = v.is_true(); })),
  });
}

}  // namespace YMB::Binding
