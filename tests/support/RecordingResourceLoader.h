#pragma once
// A resource loader for tests and fuzz targets: files exist when added, a
// load of an existing file gives the next handle, and every call is kept as
// text ("load graphic data/graphic/enemy/e.bmp", "release voice 3", "warn ...").
// The game loads through the shell's services (GameResourceLoader).

#include <set>
#include <string>
#include <vector>

#include "world/resources/StageResourceLoader.h"

namespace YMB {

class RecordingResourceLoader final : public IStageResourceLoader {
 public:
  void addFile(const std::string& path) { files_.insert(path); }

  int load(ResourceType type, const std::string& path, int* variable) override {
    calls_.push_back(std::string("load ") + TypeName(type) + " " + path);
    if (!exists(path)) {
      *variable = -1;
      return -1;
    }
    *variable = nextHandle_++;
    live_.insert(*variable);
    return 0;
  }
  void release(ResourceType type, int* variable) override {
    calls_.push_back(std::string("release ") + TypeName(type) + " " + std::to_string(*variable));
    live_.erase(*variable);
    *variable = -1;
  }
  bool exists(const std::string& path) override { return files_.count(path) != 0; }
  void warn(const std::string& text) override { calls_.push_back("warn " + text); }

  const std::vector<std::string>& calls() const { return calls_; }
  // Calls that start with `prefix`.
  int countOf(const std::string& prefix) const {
    int count = 0;
    for (const std::string& call : calls_)
      if (call.rfind(prefix, 0) == 0) ++count;
    return count;
  }
  // Handles loaded and not yet released.
  int liveHandles() const { return static_cast<int>(live_.size()); }

 private:
  static const char* TypeName(ResourceType type) {
    switch (type) {
      case ResourceType::Graphic: return "graphic";
      case ResourceType::SoundEffect: return "sound";
      case ResourceType::Voice: return "voice";
    }
    return "";
  }

  std::set<std::string> files_;
  std::set<int> live_;
  std::vector<std::string> calls_;
  int nextHandle_ = 1;
};

}  // namespace YMB
