#pragma once
// The stage map's own texts, in Shift-JIS as the game logs and shows them.

namespace YMB::MapMessages {

// "キー割り込みが発生しました。"
inline constexpr char kKeyInterrupt[] =
    "\x83L\x81[\x8a\x84\x82\xe8\x8d\x9e\x82\xdd\x82\xaa\x94\xad\x90\xb6\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81""B";

// "StageMapメモリ確保に失敗しました"
inline constexpr char kMapMemoryFailed[] =
    "StageMap\x83\x81\x83\x82\x83\x8a\x8am\x95\xdb\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5\x82\xbd";

}  // namespace YMB::MapMessages
