#pragma once
// The disassembly of a compiled source with its tables: instructions with
// named identifiers, then the constants and every record table.
#include <string>

#include "script/compiler/CodeImage.h"

namespace moss::tool {

std::string listImage(const CodeImage& image);

}  // namespace moss::tool
