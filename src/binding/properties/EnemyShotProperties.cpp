#include "binding/properties/CommonProperties.h"
#include "binding/properties/KindTables.h"
#include "binding/properties/NpcProperties.h"
#include "binding/properties/ShotProperties.h"

namespace YMB::Binding {

// The enemy shot is a shot like the player's: the same shot group.
template <>
const PropertyRows<EnemyShotObject>& KindProperties<EnemyShotObject>() {
  using Object = EnemyShotObject;
  static const PropertyRows<Object> rows = [] {
    PropertyRows<Object> table;
    AddCommonTaskRows(table);
    AddShotRows(table);
    AddNpcRows(table);
    AddStageDataRows(table);
    return table;
  }();
  return rows;
}

}  // namespace YMB::Binding
