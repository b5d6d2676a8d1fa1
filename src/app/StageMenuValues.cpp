/*
 * Holds the one shared StageMenuValues object, built on the first call.
 */
#include "app/StageMenuValues.h"

namespace YMB::Stage {

StageMenuValues& MenuValues() {
  static StageMenuValues values;
  return values;
}

}  // namespace YMB::Stage
