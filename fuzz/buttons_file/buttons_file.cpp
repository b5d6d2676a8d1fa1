// A ymb-sim buttons file as a level author writes it: one button word a line,
// comments, blank lines and "WORD *N" repeats. Every word read must be a
// button word, and no file may read to more than 2^22 frames.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "SimOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::uint32_t> words;
  std::string error;
  const bool read = YMB::Sim::ParseButtonsText(text, words, error);
  if (words.size() > (1u << 22)) std::abort();
  for (std::uint32_t word : words)
    if (word >= (1u << 24)) std::abort();
  if (!read && error.empty()) std::abort();
  return 0;
}
