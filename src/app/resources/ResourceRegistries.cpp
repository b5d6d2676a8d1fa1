/*
 * Empties the picture and sound registries as a whole, or releases just the scene's share of them.
 */
#include "app/resources/ResourceRegistries.h"

#include "app/draw/Graphic.h"
#include "app/draw/WorkScreens.h"
#include "app/sound/SoundControl.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::System {

// Replacing the picture registries drops their slots without deleting an image, so it belongs
// before the first load.
void ClearResourceRegistries() {
  State().graphics.sceneRegistry = GraphicRegistry{};
  State().graphics.persistentRegistry = GraphicRegistry{};
  Sound::ClearSoundRegistries();
}

void ReleaseStageResources() {
  for (int index = 0; index < GraphicRegistry::kSlotCount; ++index)
    if (int* variable = State().graphics.sceneRegistry.variableAt(index)) Graphic::Release(variable);
  Sound::ReleaseStageSounds();
  // Clearing the flag keeps a second call from deleting the same image again.
  if (State().graphics.extraWorkScreenInUse) {
    KitDeleteImage(State().graphics.extraWorkScreen);
    State().graphics.extraWorkScreen = -1;
    State().graphics.extraWorkScreenInUse = 0;
  }
}

}  // namespace YMB::System
