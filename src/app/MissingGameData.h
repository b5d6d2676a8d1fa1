#pragma once
// A start in a folder with no game data: the game would show a black window
// and log a missing file per load. It tells the player instead, in one box
// naming the folder and how to start the game, writes nothing, and ends.

namespace YMB::Start {

// True when the working folder holds the game data: its "data" folder, or
// one archive "data.dat" covering it.
bool GameDataFound();

// The box (before the kit is up, so no log file and no settings are written).
void TellGameDataMissing();

}  // namespace YMB::Start
