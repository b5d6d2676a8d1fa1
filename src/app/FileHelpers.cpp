/*
 * Reads whole data files and chooses between folders by testing which file exists. Existence is
 * judged by DataFile::Size, so the choices see files through the same layer that ReadTextFile
 * opens them with.
 */
#include "app/FileHelpers.h"

#include "app/FileNotFoundException.h"
#include "app/Log.h"
#include "archive/ArchiveLayer.h"
#include "archive/DataFile.h"

namespace YMB::System {
namespace {

constexpr std::size_t kPathLimit = 99;

bool Exists(const std::string& path) { return DataFile::Size(path.c_str()) != -1; }

}  // namespace

std::string ReadTextFile(const std::string& path) {
  const std::int64_t size = DataFile::Size(path.c_str());
  // Only a negative size counts as missing; an empty file is still opened and gives an empty
  // string.
  const DataFile::Handle handle = size < 0 ? 0 : DataFile::Open(path.c_str(), 0);
  if (handle == 0) {
    // Tells a missing file from one inside a damaged archive, which gets the derived exception.
    const std::string damaged = Archive::DamagedArchiveCovering(path);
    if (!damaged.empty()) throw Exception::DamagedArchiveException(damaged, path);
    throw Exception::FileNotFoundException(path);
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  const std::size_t read = DataFile::Read(text.data(), text.size(), handle);
  DataFile::Close(handle);
  // Cut to the count actually read, so a short read leaves no zero bytes at the end.
  text.resize(read);
  return text;
}

bool GraphicPath(std::string& name) {
  const std::string own = "data/graphic/" + name;
  std::string chosen = Exists(own) ? own : "data/common/graphic/" + name;
  if (chosen.size() > kPathLimit) {
    Log::Info("System::GraphicPath", "path too long: %s\n", chosen.c_str());
    return false;
  }
  name = std::move(chosen);
  return true;
}

std::string ChooseExistingPath(const std::string& name, const std::string& preferred, const std::string& fallback) {
  const std::string first = preferred + name;
  return Exists(first) ? first : fallback + name;
}

std::string DataPath(const std::string& name) {
  const std::string inData = "data/" + name;
  return Exists(inData) ? inData : name;
}

}  // namespace YMB::System
