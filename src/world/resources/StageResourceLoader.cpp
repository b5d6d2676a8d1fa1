/*
 * Forwards the stage's loads, releases, file tests and warnings to the game's services through one
 * object without state of its own. The resource type picks the service, and the handle stays in
 * the caller's variable throughout.
 */
#include "world/resources/StageResourceLoader.h"

#include "app/draw/Graphic.h"
#include "app/sound/SoundEffect.h"
#include "app/sound/SoundVoice.h"
#include "archive/DataFile.h"
#include "binding/ScriptErrorLog.h"

namespace YMB {
namespace {

class ShellResourceLoader final : public IStageResourceLoader {
 public:
  int load(ResourceType type, const std::string& path, int* variable) override {
    switch (type) {
      case ResourceType::Graphic: return Graphic::Load(path.c_str(), variable);
      case ResourceType::SoundEffect: return Sound::LoadEffect(path.c_str(), variable);
      case ResourceType::Voice: return Sound::LoadVoice(path.c_str(), variable);
    }
    // Reached only by a value outside the enum: it counts as a failed load, with the variable
    // untouched.
    return -1;
  }

  void release(ResourceType type, int* variable) override {
    switch (type) {
      case ResourceType::Graphic: Graphic::Release(variable); break;
      case ResourceType::SoundEffect: Sound::DeleteEffect(variable); break;
      case ResourceType::Voice: Sound::DeleteVoice(variable); break;
    }
  }

  // Only a size of -1 means missing, so an empty file still exists.
  bool exists(const std::string& path) override { return DataFile::Size(path.c_str()) != -1; }

  // Once a stage: a task made from the same script later shows the same box.
  void warn(const std::string& text) override { Script::WarnOncePerStage(text); }
};

}  // namespace

IStageResourceLoader& GameResourceLoader() {
  // Built on the first call and shared by all callers.
  static ShellResourceLoader loader;
  return loader;
}

}  // namespace YMB
