/*
 * Splits a packed background command into its digit groups; the negative divisors turn the
 * negative number into positive fields.
 */
#include "world/background/BackgroundCommand.h"

#include <cstdint>

namespace YMB::Background {

Command Decode(int value) {
  const std::int64_t v = value;
  Command command;
  command.rateTenths = static_cast<int>((v / -10'000'000) % 100);
  command.mode = static_cast<int>((v / -1'000'000) % 10);
  command.effectCode = static_cast<int>((v / -1'000) % 1000);
  // A picture group of 001 means no graphic and becomes -1, not picture 1.
  command.graphic = v % 1000 == -1 ? -1 : static_cast<int>((-v) % 1000);
  command.scriptMark = static_cast<int>(v / -100'000'000);
  return command;
}

}  // namespace YMB::Background
