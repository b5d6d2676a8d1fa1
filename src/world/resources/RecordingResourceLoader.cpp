/*
 * Stands in for the game's loader with a text log and a counter. Load, release and warn append to
 * the same list, so a test can check their order, while exists leaves no line. Handles count up
 * from 1 and are not reused.
 */
#include "world/resources/RecordingResourceLoader.h"

namespace YMB {
namespace {

const char* TypeName(ResourceType type) {
  switch (type) {
    case ResourceType::Graphic: return "graphic";
    case ResourceType::SoundEffect: return "sound";
    case ResourceType::Voice: return "voice";
  }
  return "";
}

}  // namespace

int RecordingResourceLoader::load(ResourceType type, const std::string& path, int* variable) {
  calls_.push_back(std::string("load ") + TypeName(type) + " " + path);
  if (!exists(path)) {
    *variable = -1;
    return -1;
  }
  *variable = nextHandle_++;
  live_.insert(*variable);
  return 0;
}

void RecordingResourceLoader::release(ResourceType type, int* variable) {
  // Written before the reset below, so the line shows the number released.
  calls_.push_back(std::string("release ") + TypeName(type) + " " + std::to_string(*variable));
  live_.erase(*variable);
  *variable = -1;
}

int RecordingResourceLoader::countOf(const std::string& prefix) const {
  int count = 0;
  for (const std::string& call : calls_)
    if (call.rfind(prefix, 0) == 0) ++count;
  return count;
}

}  // namespace YMB
