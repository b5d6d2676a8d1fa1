#pragma once
// What the password screens share: the text sheet's labels, the password
// marks, and the end label's row by the replay mode.

#include "app/state/Password.h"

namespace YMB::MenuTexts {

inline constexpr const char* kTextSheet = "data/common/graphic/system/text.bmp";
// Rows of the text sheet's 196 x 24 labels.
inline constexpr int kFirstLabel = 0;
inline constexpr int kSecondLabel = 24;
inline constexpr int kEndLabelRecording = 48;
inline constexpr int kEndLabel = 72;
inline constexpr int kRefused = 96;  // the password screen's refusal
inline constexpr int kQuestion = 144;
inline constexpr int kYesNo = 168;
inline constexpr int kEndField = 192;

// 48 while a recording or its playback runs (modes 1, 2, 3), else 72.
int EndLabelRow();
void DrawLabel(int sheet, int row, int x, int y);
// The mark (cursor sheet, 32 x 32 at (107, 16)) on every set cell, 40 pixels apart.
void DrawMarks(const Progress::PasswordGrid& grid, int x, int y);

}  // namespace YMB::MenuTexts
