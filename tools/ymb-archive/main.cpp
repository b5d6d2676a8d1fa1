// ymb-archive: packs folders into the game's archives, lists and extracts
// them, and reads a data path exactly as the game does.
//
//   ymb-archive pack DIR ARCHIVE [--version N] [--compress]
//   ymb-archive list ARCHIVE
//   ymb-archive extract ARCHIVE DIR
//   ymb-archive cat PATH
// Every command takes --key TEXT (default: the game's key) or --key-bytes HEX.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "ToolOptions.h"
#include "archive/ArchiveFile.h"
#include "archive/ArchiveLayer.h"
#include "archive/ArchiveLog.h"
#include "archive/ArchiveWriter.h"
#include "archive/DataFile.h"
#include "platform/ShiftJis.h"

namespace ymbarchive {
namespace {

using YMB::ArchiveFile;

constexpr const char* kUsage =
    "usage: ymb-archive pack DIR ARCHIVE [--version N] [--compress]\n"
    "       ymb-archive list ARCHIVE\n"
    "       ymb-archive extract ARCHIVE DIR\n"
    "       ymb-archive cat PATH\n"
    "options: --key TEXT | --key-bytes HEX (12 bytes)\n";

// Returns the exit status as well as printing, so a command can end with `return Fail(...)`.
int Fail(const std::string& message) {
  std::fprintf(stderr, "ymb-archive: %s\n", message.c_str());
  return 1;
}

// A stream that did not open stays failed through the write, so the one test at the end also
// reports a path that cannot be opened. An existing file is overwritten.
bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

int Pack(const ToolOptions& options) {
  const std::filesystem::path folder = options.operands[0];
  const std::filesystem::path archivePath = options.operands[1];
  if (!std::filesystem::is_directory(folder)) return Fail(folder.string() + " is not a folder");
  YMB::ArchiveWriteOptions writeOptions;
  writeOptions.version = options.version;
  writeOptions.compress = options.compress;
  writeOptions.key = options.key;
  // The whole archive is built in memory before anything is written; an exception thrown here
  // reaches main with the old archive untouched.
  const auto bytes = YMB::BuildArchive(YMB::ReadFolderTree(folder), writeOptions);
  // A bare file name has an empty parent path, which leaves no folder to create.
  if (archivePath.has_parent_path()) std::filesystem::create_directories(archivePath.parent_path());
  // A new file beside the old one, renamed over it, so a failed pack keeps the old archive.
  const std::filesystem::path partial = archivePath.string() + ".partial";
  if (!WriteFile(partial, bytes)) return Fail("cannot write " + partial.string());
  std::filesystem::rename(partial, archivePath);
  return 0;
}

using Visitor = std::function<void(const std::string&, const ArchiveFile::Entry&)>;

// Visits every entry below a folder with its path inside the archive; a
// damaged archive's folder that leads back to one being walked is not entered.
void Walk(const ArchiveFile& archive, std::uint32_t folder, const std::string& prefix, std::set<std::uint32_t>& walking,
          const Visitor& visit) {
  // `walking` holds the folders from the root down to this one, not every folder seen so far. If
  // folder 5 has an entry whose data is 5, that entry is visited but not entered, which ends the
  // recursion.
  walking.insert(folder);
  const std::uint32_t count = archive.entryCount(folder);
  for (std::uint32_t index = 0; index < count; ++index) {
    const ArchiveFile::Entry entry = archive.entryAt(folder, index);
    const std::string path = prefix + std::string(archive.storedName(entry));
    visit(path, entry);
    // The entry is visited before its contents. Extract depends on this order: a folder has to
    // exist on disk before the files in it are written.
    if (entry.isDirectory() && !walking.contains(entry.data)) Walk(archive, entry.data, path + "/", walking, visit);
  }
  // Taken out again on the way back, so a folder that two different parents lead to is walked
  // under both paths.
  walking.erase(folder);
}

void Walk(const ArchiveFile& archive, const Visitor& visit) {
  std::set<std::uint32_t> walking;
  Walk(archive, ArchiveFile::kRoot, "", walking, visit);
}

// A stored path that stays inside the folder it is extracted to.
bool IsSafeRelativePath(const std::string& path) {
  // Checks the path one component at a time: "a/b" gives "a", then "b", and passes. A leading,
  // doubled or trailing slash makes an empty component, so "/a", "a//b" and "a/" are refused.
  // "a/../b" is refused too, although it would end up inside the folder.
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = path.find('/', at);
    const std::string component = path.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (component.empty() || component == "." || component == "..") return false;
    if (end == std::string::npos) return true;
    at = end + 1;
  }
}

// Prints the reason itself when the archive does not open, so a caller that gets null only has to
// return 1.
std::unique_ptr<ArchiveFile> OpenArchiveFile(const ToolOptions& options) {
  auto archive = ArchiveFile::OpenStreamed(options.operands[0], options.key);
  if (!archive) Fail("cannot open " + options.operands[0] + " as an archive under this key");
  return archive;
}

int List(const ToolOptions& options) {
  const auto archive = OpenArchiveFile(options);
  if (!archive) return 1;
  std::printf("version %u\n", archive->header().version);
  // The columns are size, packed size and path. An entry that is not compressed shows "stored" in
  // the second, and a folder leaves both blank.
  Walk(*archive, [](const std::string& path, const ArchiveFile::Entry& entry) {
    if (entry.isDirectory())
      std::printf("%12s %12s  %s/\n", "", "", path.c_str());
    else if (entry.isCompressed())
      std::printf("%12u %12u  %s\n", entry.size, entry.packedSize, path.c_str());
    else
      std::printf("%12u %12s  %s\n", entry.size, "stored", path.c_str());
  });
  return 0;
}

int Extract(const ToolOptions& options) {
  const auto archive = OpenArchiveFile(options);
  if (!archive) return 1;
  const std::filesystem::path target = options.operands[1];
  std::filesystem::create_directories(target);
  // Turns to 1 at the first entry that fails and is not set back, while the walk goes on: one bad
  // entry does not keep the others from being extracted, but the exit status still tells of it.
  int result = 0;
  Walk(*archive, [&](const std::string& path, const ArchiveFile::Entry& entry) {
    // The `return` below leaves only this visit. Walk still enters a refused folder, but the paths
    // below it contain the same component and are refused in turn, each with its own message.
    if (!IsSafeRelativePath(path)) {
      result = Fail("refusing the name " + path);
      return;
    }
    if (entry.isDirectory()) {
      std::filesystem::create_directories(target / path);
      return;
    }
    std::vector<std::uint8_t> data;
    if (!archive->loadEntry(entry, data)) {
      result = Fail("damaged entry " + path);
      return;
    }
    if (!WriteFile(target / path, data)) result = Fail("cannot write " + (target / path).string());
  });
  return result;
}

int Cat(const ToolOptions& options) {
  // Size and Open are given only a path, so the extension and the key have to be set before either
  // is called.
  YMB::Archive::SetExtension("dat");
  YMB::Archive::SetScrambleKey(options.key);
  const char* path = options.operands[0].c_str();
  const std::int64_t size = YMB::DataFile::Size(path);
  // A negative size stands for a missing file and skips Open, leaving the handle 0, the same value
  // that is tested for a failed Open. A size of 0 still goes on to Open.
  const YMB::DataFile::Handle handle = size < 0 ? 0 : YMB::DataFile::Open(path);
  if (handle == 0) return Fail(std::string("no such data file: ") + path);
  std::vector<std::uint8_t> buffer(1 << 16);
  // Reads up to 65536 bytes at a time until a read returns 0. With full reads, 150000 bytes come
  // out as 65536, 65536 and 18928.
  for (std::size_t got; (got = YMB::DataFile::Read(buffer.data(), buffer.size(), handle)) > 0;)
    std::fwrite(buffer.data(), 1, got, stdout);
  YMB::DataFile::Close(handle);
  return 0;
}

}  // namespace
}  // namespace ymbarchive

// Exit status: 0 when the command succeeded, 1 when it failed, 2 when the command line was not
// understood.
int main(int argc, char** argv) {
  using namespace ymbarchive;
  // The data layer logs in the game's Shift-JIS; a terminal wants UTF-8.
  YMB::Archive::SetLogSink(
      [](const char* text) { std::fputs(YMB::Utf8FromShiftJis(text).c_str(), stderr); });
  std::string error;
  const auto options = ParseToolOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "ymb-archive: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  // Each command with its exact number of operands. The count is compared before the call, which
  // is why the commands index `operands` without checking its size; a new command has to state its
  // count here.
  const struct {
    const char* name;
    std::size_t operands;
    int (*run)(const ToolOptions&);
  } commands[] = {{"pack", 2, Pack}, {"list", 1, List}, {"extract", 2, Extract}, {"cat", 1, Cat}};
  for (const auto& command : commands) {
    if (options->command != command.name) continue;
    // A wrong count leaves the loop and ends at the usage text, as an unknown or absent command
    // does.
    if (options->operands.size() != command.operands) break;
    // The std::filesystem calls in the commands throw on failure; caught here, that becomes a
    // message and status 1.
    try {
      return command.run(*options);
    } catch (const std::exception& failure) {
      return Fail(failure.what());
    }
  }
  std::fputs(kUsage, stderr);
  return 2;
}
