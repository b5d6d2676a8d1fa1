#include "binding/properties/CommonProperties.h"
#include "binding/properties/KindTables.h"
#include "binding/properties/NpcProperties.h"

namespace YMB::Binding {

template <>
const PropertyRows<EnemyShotObject>& KindProperties<EnemyShotObject>() {
  using Object = EnemyShotObject;
  using Task = EnemyShotScript;
  static const PropertyRows<Object> rows = [] {
    PropertyRows<Object> table;
    AddCommonTaskRows(table);
    table.insert(table.end(), {
        Bool<Object>("c_ScrollDrawF", +[](Task& t) -> bool& { return t.c_ScrollDrawF; }),
        // The shot's own draw angle.
        Float<Object>("c_draw_angle", +[](Task& t) -> float& { return t.sprite.drawAngle; }),
    });
    AddNpcRows(table);
    AddStageDataRows(table);
    return table;
  }();
  return rows;
}

}  // namespace YMB::Binding
