/*
 * Loads, replaces, swaps and releases pictures while keeping two registries in step with the
 * variables that hold the handles. Load picks the path, Reload looks the variable up by its
 * address, and Register takes a slot when none is found; a load that goes ahead ends in LoadInto,
 * which writes the handle or -1. A registered variable must stay at its address until Release,
 * ReleaseWithin or Forget has cleared its slot. ReadFileToMemory stands apart and touches no
 * registry.
 */
#include "app/draw/Graphic.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "app/LoadFailures.h"
#include "app/Log.h"
#include "app/state/GameState.h"
#include "archive/DataFile.h"
#include "platform/Kit.h"
#include "platform/PictureHeader.h"

namespace YMB::Graphic {


namespace {

constexpr char kCommonGraphicFolder[] = "data/common/graphic/";
constexpr char kEditionGraphicFolder[] = "data/graphic/";

struct Entry {
  GraphicRegistry* registry = nullptr;
  int index = -1;
  explicit operator bool() const { return registry != nullptr; }
};

// Index by index, the scene slot before the persistent one.
Entry FindEntry(const int* variable) {
  // The variable must not be null: empty slots hold null and would match it.
  for (int index = 0; index < GraphicRegistry::kSlotCount; ++index) {
    if (State().graphics.sceneRegistry.variableAt(index) == variable) return {&State().graphics.sceneRegistry, index};
    if (State().graphics.persistentRegistry.variableAt(index) == variable) return {&State().graphics.persistentRegistry, index};
  }
  return {};
}

// Why the kit refused the picture, as far as its first bytes tell.
std::string WhyNotLoaded(const char* path) {
  if (DataFile::Size(path) == -1) return "no such file";
  std::uint8_t bytes[kPictureClaimBytes] = {};
  std::size_t read = 0;
  // If the file cannot be opened, read stays 0 and the refusal is judged from no bytes at all.
  if (const DataFile::Handle file = DataFile::Open(path); file != 0) {
    read = DataFile::Read(bytes, sizeof bytes, file);
    DataFile::Close(file);
  }
  const std::string refusal = PictureClaimRefusal(bytes, read);
  return refusal.empty() ? "its pixels could not be decoded (a damaged picture)" : refusal;
}

int LoadInto(const char* path, int* variable) {
  *variable = KitLoadImage(path, 0);
  // The variable already holds -1 here, so a failed load leaves no stale handle behind.
  if (*variable == -1) {
    System::LoadErrorBecause(path, WhyNotLoaded(path));
    return -1;
  }
  return 0;
}

}  // namespace

int Load(const char* path, int* variable) {
  constexpr std::size_t prefixLength = sizeof kCommonGraphicFolder - 1;
  if ((State().player.kind == PlayerKind::Second || State().player.kind == PlayerKind::Third) && std::strncmp(path, kCommonGraphicFolder, prefixLength) == 0) {
    // The prefix is cut off and the rest kept: "data/common/graphic/a.bmp" becomes
    // "data/graphic/a.bmp". Without such a file the common path is loaded below.
    const std::string edition = std::string(kEditionGraphicFolder) + (path + prefixLength);
    if (DataFile::Size(edition.c_str()) != -1) return Reload(edition.c_str(), variable);
  }
  return Reload(path, variable);
}

int Reload(const char* path, int* variable) {
  const Entry entry = FindEntry(variable);
  if (!entry) return Register(path, variable);
  if (entry.registry->pathEquals(entry.index, path)) return -1;
  // The path is stored before the load, so even after a failure the slot names the new picture,
  // and RecreateGraphics will try that one. The old image has to be deleted before LoadInto
  // overwrites its handle.
  entry.registry->setPath(entry.index, path);
  KitDeleteImage(*variable);
  return LoadInto(path, variable);
}

int Register(const char* path, int* variable) {
  // The flag is read at this moment only; a later Reload keeps the slot in the registry chosen
  // here.
  GraphicRegistry& registry = State().graphics.commonLoad ? State().graphics.persistentRegistry : State().graphics.sceneRegistry;
  if (registry.add(variable, path) == -1)
    Log::Error("Graphic::Register", "%s: every slot is taken, the picture is not registered", path);
  return LoadInto(path, variable);
}

int Release(int* variable) {
  // The slot is cleared first, but an unregistered variable is still deleted and reset to -1.
  if (const Entry entry = FindEntry(variable)) entry.registry->clear(entry.index);
  const int result = KitDeleteImage(*variable);
  *variable = -1;
  return result;
}

void ReleaseWithin(const void* object, std::size_t bytes) {
  // Addresses are compared as integers because ordering pointers into unrelated objects is not
  // defined by the language. The range is half open: a variable exactly at begin + bytes belongs
  // to the next object.
  const auto begin = reinterpret_cast<std::uintptr_t>(object);
  for (GraphicRegistry* registry : {&State().graphics.sceneRegistry, &State().graphics.persistentRegistry})
    for (int index = 0; index < GraphicRegistry::kSlotCount; ++index) {
      int* variable = registry->variableAt(index);
      const auto at = reinterpret_cast<std::uintptr_t>(variable);
      if (variable != nullptr && at >= begin && at < begin + bytes) Release(variable);
    }
}

// Both registries are searched to the end, so no slot in either keeps this address.
void Forget(const int* variable) {
  for (GraphicRegistry* registry : {&State().graphics.sceneRegistry, &State().graphics.persistentRegistry})
    for (int index = 0; index < GraphicRegistry::kSlotCount; ++index)
      if (registry->variableAt(index) == variable) registry->clear(index);
}

void Swap(int* a, int* b) {
  Entry entryA, entryB;
  for (int index = 0; index < GraphicRegistry::kSlotCount && !(entryA && entryB); ++index) {
    for (GraphicRegistry* registry : {&State().graphics.sceneRegistry, &State().graphics.persistentRegistry}) {
      if (!entryA && registry->variableAt(index) == a) entryA = {registry, index};
      else if (!entryB && registry->variableAt(index) == b) entryB = {registry, index};
    }
  }
  // With neither variable registered nothing is exchanged, not even the handles; one registered
  // variable is enough for the swap.
  if (!entryA && !entryB) return;
  std::swap(*a, *b);
  // Each slot keeps its path and follows its picture. If a slot held a with "p.bmp", that handle
  // now sits in b, so the slot must point to b for a later reload to write to the right variable.
  if (entryA) entryA.registry->setVariable(entryA.index, b);
  if (entryB) entryB.registry->setVariable(entryB.index, a);
}

int ReadFileToMemory(const char* path, std::vector<std::uint8_t>& out) {
  const std::int64_t size = DataFile::Size(path);
  const DataFile::Handle handle = DataFile::Open(path, 0);
  if (handle == 0 || size < 0) {
    // The file may have opened although its size is unknown, so the handle is closed on this way
    // out too.
    if (handle != 0) DataFile::Close(handle);
    System::LoadError(path);
    return -1;
  }
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size));
  const std::size_t filled = DataFile::ReadFully(buffer.data(), buffer.size(), handle);
  DataFile::Close(handle);
  // A file that shrank while being read yields what was there.
  buffer.resize(filled);
  // The caller's vector is replaced only now, so a failure leaves its old contents.
  out = std::move(buffer);
  return static_cast<int>(filled);
}

}  // namespace YMB::Graphic
