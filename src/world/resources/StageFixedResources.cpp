/*
 * Keeps one process-wide handle store, built on the first call.
 */
#include "world/resources/StageFixedResources.h"

namespace YMB::Stage {

FixedResourceHandles& FixedResources() {
  static FixedResourceHandles handles;
  return handles;
}

}  // namespace YMB::Stage
