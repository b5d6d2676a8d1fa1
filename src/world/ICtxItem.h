#pragma once
// The face of items: creation and the spawned-item cells.

#include "world/ICtx.h"

namespace YMB {

class ICtxItem : public virtual ICtx {
 public:
  virtual ITask* createItem(int kind, Point at, int cellId, bool roomFlag, const TaskParent& parent) = 0;
  virtual bool markItemSlotSpawned(int cellId) = 0;
  virtual bool releaseItemSlot(int cellId) = 0;
  virtual ITask* fireEffects(int kind, Point at, int count, int parameter, const TaskParent& parent) = 0;
};

}  // namespace YMB
