#pragma once
// The system hot keys, working in every scene: volumes, back to the logo,
// frame-rate display, background run, resizable window, window scale, mute and
// full volume, draw frequency and screenshots.

namespace YMB {
class ICtxScene;
}

namespace YMB::Input {

// 1 when Esc was handled (the caller abandons the frame), else 0.
int HandleSystemHotkeys(ICtxScene& scene);

// The window scale F5 steps to from a scale in percent.
int NextWindowScale(int percent);

}  // namespace YMB::Input

namespace YMB::System {

// Saves the screen to "shot/ymb%04d.bmp" with the first free number.
void SaveScreenshot();

}  // namespace YMB::System
