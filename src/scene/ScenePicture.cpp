/*
 * Loads and releases one scene picture through a handle variable whose address the graphic
 * registries keep.
 */
#include "scene/ScenePicture.h"

#include "app/Graphic.h"

namespace YMB {
namespace {

bool IsRegistered(const int* variable) {
  for (int index = 0; index < GraphicRegistry::kSlotCount; ++index) {
    if (Graphic::sceneRegistry.variableAt(index) == variable) return true;
    if (Graphic::persistentRegistry.variableAt(index) == variable) return true;
  }
  return false;
}

}  // namespace

int ScenePicture::load(const char* path) { return Graphic::Load(path, &handle_); }

void ScenePicture::release() {
  // Even with the handle at -1 a registry may still hold its address, which must not outlive this
  // object.
  if (handle_ != -1 || IsRegistered(&handle_)) Graphic::Release(&handle_);
}

}  // namespace YMB
