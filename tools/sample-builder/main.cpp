// Generates the sample data tree the game runs on when no real data is given.
// usage: sample-builder SAMPLE_SOURCE_DIR OUTPUT_DIR
#include <cstdio>
#include <exception>
#include <map>
#include <string>

#include "SampleStep.h"

namespace sample {
namespace {

std::map<std::string, StepFunction>& Steps() {
  static std::map<std::string, StepFunction> steps;
  return steps;
}

}  // namespace

bool RegisterStep(const char* name, StepFunction function) {
  Steps().emplace(name, function);
  return true;
}

}  // namespace sample

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SAMPLE_SOURCE_DIR OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const sample::Context context{argv[1], argv[2]};
  try {
    std::filesystem::create_directories(context.output);
    for (const auto& [name, step] : sample::Steps()) step(context);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sample-builder: %s\n", error.what());
    return 1;
  }
  return 0;
}
