#pragma once
// Blocking screen effects: the caller has drawn the picture it wants to change,
// the effect captures it and then runs its own frames, each one step of the
// effect and one modal frame of the current scene, until it is complete.
// Each returns 1 as soon as a modal frame reports an abort (window closing,
// end of a replay, Esc), so that the caller can stop at once.

namespace YMB {
class ICtxScene;
}

namespace YMB::Draw {

enum TransitionType : int {
  kFadeToBlack = 0,
  kFadeFromBlack = 1,
  kNoiseOut = 2,
  kNoiseIn = 3,
  kScanLinesOut = 4,
  kScanLinesIn = 5,
  kShrinkToCentre = 6,
  kOpenFromCentre = 7,
  kThreeBands = 8,
  kFadeToBlackWithMusic = 30,
  kFadeToWhite = 52,
  kFadeFromWhite = 53,
};

// Any other type only captures the screen and returns 0. In the ending scenes
// holding CANCEL hurries the black and white fades.
int ScreenTransition(int type, ICtxScene& context, int speed);

// The config scene's fade from the captured screen (captured by the caller) to
// the extra work screen.
int FadeCapturedScreen(ICtxScene& context);

// The game-over panel fading in (mode 0) or out (mode 1) over the captured
// screen; any other mode returns 0 after the capture.
int GameoverTransition(ICtxScene& context, int mode);

}  // namespace YMB::Draw
