/*
 * Builds the property table of the particle kind: the common task rows, the particle's own rows,
 * then the stage data rows.
 */
#include "binding/properties/CommonProperties.h"
#include "binding/properties/KindTables.h"

namespace YMB::Binding {

template <>
const PropertyRows<ParticleObject>& KindProperties<ParticleObject>() {
  using Object = ParticleObject;
  using Task = ParticleScript;
  // Built on the first call and complete before it is returned, so the row addresses that
  // DefineProperties keeps as payloads do not move afterwards.
  static const PropertyRows<Object> rows = [] {
    PropertyRows<Object> table;
    AddCommonTaskRows(table);
    // Two names differ from their fields: c_ScrollDrawF reaches keepInScroll, and c_draw_angle
    // reaches drawAngle in the sprite.
    table.insert(table.end(), {
        // The particle's own flag, not the Draw3DUsable one.
        Bool<Object>("c_ScrollDrawF", +[](Task& t) -> bool& { return t.keepInScroll; }),
        Float<Object>("c_draw_angle", +[](Task& t) -> float& { return t.sprite.drawAngle; }),
        Int<Object>("c_half", +[](Task& t) -> int& { return t.c_half; }),
        Int<Object>("c_param", +[](Task& t) -> int& { return t.c_param; }),
        Bool<Object>("c_TimeStop", +[](Task& t) -> bool& { return t.c_TimeStop; }),
        Bool<Object>("c_AllTimeStop", +[](Task& t) -> bool& { return t.c_AllTimeStop; }),
        Float<Object>("c_power", +[](Task& t) -> float& { return t.c_power; }),
        Int<Object>("c_init_x", +[](Task& t) -> int& { return t.c_init_x; }),
        Int<Object>("c_init_y", +[](Task& t) -> int& { return t.c_init_y; }),
    });
    AddStageDataRows(table);
    return table;
  }();
  return rows;
}

}  // namespace YMB::Binding
