#pragma once
// Labels for the placeholder pictures of the screens: a 3 x 5 block font of
// capitals, digits and a few signs, drawn at a whole-number scale.

#include <cstdint>
#include <string>

#include "SampleStep.h"

namespace sample {

// Where a full-screen picture's label starts: below the frame rate that F1
// writes over the screen's top-left corner (about 20 pixels tall).
inline constexpr int kLabelTop = 30;

// Text with its top-left corner at (x, y); each letter is 4 x scale wide.
// Letters outside the font leave a gap.
void DrawLabel(Picture& picture, int x, int y, const std::string& text, std::uint32_t color, int scale);
// The width DrawLabel takes for the text.
int LabelWidth(const std::string& text, int scale);
// A one-pixel frame.
void DrawFrame(Picture& picture, int x, int y, int width, int height, std::uint32_t color);

}  // namespace sample
