#pragma once
// One table of 300 slots remembering which graph variables hold a loaded
// picture and the path each came from. The game keeps two: a persistent one for
// the start-up pictures and a scene one for the rest, so that a scene's pictures
// can be released together and every picture re-created after the kit lost them.
//
// A slot stores the variable's address, never the handle, so a reload writes the
// new handle straight into the variable everybody reads.

#include <array>
#include <cstddef>

namespace YMB {

class GraphicRegistry {
 public:
  static constexpr int kSlotCount = 300;
  // Paths are kept with their terminator in 260 bytes, longer ones truncated.
  static constexpr std::size_t kPathCapacity = 260;

  int* variableAt(int index) const { return variables_[static_cast<std::size_t>(index)]; }
  const char* pathAt(int index) const { return paths_[static_cast<std::size_t>(index)].data(); }
  // True when the slot's path equals the path as this table would store it.
  bool pathEquals(int index, const char* path) const;

  // Stores the variable and the path in the lowest empty slot; its index, or
  // -1 when every slot is taken.
  int add(int* variable, const char* path);
  void setVariable(int index, int* variable) { variables_[static_cast<std::size_t>(index)] = variable; }
  void setPath(int index, const char* path);
  void clear(int index);

 private:
  std::array<int*, kSlotCount> variables_{};
  std::array<std::array<char, kPathCapacity>, kSlotCount> paths_{};
};

}  // namespace YMB
