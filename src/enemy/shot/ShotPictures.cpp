#include "enemy/shot/ShotPictures.h"

#include <string>

#include "app/draw/Graphic.h"
#include "app/resources/CommonResources.h"
#include "app/state/GameState.h"
#include "world/effects/StageSounds.h"

namespace YMB::EnemyShot {

namespace {

constexpr const char* kGraphicRoot = "data/common/graphic/";
constexpr const char* kSoundRoot = "data/common/sound/";

}  // namespace

// A picture outside the common set is loaded into its fixed variable the
// first time a shot asks for it in a stage (the scene's registry releases
// it); a missing file is tried once per stage.
const int* PictureAt(const char* path) {
  if (const int* common = Start::SystemPictureVariable(path)) return common;
  const std::string full = std::string(kGraphicRoot) + path;
  FixedResourceHandles& handles = State().stage.fixedResources;
  int& variable = handles.variable(full);
  if (variable == -1 && !handles.failedBefore(full)) {
    // Whatever the load answered, a variable still unset is not tried again.
    Graphic::Load(full.c_str(), &variable);
    if (variable == -1) handles.markFailed(full);
  }
  return &variable;
}

const int* Picture(const char* fileName) {
  const std::string effect = std::string("effect/") + fileName;
  if (const int* common = Start::SystemPictureVariable(effect.c_str())) return common;
  return PictureAt((std::string("shot/") + fileName).c_str());
}

const int* Sound(const char* fileName) {
  const std::string name = fileName;
  if (name == "s003.wav") return Start::CommonSoundVariable(Start::CommonSound::S003);
  if (name == "water.wav") return Start::CommonSoundVariable(Start::CommonSound::Water);
  // The sword's sounds of player kind 1 are the boss's too.
  if (const int* kind = Start::KindSoundVariable(fileName)) return kind;
  return &Stage::Loaded((std::string(kSoundRoot) + fileName).c_str());
}

}  // namespace YMB::EnemyShot
