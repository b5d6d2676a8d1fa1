#pragma once
// The off-screen pictures the drawing layer creates itself rather than loading:
// the work screens the screen effects capture into, the player sheet buffer and
// the four fonts. None is registered; Draw::RecreateGraphics makes them anew.

#include <cstdint>

namespace YMB::Graphic {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// The captured screen, the second work screen and the talk text canvas, 640x480 each.
void CreateWorkScreens();
// Creates the extra work screen unless it is in use, then marks it in use.
void AcquireExtraWorkScreen();
// 288x672, or 288x1440 for player kind 2.
void CreatePlayerSheetBuffer();
// In the order 18-point edged, 18-point, 14-point, and the talk window's 14-point edged.
void CreateFonts();

}  // namespace YMB::Graphic
