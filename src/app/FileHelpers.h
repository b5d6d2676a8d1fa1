#pragma once
// Whole-file reads and the data-path choices, all through the data-file layer
// (archives where they cover a folder, plain files otherwise).

#include <string>

namespace YMB::System {

// The whole file, byte for byte (zero bytes included); throws
// Exception::FileNotFoundException when it cannot be opened.
std::string ReadTextFile(const std::string& path);

// "data/graphic/" + name when that file exists, else "data/common/graphic/" +
// name, written back into name. The result must fit the loaders' 99-character
// paths: a longer one is refused with a log line, name unchanged, false.
bool GraphicPath(std::string& name);

// preferred + name when that file exists, else fallback + name.
std::string ChooseExistingPath(const std::string& name, const std::string& preferred, const std::string& fallback);

// "data/" + name when that file exists, else name unchanged.
std::string DataPath(const std::string& name);

}  // namespace YMB::System
