#pragma once
// A fixed-capacity table of owned records reached by 32-bit handles: the slot
// number with a tag in the top four bits. A handle is valid only with the
// table's tag and a slot below the capacity, so 0 is never a record.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace YMB {

template <class T>
class SlotTable {
 public:
  using Handle = std::uint32_t;
  static constexpr Handle kSlotMask = 0x0FFFFFFFu;

  SlotTable(std::size_t capacity, Handle tag) : capacity_(capacity), tag_(tag) {}

  std::size_t count() const { return count_; }
  bool full() const { return count_ >= capacity_; }

  // The handle of the first empty slot now holding the record; 0 when full.
  Handle insert(std::unique_ptr<T> record) {
    for (std::size_t slot = 0; slot < capacity_; ++slot) {
      if (slot == slots_.size()) slots_.emplace_back();
      if (!slots_[slot]) {
        slots_[slot] = std::move(record);
        ++count_;
        return tag_ | static_cast<Handle>(slot);
      }
    }
    return 0;
  }

  T* find(Handle handle) const {
    const std::size_t slot = slotOf(handle);
    return slot < slots_.size() ? slots_[slot].get() : nullptr;
  }

  std::unique_ptr<T> take(Handle handle) {
    const std::size_t slot = slotOf(handle);
    if (slot >= slots_.size() || !slots_[slot]) return nullptr;
    --count_;
    return std::move(slots_[slot]);
  }

 private:
  std::size_t slotOf(Handle handle) const {
    return (handle & ~kSlotMask) == tag_ ? handle & kSlotMask : capacity_;
  }

  std::size_t capacity_;
  Handle tag_;
  std::vector<std::unique_ptr<T>> slots_;
  std::size_t count_ = 0;
};

}  // namespace YMB
