#pragma once
// What the stage's resource loading asks of the rest of the game: loading and
// releasing pictures, sound effects and voices into handle variables, the
// file-exists test and the warning box. The game's loader goes to the shell's
// services; a test or a fuzz target records the calls instead.

#include <string>

namespace YMB {

enum class ResourceType { Graphic = 0, SoundEffect = 1, Voice = 2 };

class IStageResourceLoader {
 public:
  // 0 when the file was loaded into the variable, -1 otherwise; the variable
  // is registered either way (its address must stay valid until released).
  virtual int load(ResourceType type, const std::string& path, int* variable) = 0;
  // Unregisters the variable, deletes its resource and sets it to -1.
  virtual void release(ResourceType type, int* variable) = 0;
  virtual bool exists(const std::string& path) = 0;
  // A warning box the user may answer with Cancel to quit.
  virtual void warn(const std::string& text) = 0;

 protected:
  // Loaders live as long as the game or a test; none is owned through this.
  ~IStageResourceLoader() = default;
};

// The game's services: Graphic::Load, Sound::LoadEffect, Sound::LoadVoice and
// their releases, DataFile::Size, and the script-call error box, once a
// stage for a text (Script::WarnOncePerStage).
IStageResourceLoader& GameResourceLoader();

}  // namespace YMB
