#pragma once
// The stage quake beside the stage record's own quake counter and switch
// (StageData::quakeCounter, StageData::quake), which the enemies, the
// sequence, the scripts and the screen shake share.

namespace YMB::Stage {

struct QuakeState {
  bool partnerOn = false;  // set with the quake by boss 10500's defeat
};

}  // namespace YMB::Stage
