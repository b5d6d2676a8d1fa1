// Runs a fuzz target's entry point over every file of a saved corpus, so the
// corpus is an ordinary regression test in builds without libFuzzer.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// An input that once hung a target (saved from a fuzzing run's timeout, 30 s
// there) fails the replay when it runs long again; twice that leaves room
// for a loaded machine.
constexpr std::chrono::seconds kSlowInput{60};

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR_OR_FILE...\n", argv[0]);
    return 2;
  }
  std::size_t count = 0;
  std::size_t slow = 0;
  for (int i = 1; i < argc; ++i) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(argv[i])) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i]))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else {
      files.emplace_back(argv[i]);
    }
    for (const auto& file : files) {
      std::ifstream in(file, std::ios::binary);
      std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
      const auto started = std::chrono::steady_clock::now();
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      const auto took = std::chrono::steady_clock::now() - started;
      if (took > kSlowInput) {
        std::fprintf(stderr, "%s took %lld s\n", file.string().c_str(),
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(took).count()));
        ++slow;
      }
      ++count;
    }
  }
  std::printf("%zu corpus inputs ran\n", count);
  return slow == 0 ? 0 : 1;
}
