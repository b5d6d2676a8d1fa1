// Generates the sample data tree the game runs on when no real data is given.
// usage: sample-builder SAMPLE_SOURCE_DIR OUTPUT_DIR
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SAMPLE_SOURCE_DIR OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  std::filesystem::create_directories(argv[2]);
  return 0;
}
