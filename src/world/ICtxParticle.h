#pragma once
// The face of particles: their two creations.

#include "world/ICtx.h"

namespace YMB {

class ICtxParticle : public virtual ICtx {
 public:
  virtual ITask* createEffect(int kind, int x, int y, int parameter, int half, int priority,
                              const TaskParent& parent) = 0;
  virtual ITask* createEffectScript(int kind, int x, int y, int way, const TaskParent& parent,
                                    const moss::Any& argument) = 0;
};

}  // namespace YMB
