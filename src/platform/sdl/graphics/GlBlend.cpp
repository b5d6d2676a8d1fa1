/*
 * Maps each blend mode to fixed GL blend state, which stays set until the next call.
 */
#include "platform/sdl/graphics/GlBlend.h"

#include <epoxy/gl.h>

#include "platform/KitTypes.h"

namespace YMB {

bool IsKnownBlendMode(int mode) {
  switch (mode) {
    case ALPHA_NONE:
    case ALPHA_NORMAL:
    case ALPHA_ADD:
    case ALPHA_DELETE:
    case ALPHA_MUL:
    case ALPHA_REVERSE:
      return true;
    default:
      return false;
  }
}

void ApplyBlendState(int mode) {
  if (mode == ALPHA_NONE) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  switch (mode) {
    case ALPHA_ADD:
      glBlendEquation(GL_FUNC_ADD);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
    case ALPHA_DELETE:
      // Reverse subtract takes the source from the destination; the plain one would do the
      // opposite.
      glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
    case ALPHA_MUL:
      glBlendEquation(GL_FUNC_ADD);
      glBlendFunc(GL_ZERO, GL_SRC_COLOR);
      break;
    case ALPHA_REVERSE:
      glBlendEquation(GL_FUNC_ADD);
      // Adds s * (1 - d) and d * (1 - s), which moves d towards 1 - d by s: with s = 1, a d of
      // 0.25 becomes 0.75.
      glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_COLOR);
      break;
    default:  // ALPHA_NORMAL
      glBlendEquation(GL_FUNC_ADD);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
}

}  // namespace YMB
