/*
 * Holds the rules for changing a button table and the texts that stand for its codes. Nothing is
 * remembered between calls: Assign() writes only to the caller's table and reports a refusal. It
 * does not look at the system keys, so a caller has to ask IsSystemKey() before it assigns a
 * keyboard code.
 */
#include "scene/ConfigKeys.h"

#include <algorithm>
#include <cstdio>

#include "platform/ShiftJis.h"

namespace YMB::ConfigKeys {
namespace {

struct KeyLabel {
  int code;
  const char* name;  // UTF-8 here, Shift-JIS on screen
};

constexpr KeyLabel kKeyNames[] = {
    {1, "Esc"},        {2, "1"},          {3, "2"},          {4, "3"},           {5, "4"},
    {6, "5"},          {7, "6"},          {8, "7"},          {9, "8"},           {10, "9"},
    {11, "0"},         {12, "－"},        {14, "Back space"}, {15, "Tab"},       {16, "Q"},
    {17, "W"},         {18, "E"},         {19, "R"},         {20, "T"},          {21, "Y"},
    {22, "U"},         {23, "I"},         {24, "O"},         {25, "P"},          {26, "［"},
    {27, "］"},        {28, "Enter"},     {29, "L Ctrl"},    {30, "A"},          {31, "S"},
    {32, "D"},         {33, "F"},         {34, "G"},         {35, "H"},          {36, "J"},
    {37, "K"},         {38, "L"},         {39, "；"},        {42, "L Shift"},    {43, "＼"},
    {44, "Z"},         {45, "X"},         {46, "C"},         {47, "V"},          {48, "B"},
    {49, "N"},         {50, "M"},         {51, "，"},        {52, "．"},         {53, "／"},
    {54, "R Shift"},   {55, "Num *"},     {56, "L Alt"},     {57, "Space"},      {58, "Caps Lock"},
    {59, "F1"},        {60, "F2"},        {61, "F3"},        {62, "F4"},         {63, "F5"},
    {64, "F6"},        {65, "F7"},        {66, "F8"},        {67, "F9"},         {68, "F10"},
    {70, "Scroll Lock"}, {71, "Num 7"},   {72, "Num 8"},     {73, "Num 9"},      {74, "Num -"},
    {75, "Num 4"},     {76, "Num 5"},     {77, "Num 6"},     {78, "Num +"},      {79, "Num 1"},
    {80, "Num 2"},     {81, "Num 3"},     {82, "Num 0"},     {83, "Num ."},      {87, "F11"},
    {88, "F12"},       {125, "￥"},       {144, "＾"},       {145, "＠"},        {146, "："},
    {156, "Num Enter"}, {157, "R Ctrl"},  {181, "Num /"},    {184, "R Alt"},     {197, "Pause/Break"},
    {199, "Home"},     {200, "↑"},        {201, "Page Up"},  {203, "←"},         {205, "→"},
    {207, "End"},      {208, "↓"},        {209, "Page Down"}, {210, "Insert"},   {211, "Delete"},
};

constexpr int kSystemKeys[] = {1, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 87, 88, 199, 201, 207, 209, 210, 211};

}  // namespace

bool IsSystemKey(int scanCode) {
  return std::find(std::begin(kSystemKeys), std::end(kSystemKeys), scanCode) != std::end(kSystemKeys);
}

Assignment Assign(std::span<int> table, int index, int code) {
  const int size = static_cast<int>(table.size());
  // An index outside the table also answers Assigned, so a caller that moves on after a success
  // moves on from such a row too.
  if (index < 0 || index >= size) return Assignment::Assigned;
  // Positions count from the end: with 14 entries, OK is 12, CANCEL 13, START 8 and PAUSE 9. The
  // branch for OK and CANCEL needs at least six entries, or START's index would be negative.
  const int ok = size - 2, start = size - 6, pause = size - 5;
  const auto at = [&](int k) -> int& { return table[static_cast<std::size_t>(k)]; };
  // The swap must run before the entry is overwritten, because the other button takes its old
  // code. If entry 2 holds 30 and entry 5 holds 44, giving 44 to entry 2 leaves 30 in entry 5. OK
  // and CANCEL are not searched here.
  if (index < ok) {
    for (int other = 0; other < ok; ++other)
      if (other != index && at(other) == code) at(other) = at(index);
  } else {
    // Tested before anything is written, so a refusal leaves the table as it was.
    if (code == at(start) || code == at(pause)) return Assignment::Refused;
    for (int other = ok; other < size; ++other)
      if (other != index && at(other) == code) at(other) = at(index);
  }
  at(index) = code;
  return Assignment::Assigned;
}

std::string KeyName(int scanCode) {
  for (const KeyLabel& label : kKeyNames)
    if (label.code == scanCode) return ShiftJisFromUtf8(label.name);
  // The longest text, "(-2147483648)", needs 14 bytes with its terminator.
  char text[16];
  std::snprintf(text, sizeof text, "(%d)", scanCode);
  return text;
}

std::string PadButtonName(int mask) {
  // The test for zero also guarantees that the loop below finds a bit. Mask 64 stops at bit 6 and
  // gives "3"; 80 (64 + 16) stops at bit 4 and gives "1".
  const unsigned bits = static_cast<unsigned>(mask) >> 4;
  if (bits == 0) return "-";
  int bit = 4;
  while ((static_cast<unsigned>(mask) & (1u << bit)) == 0) ++bit;
  return std::to_string(bit - 3);
}

}  // namespace YMB::ConfigKeys
