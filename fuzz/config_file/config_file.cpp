// Any bytes as "config.dat": decoding never reads past the data and every
// setting that the game indexes or divides by stays in its range.
#include <cstdlib>

#include "app/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  YMB::System::Settings settings;
  YMB::System::DecodeConfig(data, size, settings);
  for (int code : settings.keyCodes)
    if (code < 0 || code > 255) std::abort();
  if (settings.drawFrequency < 0 || settings.drawFrequency > 2) std::abort();
  if (settings.pacingMode != 1 && settings.pacingMode != 2) std::abort();
  for (float volume : {settings.musicVolume, settings.soundVolume, settings.voiceVolume})
    if (volume < 0.0f || volume > 1.0f) std::abort();
  if (settings.replayName.size() != 8) std::abort();
  for (int onOff : {settings.fullScreen, settings.directInput, settings.backgroundRun, settings.colour16,
                    settings.resizableWindow, settings.fpsDisplay})
    if (onOff != 0 && onOff != 1) std::abort();
  // One pad button each (bits 4 to 15), never a direction.
  for (int mask : settings.padMasks)
    if (mask < 0x10 || mask > 0x8000 || (mask & (mask - 1)) != 0) std::abort();
  return 0;
}
