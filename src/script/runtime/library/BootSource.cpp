#include "script/runtime/library/BootSource.h"

#include <cstring>

#include "script/runtime/BootSourceText.h"
#include "script/runtime/code/SourceCompiler.h"

namespace moss {

const char* boot_source(const char* piece) {
  for (const boot::Piece& p : boot::kPieces)
    if (std::strcmp(p.name, piece) == 0) return p.text;
  return nullptr;
}

void run_boot_piece(const char* piece) {
  // A runtime without the compiler runs on without its script-written members.
  if (!source_compiler()) return;
  for (const boot::Piece& p : boot::kPieces)
    if (std::strcmp(p.name, piece) == 0) return run_source(p.text, static_cast<int>(p.size));
}

}  // namespace moss
