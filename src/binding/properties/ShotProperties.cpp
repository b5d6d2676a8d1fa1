/*
 * Assembles the player shot's property table once, from the shared common, shot, NPC and stage
 * data rows, and returns that same table by reference on later calls.
 */
#include "binding/properties/ShotProperties.h"

#include "binding/properties/CommonProperties.h"
#include "binding/properties/KindTables.h"
#include "binding/properties/NpcProperties.h"

namespace YMB::Binding {

template <>
const PropertyRows<PlayerShotObject>& KindProperties<PlayerShotObject>() {
  using Object = PlayerShotObject;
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
