/*
 * Fills the native parameters that no ordered argument reached.
 */
#include "script/runtime/interp/VMInterface.h"

namespace moss {

void VMInterface::bind_native_params(const NativeParam* params, int count, AnyRef* out) const {
  const int named = named_arg_count();
  // With 1 ordered argument and a count of 3, only out[1] and out[2] are written.
  for (int i = ordered_arg_count(); i < count; ++i) {
    out[i] = params[i].default_value;
    if (params[i].name.is_null()) continue;
    for (int k = 0; k < named; ++k) {
      if (raw_equal(named_arg_name(k), params[i].name)) {
        out[i] = named_arg_value(k);
        break;
      }
    }
  }
}

}  // namespace moss
