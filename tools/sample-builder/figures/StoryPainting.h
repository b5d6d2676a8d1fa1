#pragma once
// Small helpers the story scenes' pictures share: a figure drawn in its
// 96-pixel cell and set into a picture at a larger size, lines of words with
// a dark rim that read over any picture, and the soft edge of a painting.

#include <cstdint>
#include <string>

#include "SampleStep.h"
#include "figures/Canvas.h"

namespace sample {

// Copies the drawn pixels of `cell` into `canvas` with their top-left corner
// at (x, y), each pixel `scale` x `scale`; `mirror` turns the figure to face
// right.
void PasteScaled(Canvas& canvas, const Picture& cell, int x, int y, int scale, bool mirror);

// Player kind `kind`'s figure (0 the gunner, 1 the swordsman, 2 the caster)
// standing, its weapon hand at rest or raised, on a transparent 96 x 96
// cell, facing left.
Picture KindFigureCell(int kind, bool raisedArm);

// Words centred on `centreX`, with a one-pixel dark rim all round so they
// read over light and dark alike.
void RimmedWords(Picture& picture, int centreX, int y, const std::string& text, std::uint32_t colour, int scale);

// Everything drawn outside the ellipse inscribed in the canvas's (x, y, w, h)
// box becomes transparent, and a band inside its edge fades towards `edge`:
// a painting with a soft, rounded border.
void SoftOval(Canvas& canvas, double x, double y, double w, double h, std::uint32_t edge);

}  // namespace sample
