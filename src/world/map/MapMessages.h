#pragma once
// The stage map's own texts, in Shift-JIS as the game logs and shows them.

#include "app/ShellMessages.h"

namespace YMB::MapMessages {

// The shell's "key interrupt" text: a stage load stopped by a quit request.
inline constexpr const char* kKeyInterrupt = ShellMessages::kKeyInterrupt;

// "StageMapメモリ確保に失敗しました"
inline constexpr char kMapMemoryFailed[] =
    "StageMap\x83\x81\x83\x82\x83\x8a\x8am\x95\xdb\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5\x82\xbd";

}  // namespace YMB::MapMessages
