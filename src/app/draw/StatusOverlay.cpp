/*
 * Draws independent text and bar elements at fixed places on a finished frame, each guarded by its
 * own condition in the shared State(). The timed messages keep their remaining frames in that
 * state, and the drawing code itself counts them down, so a second call in one frame would halve
 * their time on screen. Blend mode, brightness and default font are global in the kit, so the
 * order of the draws matters: each part inherits what the one before it set.
 */
#include "app/draw/StatusOverlay.h"

#include <cstdint>

#include "app/FrameTiming.h"
#include "app/Settings.h"
#include "app/draw/OnScreenMessages.h"
#include "app/draw/SystemPictures.h"
#include "app/draw/WorkScreens.h"
#include "app/replay/ReplayPlayback.h"
#include "app/replay/ReplayState.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Draw {

namespace {

constexpr KitColor kWhite = KitMakeColor(255, 255, 255);
constexpr KitColor kBlack = KitMakeColor(0, 0, 0);
// A frame period of zero is how the frame timing signals fast forward; StatusOverlay tests for it
// without asking whether a replay is playing.
constexpr int kFastForwardPeriod = 0;

// "描画頻度:毎回", "描画頻度:1/2", "描画頻度:1/3" in Shift-JIS.
constexpr const char* kDrawFrequencyTexts[] = {
    "\x95\x60\x89\xe6\x95\x70\x93\x78:\x96\x88\x89\xf1",
    "\x95\x60\x89\xe6\x95\x70\x93\x78:1/2",
    "\x95\x60\x89\xe6\x95\x70\x93\x78:1/3",
};

struct Clock {
  unsigned minutes, seconds, hundredths;
};

// Splits by integer division, so every part is cut off, not rounded: 83456 ms gives 1, 23 and 45,
// shown as 01'23'45. Minutes have no hour to carry into and simply grow past 59.
Clock ClockOf(int milliseconds) {
  const auto ms = static_cast<std::uint32_t>(milliseconds);
  return {ms / 60000, ms / 1000 % 60, ms / 10 % 100};
}

void Text(int x, int y, const char* text, KitColor color, int font) {
  KitDrawTextWithFont(x, y, text, color, font, kBlack);
}

void SeekBar() {
  // Brightness is a global setting that the scene may have left dimmed; it goes to full here and
  // is not put back.
  KitSetBright(255, 255, 255);
  KitDrawImagePart(210, 230, 0, 0, 219, 18, State().graphics.seekBar, 1, 0);
  // A replay without frames shows an empty bar.
  const int total = State().replay.totalFrames;
  // The 215.0 makes the whole expression floating point, so the product cannot overflow an int and
  // the quotient keeps its fraction until the cast. Frame 900 of 3600 gives 53.75, hence a fill 53
  // pixels wide. The full 215 leaves two pixels of the 219-pixel frame free on either side.
  const int fill = total > 0 ? static_cast<int>(215.0 * State().replay.frameCounter / total) : 0;
  KitDrawImagePart(212, 232, 0, 18, fill, 32, State().graphics.seekBar, 1, 0);
  Text(210, 214, "Die Zeit vergeht schnell.", kWhite, State().graphics.font14);
  const Clock now = ClockOf(State().replay.elapsedMs), whole = ClockOf(State().replay.totalTimeMs);
  KitDrawFormattedTextWithFont(296, 250, kWhite, State().graphics.font14, "%02u'%02u'%02u / %02u'%02u'%02u", now.minutes,
                               now.seconds, now.hundredths, whole.minutes, whole.seconds, whole.hundredths);
}

void PlaybackTime() {
  KitDrawFormattedTextWithFont(524, 420, KitMakeColor(255, 255, 220), State().graphics.fontEdged18, "%3.1f fps",
                               static_cast<double>(State().replay.recordedFps));
  const Clock now = ClockOf(State().replay.elapsedMs);
  KitDrawFormattedTextWithFont(524, 444, kWhite, State().graphics.fontEdged18, "%02u'%02u'%02u", now.minutes, now.seconds,
                               now.hundredths);
}

// Four marks sweeping across 88 pixels every 704 ms, the fainter ones trailing.
void FastForwardMarks() {
  static constexpr int kAlphas[4] = {255, 191, 127, 63};
  for (std::uint32_t k = 0; k < 4; ++k) {
    KitSetBlendMode(k == 0 ? ALPHA_NONE : ALPHA_NORMAL, kAlphas[k]);
    const std::uint32_t now = KitGetTimeMs();
    // One pixel every 8 ms, each mark 10 pixels behind the one before. At 1000 ms the first is at
    // 524 + 125 % 88 = 561, the second at 551 and the fourth at 531.
    const int x = 524 + static_cast<int>((now / 8 - 10 * k) % 88);
    Text(x, 462, ">", KitMakeColor(220, 255, 220), State().graphics.fontEdged18);
  }
  // The last mark leaves an alpha of 63 behind, which would carry over into the messages drawn
  // next.
  KitSetBlendMode(ALPHA_NONE, 255);
}

// A counter of 60 shows the OFF text and counts down; -60 shows ON and counts up.
void OnOffMessage(int& counter, const char* offText, const char* onText) {
  if (counter == 0) return;
  Text(460, 2, counter > 0 ? offText : onText, kWhite, State().graphics.fontEdged18);
  // Moving towards zero from either side keeps the sign, and so the chosen text, until the message
  // ends.
  counter += counter > 0 ? -1 : 1;
}

// Turns a master volume into a rounded percentage: 0.756 becomes 75.6 + 0.5, cut to 76. The caller
// spaces the rows 18 pixels apart, so all three volumes can show together.
void VolumeMessage(int& counter, int y, const char* format, float master) {
  if (counter <= 0) return;
  KitDrawFormattedTextWithFont(460, y, kWhite, State().graphics.fontEdged18, format, static_cast<int>(master * 100 + 0.5));
  --counter;
}

}  // namespace

void StatusOverlay() {
  // The scene may end with any blend mode set; the texts below rely on plain drawing.
  KitSetBlendMode(ALPHA_NONE, 255);
  if (State().shell.settings.fpsDisplay)
    KitDrawFormattedTextWithFont(2, 2, kWhite, State().graphics.fontEdged18, "%3.1f fps",
                                 static_cast<double>(State().shell.frameTiming.measuredFps));
  if (State().replay.seekFlag) SeekBar();
  if (State().replay.mode == Replay::kPlayback && State().replay.timeDisplay) PlaybackTime();
  if (State().shell.frameTiming.framePeriod == kFastForwardPeriod) FastForwardMarks();

  System::HotkeyMessageCounters& messages = State().shell.hotkeyMessages;
  OnOffMessage(messages.backgroundRun, "BgRun OFF", "BgRun ON");
  OnOffMessage(messages.windowResize, "SizeChange OFF", "SizeChange ON");
  if (messages.drawFrequency > 0) {
    const int setting = State().shell.settings.drawFrequency;
    // The setting indexes the three texts, so a value outside 0 to 2 draws nothing, yet the
    // counter still runs out.
    if (setting >= 0 && setting <= 2) Text(500, 2, kDrawFrequencyTexts[setting], kWhite, State().graphics.fontEdged18);
    --messages.drawFrequency;
  }
  // "％" is the full-width sign in Shift-JIS.
  VolumeMessage(messages.musicVolume, 20, "Music Vol:%3d\x81\x93", State().shell.settings.musicVolume);
  VolumeMessage(messages.soundVolume, 38, "Sound Vol:%3d\x81\x93", State().shell.settings.soundVolume);
  VolumeMessage(messages.voiceVolume, 56, "Voice Vol:%3d\x81\x93", State().shell.settings.voiceVolume);

  if (State().shell.warning.frames > 0) {
    // The warning's font becomes the kit's default and stays so.
    KitSetDefaultFont(nullptr, 14, 4, 3);
    // The text goes through "%s" so that a percent sign inside it is printed and not read as a
    // format.
    KitDrawFormattedText(2, 462, kWhite, "%s", State().shell.warning.text.c_str());
    --State().shell.warning.frames;
  }
  if (State().shell.notice.frames > 0) {
    KitDrawFormattedTextWithFont(2, 22, kWhite, State().graphics.fontEdged18, "%s", State().shell.notice.text.c_str());
    --State().shell.notice.frames;
  }
}

}  // namespace YMB::Draw
