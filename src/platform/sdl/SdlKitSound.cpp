// The real kit's sound operations, handed to its AlAudio component.
#include "platform/sdl/SdlKit.h"
#include "platform/sdl/audio/AlAudio.h"

namespace YMB {

// Defined here because deleting needs the full AlAudio type; on an incomplete type the destructor
// would not run.
void SdlKit::AudioDeleter::operator()(AlAudio* audio) const { delete audio; }

AlAudio& SdlKit::audio() {
  // The component is made on the first sound call, whichever it is, and its constructor opens the
  // audio device at that moment. The sink captures this kit, so the kit must outlive every line
  // the component logs.
  if (!audio_) audio_.reset(new AlAudio([this](const std::string& line) { LogAdd(line.c_str()); }));
  return *audio_;
}

// The mode counts only for LoadSound calls that follow; sounds already loaded keep the way they
// were loaded.
int SdlKit::SetSoundLoadMode(int mode) { return audio().setLoadMode(mode); }
int SdlKit::LoadSound(const char* path, int bufferCount) { return audio().load(path, bufferCount); }
// The last parameter is accepted and ignored.
int SdlKit::LoadSoundBuffered(const char* path, int bufferCount, int) { return audio().loadBuffered(path, bufferCount); }
int SdlKit::DeleteSound(int sound) { return audio().remove(sound); }
int SdlKit::PlaySound(int sound, int playType, int fromStart) { return audio().play(sound, playType, fromStart); }
int SdlKit::StopSound(int sound) { return audio().stop(sound); }
int SdlKit::IsSoundPlaying(int sound) { return audio().isPlaying(sound); }
int SdlKit::GetSoundPosition(int sound) { return audio().position(sound); }
int SdlKit::GetSoundLength(int sound) { return audio().length(sound); }
int SdlKit::SetSoundVolume(int volume, int sound) { return audio().setVolume(volume, sound); }
int SdlKit::SetSoundPan(int pan, int sound) { return audio().setPan(pan, sound); }
int SdlKit::SetSoundFrequency(int hertz, int sound) { return audio().setFrequency(hertz, sound); }
int SdlKit::SetSoundLoopStart(int milliseconds, int sound) { return audio().setLoopStart(milliseconds, sound); }

}  // namespace YMB
