// ymb-sim's --stage-start text, as a user pastes it from a run's standard
// error. A text read must print as one that reads back to the same state,
// and a refused one must say why.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "StageStartText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  YMB::Sim::StageStart start;
  std::string error;
  if (!YMB::Sim::ParseStageStart(text, start, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  YMB::Sim::StageStart again;
  if (!YMB::Sim::ParseStageStart(YMB::Sim::StageStartText(start), again, error) || !(again == start)) std::abort();
  return 0;
}
