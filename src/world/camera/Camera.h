#pragma once
// The world's scroll and camera: the quake offsets the stage-play scene sets
// each frame, whether a room transition is running, starting or ending,
// whether the view has scrolled onto the map since the last room reset, and
// the background's scroll offset.

#include "app/stagedraw/StageDrawContext.h"

namespace YMB {

class Camera {
 public:
  void setQuakeOffsets(int x, int y) {
    quakeX_ = x;
    quakeY_ = y;
  }
  int quakeOffsetX() const { return quakeX_; }
  int quakeOffsetY() const { return quakeY_; }

  // A room transition runs in the game modes 7 to 10.
  static bool isScrolling();
  static bool isScrollStarting();
  static bool isScrollEnding();
  bool isScrollFinished() const { return mapScrolled_; }
  void setMapScrolled(bool scrolled) { mapScrolled_ = scrolled; }

  // The scroll position minus the background origin; during a room
  // transition x counts from where the transition began.
  static Draw::ScrollOffset backgroundOffset();
  // The same through two outputs, either of which may be null.
  void backgroundScroll(int* x, int* y) const;

 private:
  int quakeX_ = 0;
  int quakeY_ = 0;
  bool mapScrolled_ = false;
};

}  // namespace YMB
