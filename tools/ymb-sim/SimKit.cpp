/*
 * Feeds the game one button word per input read and answers its timing, sound, random and resource
 * calls from state kept here. A frame starts with GetKeyboardState, which advances the clock and
 * takes the next word; GetPadState then decodes that same word, so it must be called after the
 * keyboard read. Nothing runs in the background: sounds are start times and lengths compared with
 * the clock when asked about. Images, fonts, sounds and models draw handles from one rising
 * counter, so a handle is not reused or shared between kinds.
 */
#include "SimKit.h"

#include <algorithm>
#include <utility>

#include "app/input/InputButtons.h"
#include "app/replay/ReplayHeader.h"
#include "app/Settings.h"
#include "app/state/GameState.h"
#include "archive/ArchiveLayer.h"
#include "archive/DataFile.h"
#include "platform/HostClock.h"
#include "archive/ArchiveLog.h"
#include "archive/ScrambleKey.h"
#include "archive/Stream.h"
#include "platform/PictureHeader.h"
#include "platform/sound/SoundFile.h"

namespace YMB::Sim {
namespace {

// Any fixed start will do; a run must not depend on the host's clock.
constexpr std::uint32_t kStartTimeMs = 100000;
// Three frames take 16 + 17 + 17 ms, as the game paces them.
constexpr int kCadenceSteps = 3;
// The steps add up to 50 ms for three frames, so from a fresh start the first three reads see
// 100016, 100033 and 100050.
constexpr std::uint32_t kFrameCadenceMs[kCadenceSteps] = {16, 17, 17};

bool Exists(const char* path) { return path != nullptr && DataFile::Size(path) != -1; }

// A picture's size as its first bytes claim it; nothing for a picture the
// real kit refuses before decoding it (neither BMP nor PNG, or too large).
std::optional<std::pair<int, int>> PictureSize(const std::uint8_t* bytes, std::size_t size) {
  const PictureClaim claim = ReadPictureClaim(bytes, size);
  if (claim.format == PictureFormat::kUnknown || !ClaimFitsLimits(claim.width, claim.height)) return std::nullopt;
  return std::pair<int, int>{static_cast<int>(claim.width), static_cast<int>(claim.height)};
}

// Only the leading bytes are read, so no picture is decoded. A shorter file passes on just the
// bytes it had, and the handle is closed before they are judged.
std::optional<std::pair<int, int>> PictureFileSize(const char* path) {
  std::uint8_t bytes[kPictureClaimBytes] = {};
  const DataFile::Handle file = DataFile::Open(path);
  if (file == 0) return std::nullopt;
  const std::size_t read = DataFile::Read(bytes, sizeof bytes, file);
  DataFile::Close(file);
  return PictureSize(bytes, read);
}

}  // namespace

SimKit::SimKit(std::vector<std::uint32_t> buttonWords) : buttonWords_(std::move(buttonWords)), now_(kStartTimeMs) {}

// Takes one word per call, so a second call in the same frame would skip a frame of input and push
// the clock ahead. The cadence step is looked up before the read is counted; swapping those lines
// would start a fresh run at 17 ms instead of 16.
int SimKit::GetKeyboardState(std::uint8_t* keys256) {
  // One input read a frame: the clock moves on by one frame first, so every
  // time the game reads during the frame is a function of the frame alone.
  now_ += kFrameCadenceMs[clockCadence()];
  ++inputReads_;
  NullKit::GetKeyboardState(keys256);
  // Cleared before the end-of-input return, so the pad does not keep holding the last word's
  // buttons once the words run out.
  padWord_ = 0;
  // Exhaustion is noted by the read that finds nothing, not by the one that takes the last word.
  // With two words fed, it turns true on the third read.
  if (nextWord_ >= buttonWords_.size()) {
    exhausted_ = true;
    return 0;
  }
  if (padInput_) {
    padWord_ = buttonWords_[nextWord_++];
    return 0;
  }
  int states[Input::kButtonCount];
  Replay::ButtonStates(buttonWords_[nextWord_++], states);
  // A button is held down while its state is PUSH or HOLD; the input layer
  // derives PUSH, HOLD and PULL again from the keys it sees.
  for (int button = 0; button < Input::kButtonCount; ++button) {
    if (states[button] != Input::KEY_PUSH && states[button] != Input::KEY_HOLD) continue;
    // The key comes from the current settings at each read, so a key rebound during the run takes
    // effect on the next one. Codes outside the 256-entry array are skipped.
    const int code = State().shell.settings.keyCodes[static_cast<std::size_t>(button)];
    if (code >= 0 && code < 256) keys256[code] = 1;
  }
  return 0;
}

// Decodes the word kept by the last keyboard read without consuming anything, so repeated calls in
// a frame agree. Button indices below kJump pick a direction bit; kJump itself maps to
// padMasks[0], the next to padMasks[1].
int SimKit::GetPadState(int pad) {
  if (!padInput_ || pad != 1) return 0;
  // The directions' bits are fixed; buttons from JUMP on take the pad masks.
  constexpr int kDirectionBits[Input::kJump] = {KIT_PAD_LEFT, KIT_PAD_RIGHT, KIT_PAD_UP, KIT_PAD_DOWN};
  int states[Input::kButtonCount];
  Replay::ButtonStates(padWord_, states);
  int bits = 0;
  for (int button = 0; button < Input::kButtonCount; ++button) {
    if (states[button] != Input::KEY_PUSH && states[button] != Input::KEY_HOLD) continue;
    bits |= button < Input::kJump
                ? kDirectionBits[button]
                : State().shell.settings.padMasks[static_cast<std::size_t>(button - Input::kJump)];
  }
  return bits;
}

int SimKit::ChangeWindowMode(int windowed) {
  windowed_ = windowed != 0;
  return 0;
}

// Waits end at once: the clock jumps to the end of the wait.
int SimKit::GetLocalDateTime(KitDateTime* out) {
  *out = HostLocalDateTime();
  return 0;
}

// A wait of zero or less still moves the clock by 1 ms, so a loop that waits for time to pass
// makes progress.
int SimKit::WaitMs(int ms) {
  now_ += ms > 0 ? static_cast<std::uint32_t>(ms) : 1u;
  return 0;
}

int SimKit::SleepMs(int ms) { return WaitMs(ms); }

// Counts one draw per call; together with the seed this count is what restoreRandom needs to
// rebuild the generator.
int SimKit::Random(int n) {
  ++draws_;
  return random_.drawUpTo(n);
}

int SimKit::SeedRandom(std::uint32_t seed) {
  random_.seed(seed);
  seed_ = seed;
  draws_ = 0;
  return 0;
}

// Replays the draws one by one, so the cost grows with their number. SeedRandom resets the count
// to 0, which is why it is set again at the end.
void SimKit::restoreRandom(std::uint32_t seed, std::uint64_t draws) {
  SeedRandom(seed);
  for (std::uint64_t draw = 0; draw < draws; ++draw) random_.next();
  draws_ = draws;
}

int SimKit::clockCadence() const { return (inputReads_ + cadenceShift_) % kCadenceSteps; }

void SimKit::setClock(std::uint32_t ms, int cadence) {
  now_ = ms;
  // C++ remainders can be negative, hence the second modulo. With cadence 1 after 5 reads, -4 % 3
  // is -1, which becomes a shift of 2, and clockCadence then gives (5 + 2) % 3 = 1.
  cadenceShift_ = ((cadence - inputReads_) % kCadenceSteps + kCadenceSteps) % kCadenceSteps;
}

int SimKit::Init() {
  initialized_ = true;
  return 0;
}

int SimKit::End() {
  initialized_ = false;
  return 0;
}

int SimKit::LogAdd(const char* text) {
  log_.emplace_back(text != nullptr ? text : "");
  if (logListener_) logListener_(log_.back());
  return 0;
}

// Trailing newlines are dropped before the text is kept, so "Hi\n\n" is stored and reported as
// "Hi".
int SimKit::MessageBox(const char* text, const char* /*caption*/, int /*flags*/) {
  std::string message = text != nullptr ? text : "";
  while (!message.empty() && message.back() == '\n') message.pop_back();
  messageBoxes_.push_back(message);
  if (messageBoxListener_) messageBoxListener_(messageBoxes_.back());
  return KIT_ID_OK;
}

int SimKit::LoadImage(const char* path, int /*flags*/) {
  if (!Exists(path)) return -1;
  const auto size = PictureFileSize(path);
  if (!size) return -1;
  imageSizes_[nextHandle_] = *size;
  return nextHandle_++;
}

int SimKit::LoadImageFromMemory(const void* data, int size) {
  // The size must be tested while it is signed: a negative one cast to size_t would pass as a huge
  // buffer.
  if (data == nullptr || size <= 0) return -1;
  const auto claimed = PictureSize(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size));
  if (!claimed) return -1;
  imageSizes_[nextHandle_] = *claimed;
  return nextHandle_++;
}

int SimKit::MakeScreenImage(int width, int height, int /*alpha*/) {
  if (width <= 0 || height <= 0) return -1;
  imageSizes_[nextHandle_] = {width, height};
  return nextHandle_++;
}

int SimKit::DeleteImage(int graph) {
  return imageSizes_.erase(graph) == 1 ? 0 : -1;
}

int SimKit::GetImageSize(int graph, int* width, int* height) {
  const auto found = imageSizes_.find(graph);
  if (found == imageSizes_.end()) return -1;
  if (width != nullptr) *width = found->second.first;
  if (height != nullptr) *height = found->second.second;
  return 0;
}

int SimKit::CreateFont(const char*, int, int, int, int, int, int) { return nextHandle_++; }

// Failed lookups are cached as well, so a file that gave no length keeps failing for this kit
// without being read again. Loading the same path twice gives two handles that play independently.
int SimKit::LoadSound(const char* path, int /*bufferCount*/) {
  if (path == nullptr) return -1;
  auto known = fileLengths_.find(path);
  if (known == fileLengths_.end()) known = fileLengths_.emplace(path, SoundFileLength(path)).first;
  if (!known->second) return -1;
  sounds_[nextHandle_] = Sound{.lengthMs = *known->second};
  return nextHandle_++;
}

int SimKit::LoadSoundBuffered(const char* path, int bufferCount, int /*unused*/) { return LoadSound(path, bufferCount); }

int SimKit::DeleteSound(int sound) { return sounds_.erase(sound) == 1 ? 0 : -1; }

// The end of a sound is noticed only here, so playback methods must look sounds up through this
// and not in the map directly. A 1000 ms sound started at 100000 still plays at 100999 and has
// ended at 101000. The unsigned subtraction stays right when the clock wraps.
SimKit::Sound* SimKit::findSound(int sound) {
  const auto found = sounds_.find(sound);
  if (found == sounds_.end()) return nullptr;
  Sound& played = found->second;
  // Played to its end: stopped, and the next play starts it afresh.
  if (played.playing && !played.looped && now_ - played.startedMs >= static_cast<std::uint32_t>(played.lengthMs)) {
    played.playing = false;
    played.stoppedAtMs = 0;
  }
  return &played;
}

int SimKit::PlaySound(int sound, int playType, int fromStart) {
  if (playType != KIT_PLAY_NORMAL && playType != KIT_PLAY_BACK && playType != KIT_PLAY_LOOP) return -1;
  Sound* played = findSound(sound);
  if (played == nullptr) return -1;
  // Set before the early return below, so playing a running sound again without restarting it can
  // still switch looping on or off.
  played->looped = playType == KIT_PLAY_LOOP;
  if (fromStart == 0 && played->playing) return 0;  // already playing on
  const int from = fromStart != 0 ? 0 : played->stoppedAtMs;
  // Backdates the start so the position continues where it stopped. Resumed from 300 at clock
  // 105000, the start becomes 104700, and a 1000 ms sound ends at 105700.
  played->startedMs = now_ - static_cast<std::uint32_t>(from);
  played->playing = true;
  if (playType == KIT_PLAY_NORMAL) {
    // The real kit returns when the sound has ended.
    now_ += static_cast<std::uint32_t>(std::max(played->lengthMs - from, 0));
    played->playing = false;
    played->stoppedAtMs = 0;
  }
  return 0;
}

int SimKit::StopSound(int sound) {
  Sound* played = findSound(sound);
  if (played == nullptr) return -1;
  if (played->playing) {
    // The position must be read before the playing flag is cleared, because a stopped sound
    // answers with its old stop position.
    played->stoppedAtMs = GetSoundPosition(sound);
    played->playing = false;
  }
  return 0;
}

int SimKit::IsSoundPlaying(int sound) {
  const Sound* played = findSound(sound);
  if (played == nullptr) return -1;
  return played->playing ? 1 : 0;
}

int SimKit::GetSoundPosition(int sound) {
  const Sound* played = findSound(sound);
  if (played == nullptr) return -1;
  if (!played->playing) return played->stoppedAtMs;
  const auto elapsed = static_cast<std::int64_t>(now_ - played->startedMs);
  // A looped position wraps: 2500 ms into a 1000 ms loop gives 500. The length test keeps a
  // zero-length loop from dividing by zero.
  return static_cast<int>(played->looped && played->lengthMs > 0 ? elapsed % played->lengthMs : elapsed);
}

int SimKit::GetSoundLength(int sound) {
  const Sound* played = findSound(sound);
  return played == nullptr ? -1 : played->lengthMs;
}

int SimKit::LoadModel(const char* path) { return Exists(path) ? nextHandle_++ : -1; }

int SimKit::EnableArchive(int enable) {
  // Installed before the archive is switched on, so lines logged by that call reach the kit too.
  // The sink captures no kit and drops a line when none is present.
  Archive::SetLogSink([](const char* text) {
    if (HasKit()) KitLogAdd(text);
  });
  return Stream::EnableArchive(enable);
}

int SimKit::SetArchiveExtension(const char* extension) {
  Archive::SetExtension(extension);
  return 0;
}

int SimKit::SetArchiveKey(const char* key) {
  Archive::SetKey(key);
  return 0;
}

}  // namespace YMB::Sim
