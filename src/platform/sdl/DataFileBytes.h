#pragma once
// Whole data files for the kit's loaders (images, models), read through the
// data-file layer so that they come from "dat" archives as well as plain files.

#include <cstdint>
#include <optional>
#include <vector>

namespace YMB {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadDataFileBytes(const char* path);

}  // namespace YMB
