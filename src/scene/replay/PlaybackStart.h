#pragma once
// Where a playback begins. The replay list and ymb-sim both start a loaded
// recording through it, so a replay plays the same way in either.

#include "app/scene/SceneId.h"

namespace YMB {
class ICtxScene;
}

namespace YMB::PlaybackStart {

// The stage window's start position value of a recording whose first stage
// record carries `firstProgress`: 1 when the game did not begin at the
// opening stage, 4 more in the final part, one for each of weapons 1 to 8,
// plus the chosen stage index. The list refuses 10 to 12 (stages the map
// starts).
int PositionValue(int firstProgress, int startIndex);

// With the recording loaded (Replay::LoadReplay): the recording's player kind
// (the user's kept aside), the game as stage record `startIndex` began
// (progress, weapon energies, lives, life tanks, both generators), and the
// recording moved to that record's first frame. Answers the scene the
// playback opens on, or SceneId::None when the record's frame lies outside
// the recording or the file cannot be moved there (nothing is started then).
SceneId PlaceAtStageRecord(ICtxScene& scene, int startIndex);

}  // namespace YMB::PlaybackStart
