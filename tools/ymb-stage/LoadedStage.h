#pragma once
// A stage file read through the data-file layer into a bare stage map, and the
// map-query world over it: no tasks, no player on the map, a fixed view.

#include <string>

#include "world/map/MapWorld.h"

namespace ymbstage {

class LoadedStage : public YMB::MapWorld {
 public:
  // Reads FILE (a plain file or an archive entry). False with the reason when
  // it cannot be read or is refused.
  bool load(const std::string& path, std::string& reason);

  const YMB::StageFile::Header& header() const { return header_; }
  std::int64_t fileSize() const { return fileSize_; }
  const YMB::StageMapMemory& memory() const { return map_.memory(); }

  double viewX = 0.0;  // scroll: screen = world + scroll
  int viewY = 0;

  YMB::StageMap::Impl& stageMap() override { return map_; }
  const YMB::StageFile::Header& stageRecord() const override { return header_; }
  YMB::MapStageFlags stageFlags() const override { return {}; }
  double scrollX() const override { return viewX; }
  int scrollY() const override { return viewY; }
  int gameMode() const override { return 0; }
  bool isScrolling() const override { return false; }
  YMB::Player::Record& player() override { return player_; }
  YMB::PlayerKind playerKind() const override { return YMB::PlayerKind::First; }
  bool leftAndRightFree() const override { return true; }
  int searchMoveWallsForNpc(const YMB::MapSubject&, const YMB::MoveWallSearch&, int result) override { return result; }
  int searchMoveWallsForPlayer(const YMB::MoveWallSearch&, int result) override { return result; }
  bool isInMoveWallWater(const YMB::MapSubject&, int, int, int, int, int, int) override { return false; }
  void pushPlayer(double, int, int, int) override {}
  void firePlayerEffects(int, int, int, int, int) override {}
  void fireParticle(int, int, int, int) override {}

 private:
  YMB::StageMap::Impl map_;
  YMB::StageFile::Header header_;
  YMB::Player::Record player_;
  std::int64_t fileSize_ = 0;
};

}  // namespace ymbstage
