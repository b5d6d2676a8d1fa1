// ymb-sim: runs a stage of the game without a window or sound and prints what
// happened, frame by frame with --digest (see Sim.h and SimOptions.h).
#include <iostream>
#include <string>
#include <vector>

#include "Sim.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  YMB::Sim::Options options;
  std::string error;
  if (!YMB::Sim::ParseOptions(arguments, options, error)) {
    std::cerr << "ymb-sim: " << error << '\n' << YMB::Sim::Usage();
    return YMB::Sim::kExitBadInput;
  }
  if (options.help) {
    std::cout << YMB::Sim::Help();
    return YMB::Sim::kExitOk;
  }
  return YMB::Sim::Run(options, std::cout, std::cerr).exitCode;
}
