#pragma once
// The face of items: creation and the spawned-item cells.

#include "world/ICtx.h"

namespace YMB {

class ICtxItem : public virtual ICtx {
 public:
  virtual ITask* createItem(int kind, int cellId, int x, int y, bool roomFlag, const TaskParent& parent) = 0;
  virtual bool markItemSlotSpawned(int cellId) = 0;
  virtual bool releaseItemSlot(int cellId) = 0;
  virtual ITask* fireEffects(int kind, const TaskParent& parent, int count, int x, int y, int parameter) = 0;
};

}  // namespace YMB
