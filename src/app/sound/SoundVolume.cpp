/*
 * Scales and truncates a volume, 0.5 x 0.5 giving 63, but drops the factor for a quiet master, so
 * factor 0 still gives 1 at master 0.01.
 */
#include "app/sound/SoundVolume.h"

#include "platform/Kit.h"

namespace YMB::Sound {
namespace {

constexpr float kAudibleMaster = 0.015f;
constexpr float kFaintestMaster = 0.005f;

}  // namespace

int KitVolume(float master, float factor) {
  if (master > kAudibleMaster) return static_cast<int>(master * factor * 255.0f);
  return master > kFaintestMaster ? 1 : 0;
}

bool ApplyLowMaster(float master, int handle) {
  if (master > kAudibleMaster) return false;
  KitSetSoundVolume(master > kFaintestMaster ? 1 : 0, handle);
  return true;
}

}  // namespace YMB::Sound
