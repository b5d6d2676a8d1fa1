#pragma once
// The game's free functions in the namespaces "math", "ymb", "graphic" and
// "debug" of lib, and "bp" in lib itself. The bodies act on the game state
// (scroll, game mode, flags, sound, the background pictures) and the kit; the
// Define... functions add them, in their order, to a namespace class.

#include <string_view>

#include "app/state/GameMode.h"

#include "script/runtime/objects/Class.h"

namespace YMB::Script {

// The background picture slot a script names, or -1 for a name of none.
int BackgroundSlot(std::string_view name);

// A random integer 0..n-1 from the kit's generator; n <= 0 answers 0 (the
// draw is still taken, so the sequence stays the same).
int NextRand(int n);
// Scroll y is an integer: the Float truncated toward zero. NaN and values
// beyond the Int range leave the scroll as it is.
void SetScrollPosition(double x, double y);
// By the game mode: "left", "right", "up", "down" for a room transition, else "none".
const char* ScrollWay(GameMode gameMode);
// Loads "data/common/graphic/" + file into the background picture of the slot.
// An unknown slot or a file name the path checker refuses loads nothing.
void LoadBackgroundPicture(std::string_view file, std::string_view slot);

void DefineMathFunctions(moss::Class& math);
void DefineYmbFunctions(moss::Class& ymb);
void DefineGraphicFunctions(moss::Class& graphic);
void DefineDebugFunctions(moss::Class& debug);

}  // namespace YMB::Script
