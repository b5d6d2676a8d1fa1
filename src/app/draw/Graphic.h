#pragma once
// Loading pictures into graph variables. A graph variable is a module-level int
// that names one picture of the game and holds its kit handle, or -1. Every
// load is remembered in one of the two registries (persistent while the
// common-load flag is set, scene otherwise), keyed by the variable's address.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/draw/GraphicRegistry.h"

namespace YMB::Graphic {

// The program's image loader. For player kinds 1 and 2 a path under
// "data/common/graphic/" is replaced by its twin under "data/graphic/" when that
// exists. 0 when a picture was loaded; -1 when loading failed and when the
// variable already holds exactly this path (the picture stays).
int Load(const char* path, int* variable);
// Loads into a variable that may already be registered: a new path replaces the
// old picture and keeps the slot.
int Reload(const char* path, int* variable);
// Registers the variable in the current registry and loads; 0 or -1. A full
// registry still loads the picture, unregistered, and logs it.
int Register(const char* path, int* variable);
// Unregisters, deletes the picture and sets the variable to -1; the kit's result.
int Release(int* variable);
// Clears the variable's registry slot, if any; the picture stays.
void Forget(const int* variable);
// Releases every registered variable that lies within the object of `bytes`
// bytes at `object`: an object that holds graph variables calls it as it
// ends, so no registry keeps the address of a variable that is gone.
void ReleaseWithin(const void* object, std::size_t bytes);
// Exchanges two pictures together with their registry entries.
void Swap(int* a, int* b);

// Reads a whole data file into out; its size in bytes, or -1.
int ReadFileToMemory(const char* path, std::vector<std::uint8_t>& out);

}  // namespace YMB::Graphic
