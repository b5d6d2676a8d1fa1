// Generates the sample data tree the game runs on when no real data is given.
// usage: sample-builder SAMPLE_SOURCE_DIR OUTPUT_DIR
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <stdexcept>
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
    // Every run starts from an empty tree: steps skip pictures an earlier
    // step drew, so a tree kept from an older builder would keep its old
    // pictures. Only a tree this tool made (its mark) is ever removed.
    const std::filesystem::path mark = context.output / ".sample-builder";
    if (std::filesystem::exists(context.output) && !std::filesystem::is_empty(context.output) &&
        !std::filesystem::exists(mark)) {
      std::fprintf(stderr, "sample-builder: %s is not empty and was not made by this tool; remove it first\n",
                   context.output.string().c_str());
      return 1;
    }
    std::filesystem::remove_all(context.output);
    std::filesystem::create_directories(context.output);
    std::FILE* written = std::fopen(mark.string().c_str(), "w");
    if (written == nullptr) throw std::runtime_error("cannot write " + mark.string());
    std::fclose(written);
    for (const auto& [name, step] : sample::Steps()) step(context);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sample-builder: %s\n", error.what());
    return 1;
  }
  return 0;
}
