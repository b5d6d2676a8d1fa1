#pragma once
// A room gimmick flag kept twice: for the room under the view ("here") and
// for the room a transition scrolls into ("next"), so both rooms draw right
// while the screen slides.

namespace YMB {

struct RoomFlag {
  bool here = false;
  bool next = false;
  bool any() const { return here || next; }
};

}  // namespace YMB
