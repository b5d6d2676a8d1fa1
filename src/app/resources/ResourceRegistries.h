#pragma once
// The whole-table operations over the picture, sound-effect and voice
// registries.

namespace YMB::System {

// Every registry emptied (300 free slots each); once at start-up.
void ClearResourceRegistries();
// Releases every picture, sound effect and voice of the scene registries,
// leaving the persistent ones alone; a scene calls it when it loads or leaves.
// The extra work screen is deleted and its in-use flag cleared, so the next
// scene that needs it makes a fresh one.
void ReleaseStageResources();

}  // namespace YMB::System
