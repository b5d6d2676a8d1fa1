#pragma once
// A stage file read through the data-file layer into a bare stage map, and the
// map-query world over it: no tasks, no player on the map, a fixed view.

#include <string>

#include "world/map/LoneMapWorld.h"

namespace ymbstage {

class LoadedStage : public YMB::LoneMapWorld {
 public:
  // Reads FILE (a plain file or an archive entry). False with the reason when
  // it cannot be read or is refused.
  bool load(const std::string& path, std::string& reason);

  const YMB::StageFile::Header& header() const { return record; }
  std::int64_t fileSize() const { return fileSize_; }
  const YMB::StageMapMemory& memory() const { return map.memory(); }

 private:
  std::int64_t fileSize_ = 0;
};

}  // namespace ymbstage
