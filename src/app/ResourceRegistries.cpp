/*
 * Empties the resource registries, or releases what a stage loaded. Clearing only resets the
 * graphic tables without releasing their images, while the stage release leaves the persistent
 * graphics alone.
 */
#include "app/ResourceRegistries.h"

#include "app/Graphic.h"
#include "app/SoundControl.h"
#include "app/WorkScreens.h"
#include "platform/Kit.h"

namespace YMB::System {

void ClearResourceRegistries() {
  Graphic::sceneRegistry = GraphicRegistry{};
  Graphic::persistentRegistry = GraphicRegistry{};
  Sound::ClearSoundRegistries();
}

void ReleaseStageResources() {
  for (int index = 0; index < GraphicRegistry::kSlotCount; ++index)
    if (int* variable = Graphic::sceneRegistry.variableAt(index)) Graphic::Release(variable);
  Sound::ReleaseStageSounds();
  if (Graphic::extraWorkScreenInUse) {
    KitDeleteImage(Graphic::extraWorkScreen);
    // Resetting handle and flag keeps a second call from deleting the image again.
    Graphic::extraWorkScreen = -1;
    Graphic::extraWorkScreenInUse = 0;
  }
}

}  // namespace YMB::System
