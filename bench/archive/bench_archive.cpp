// Reads a 64 MiB data set of mixed file sizes through the file API, as the
// game's loaders do (size, open, read whole, close): from plain files, from a
// stored archive and from a compressed one.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "archive/ArchiveLayer.h"
#include "archive/ArchiveWriter.h"
#include "archive/DataFile.h"
#include "archive/ScrambleKey.h"

namespace {

// 64u << 20 is 67,108,864 bytes. The file sizes add up to exactly this, because the last file is
// cut to fit.
constexpr std::size_t kDataSetSize = 64u << 20;

// The constructor puts the same files under root in three layouts: loose in plain/data, and packed
// as stored/data.dat and compressed/data.dat. The archive layouts get no data folder, so a path
// such as stored/data/folder3/file11.bin names nothing on disk itself.
struct DataSet {
  std::filesystem::path root;
  std::vector<std::string> names;  // relative to a data folder
  std::size_t bytes = 0;

  DataSet() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ymb-bench-archive-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    // The fixed seed gives repeated runs of one build the same sizes and bytes.
    std::mt19937 random(12345);
    // Sizes spread evenly over orders of magnitude, 512 bytes to 4 MiB, with
    // content that compresses about as well as game data.
    std::uniform_real_distribution<double> magnitude(9, 22);
    ArchiveTree tree;
    for (int index = 0; bytes < kDataSetSize; ++index) {
      // exp2 of 9 to 22 gives 512 bytes to 4 MiB. The loop condition leaves at least one byte to
      // fill, so no file is empty, though the last may be under 512 bytes.
      const auto size = std::min<std::size_t>(static_cast<std::size_t>(std::exp2(magnitude(random))), kDataSetSize - bytes);
      std::vector<std::uint8_t> data(size);
      // Of every three 64-byte blocks the first is random and the other two repeat their block
      // number: bytes 0-63 are random, 64-127 all 1, 128-191 all 2, 192-255 random again.
      for (std::size_t i = 0; i < size; ++i)
        data[i] = (i / 64) % 3 == 0 ? static_cast<std::uint8_t>(random()) : static_cast<std::uint8_t>(i / 64);
      const std::string name = "folder" + std::to_string(index % 8) + "/file" + std::to_string(index) + ".bin";
      // The plain copy has to be written before the next line moves the data into the tree.
      write(root / "plain/data" / name, data);
      tree.add(name, std::move(data));
      names.push_back(name);
      bytes += size;
    }
    YMB::ArchiveWriteOptions options;
    writeArchive(root / "stored/data.dat", YMB::BuildArchive(tree.root, options));
    options.compress = true;
    writeArchive(root / "compressed/data.dat", YMB::BuildArchive(tree.root, options));
    YMB::Archive::SetExtension("dat");
    YMB::Archive::SetKey(YMB::Archive::BuiltInKeyString());
  }
  ~DataSet() { std::filesystem::remove_all(root); }

  struct ArchiveTree {
    YMB::ArchiveNode root{"", true, {}, 0, 0, {}};
    void add(const std::string& name, std::vector<std::uint8_t> data) {
      // Splits at the first slash: "folder3/file11.bin" goes into node "folder3" as "file11.bin".
      // The folder node is made when its first file arrives.
      const std::string folder = name.substr(0, name.find('/'));
      YMB::ArchiveNode* parent = nullptr;
      for (auto& child : root.children)
        if (child.name == folder) parent = &child;
      if (!parent) parent = &root.children.emplace_back(YMB::ArchiveNode{folder, true, {}, 0, 0, {}});
      parent->children.push_back(YMB::ArchiveNode{name.substr(folder.size() + 1), false, std::move(data), 0, 0, {}});
    }
  };

  static void write(const std::filesystem::path& path, const std::vector<std::uint8_t>& data) {
    // An ofstream does not create missing folders.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  }
  static void writeArchive(const std::filesystem::path& path, const std::vector<std::uint8_t>& data) { write(path, data); }
};

const DataSet& Data() {
  // Built on the first call, which ReadDataSet makes ahead of its timed loop, and removed from
  // disk at program exit.
  static const DataSet data;
  return data;
}

void ReadDataSet(benchmark::State& state, const char* layout) {
  const DataSet& data = Data();
  std::vector<std::string> paths;
  for (const auto& name : data.names) paths.push_back((data.root / layout / "data" / name).string());
  std::vector<std::uint8_t> buffer;
  for (auto _ : state) {
    for (const std::string& path : paths) {
      const std::int64_t size = YMB::DataFile::Size(path.c_str());
      // Shrinking keeps the capacity, so the buffer stops reallocating once it has held the
      // largest file.
      buffer.resize(static_cast<std::size_t>(size));
      const YMB::DataFile::Handle handle = YMB::DataFile::Open(path.c_str());
      // A short read also ends the run as an error, so partial data never counts towards the
      // throughput.
      if (handle == 0 || YMB::DataFile::Read(buffer.data(), buffer.size(), handle) != buffer.size()) {
        state.SkipWithError("a file of the data set did not read");
        return;
      }
      YMB::DataFile::Close(handle);
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(data.bytes));
  state.counters["files"] = static_cast<double>(data.names.size());
}

void BM_PlainFiles(benchmark::State& state) { ReadDataSet(state, "plain"); }
void BM_StoredArchive(benchmark::State& state) { ReadDataSet(state, "stored"); }
void BM_CompressedArchive(benchmark::State& state) { ReadDataSet(state, "compressed"); }

// Wall-clock time includes waits on the disk, which CPU time would leave out.
BENCHMARK(BM_PlainFiles)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_StoredArchive)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_CompressedArchive)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
