#pragma once
// One table of 300 slots remembering which sound variables hold a loaded
// sound effect or voice. The game keeps a persistent table for the common
// sounds and a stage table for the rest, one pair for effects and one for
// voices, so that volumes can be re-applied and every sound stopped, paused and
// resumed together.
//
// A slot stores the variable's address, never the handle, so a reload is seen
// by everyone who reads the variable.

#include <array>

namespace YMB {

struct SoundSlot {
  int* variable = nullptr;  // nullptr: the slot is free
  float factor = 1.0f;      // the effect's volume factor, 0..1; voices keep none
  int pauseMark = 0;        // 1: stopped by the pause and to be resumed
  bool resumesLooped = false;  // one of the looping effects

  bool used() const { return variable != nullptr; }
};

class SoundRegistry {
 public:
  static constexpr int kSlotCount = 300;

  SoundSlot& operator[](int index) { return slots_[static_cast<std::size_t>(index)]; }

  // Takes the lowest free slot for the variable; its index, or -1 when every
  // slot is taken.
  int add(int* variable, bool resumesLooped);
  // The slot that holds the variable; -1 when none does.
  int indexOf(const int* variable) const;
  void clear(int index) { slots_[static_cast<std::size_t>(index)] = SoundSlot{}; }
  void clearAll() { slots_.fill(SoundSlot{}); }

 private:
  std::array<SoundSlot, kSlotCount> slots_{};
};

}  // namespace YMB
