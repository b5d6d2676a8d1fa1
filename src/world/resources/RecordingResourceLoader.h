#pragma once
// A resource loader for tests and fuzz targets: files exist when added, a
// load of an existing file gives the next handle, and every call is kept as
// text ("load graphic data/graphic/enemy/e.bmp", "release voice 3", "warn ...").

#include <set>
#include <string>
#include <vector>

#include "world/resources/StageResourceLoader.h"

namespace YMB {

class RecordingResourceLoader : public IStageResourceLoader {
 public:
  void addFile(const std::string& path) { files_.insert(path); }

  int load(ResourceType type, const std::string& path, int* variable) override;
  void release(ResourceType type, int* variable) override;
  bool exists(const std::string& path) override { return files_.count(path) != 0; }
  void warn(const std::string& text) override { calls_.push_back("warn " + text); }

  const std::vector<std::string>& calls() const { return calls_; }
  int countOf(const std::string& prefix) const;
  // Handles loaded and not yet released.
  int liveHandles() const { return static_cast<int>(live_.size()); }

 private:
  std::set<std::string> files_;
  std::set<int> live_;
  std::vector<std::string> calls_;
  int nextHandle_ = 1;
};

}  // namespace YMB
