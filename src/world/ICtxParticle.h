#pragma once
// The face of particles: their two creations.

#include "world/ICtx.h"

namespace YMB {

class ICtxParticle : public virtual ICtx {
 public:
  virtual ITask* createEffect(const EffectRequest& request) = 0;
  virtual ITask* createEffectScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                    const moss::Any& argument) = 0;
};

}  // namespace YMB
