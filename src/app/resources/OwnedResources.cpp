/*
 * Loads a picture or sound into an object's own handle variable and undoes that when the object
 * ends. The destructors first take the variable's address out of the registries, then delete the
 * handle, so no slot keeps pointing into a dead object.
 */
#include "app/resources/OwnedResources.h"

#include "app/draw/Graphic.h"
#include "app/sound/SoundEffect.h"
#include "app/sound/SoundVoice.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB {

namespace {

void Forget(SoundRegistry& registry, const int* variable) {
  if (const int index = registry.indexOf(variable); index != -1) registry.clear(index);
}

}  // namespace

OwnedPicture::~OwnedPicture() {
  Graphic::Forget(&handle_);
  if (handle_ != -1) KitDeleteImage(handle_);
}

int OwnedPicture::load(const char* path) { return Graphic::Load(path, &handle_); }

OwnedSound::~OwnedSound() {
  // The stage and persistent registries are both searched, because the object does not record
  // which one holds its variable.
  if (kind_ == Kind::Effect) {
    Forget(State().sound.stageEffects, &handle_);
    Forget(State().sound.persistentEffects, &handle_);
  } else {
    Forget(State().sound.stageVoices, &handle_);
    Forget(State().sound.persistentVoices, &handle_);
  }
  if (handle_ != -1) KitDeleteSound(handle_);
}

int OwnedSound::load(const char* path) {
  return kind_ == Kind::Effect ? Sound::LoadEffect(path, &handle_) : Sound::LoadVoice(path, &handle_);
}

}  // namespace YMB
