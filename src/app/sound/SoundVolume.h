#pragma once
// The one rule that turns a master volume and a factor (both 0..1) into the
// kit's 0..255 volume, shared by music, sound effects and voices. A nearly
// silent master still gives the faintest audible level down to 0.005.

namespace YMB::Sound {

int KitVolume(float master, float factor);

// The quiet end of the rule alone: for a master at or below 0.015 sets the
// handle's kit volume to 1 or 0 and answers true; else changes nothing.
bool ApplyLowMaster(float master, int handle);

}  // namespace YMB::Sound
