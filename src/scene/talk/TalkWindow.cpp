/*
 * Draws the talk window and steps the fades of its two faces. RenderText writes the whole measured
 * page once into a canvas laid out like the screen, and DrawTalk copies strips of it as the reveal
 * moves on. AdvanceFaces changes the face slots, while DrawTalk only reads them, so fades keep
 * their pace on frames that are not drawn. The shared talk state links the two: window state,
 * counters, slots and the facesSettled mark.
 */
#include "scene/talk/TalkWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/draw/DrawPrimitives.h"
#include "app/draw/Graphic.h"
#include "app/draw/WorkScreens.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "scene/talk/TalkText.h"
#include "world/GameConstants.h"

namespace YMB::Talk {

namespace {

constexpr int kTextX = 155;
constexpr int kTextY = 88;
constexpr int kLineHeight = 24;
constexpr int kStripHeight = 20;
constexpr int kCharacterWidth = 14;
// One more than the 22 full-width characters of a line, leaving room for a closing mark.
constexpr int kLineCharacters = 23;
constexpr int kShownLines = 4;
constexpr int kWindowX = 125;
constexpr int kWindowY = 66;
constexpr int kWindowWidth = 375;
constexpr int kWindowHeight = 137;
// Half of the window picture, rounded down; the animation grows from this centre, which lies at
// (312, 134) on screen.
constexpr int kWindowHalfWidth = 187;
constexpr int kWindowHalfHeight = 68;
constexpr int kFaceSize = 512;
constexpr int kFaceStepX = 128;
constexpr int kFaceY = -32;
constexpr int kFaceStep = 10;
// The level of a face that is not speaking, and also the point where fades change pace.
constexpr int kDimAlpha = 180;
constexpr int kWindowAlpha = 229;
constexpr int kMarkLeft = 107;
constexpr int kMarkSize = 16;
constexpr int kAlphaNormal = Const::ALPHA_NORMAL;

TalkState& Talk() { return State().talk; }

void DrawFace(int slot, int image, int alpha, bool flip) {
  if (image == -1 || alpha <= 0) return;
  Draw::SetBlend(std::min(alpha, 255), kAlphaNormal);
  Draw::RectGraph(0, 0, kFaceSize, kFaceSize, kFaceStepX * slot, kFaceY, image, 1, flip ? 1 : 0, 0);
}

// The opening (growing) and closing (shrinking) window.
void DrawAnimatedWindow(const TalkState& talk) {
  // The visible part is cut from the middle of the picture without scaling. Opening at counter 20
  // shows 120 x 40 pixels at (252, 114) with alpha 0.35. Closing runs the same numbers backwards,
  // so the width reaches 0 at counter 63.
  const int counter = talk.counter;
  int halfHeight = std::min(counter, kWindowHalfHeight);
  int halfWidth = std::min(3 * counter, kWindowHalfWidth);
  float alpha = 0.15f + 0.01f * static_cast<float>(counter);
  if (talk.windowState == WindowState::Closing) {
    halfHeight = kWindowHalfHeight - halfHeight;
    halfWidth = kWindowHalfWidth - halfWidth;
    alpha = 0.9f - alpha;
  }
  if (halfHeight <= 0 || halfWidth <= 0 || alpha <= 0.0f) return;
  Draw::SetBlendAlpha(kAlphaNormal, std::min(alpha, 1.0f));
  const int left = kWindowHalfWidth - halfWidth;
  const int top = kWindowHalfHeight - halfHeight;
  Draw::RectGraph(left, top, left + 2 * halfWidth, top + 2 * halfHeight, 312 - halfWidth, 134 - halfHeight,
                  talk.windowImage, 1, 0, 0);
}

// Canvas and screen share their coordinates, so one x serves as source and destination.
void DrawStrip(int canvas, int sourceY, int width, int height, int destY) {
  if (width <= 0 || height <= 0) return;
  Draw::RectGraph(kTextX, sourceY, kTextX + width, sourceY + height, kTextX, destY, canvas, 1, 0, 0);
}

void DrawLines(const TalkState& talk) {
  const int canvas = State().graphics.talkTextCanvas;
  Draw::SetBlendAlpha(kAlphaNormal, talk.pageOpacity);
  const int wholeLine = kLineCharacters * kCharacterWidth;
  if (talk.windowState == WindowState::PageEnd) {
    // The page slides up out of the window, clipped at its top line.
    const int moved = std::min(7 * talk.counter, 130);
    for (int line = 0; line < kShownLines; ++line) {
      const int canvasLine = talk.firstVisibleLine + line;
      const int cut = std::max(moved - kLineHeight * line, 0);
      DrawStrip(canvas, kTextY + kLineHeight * canvasLine + cut, wholeLine, kStripHeight - cut,
                kTextY + kLineHeight * line - moved + cut);
    }
    return;
  }
  // After the visible lines moved they slide up into place over 10 frames.
  const int slide = std::max(10 - talk.counter, 0);
  for (int line = 0; line < kShownLines; ++line) {
    const int canvasLine = talk.firstVisibleLine + line;
    // Lines before the current one are shown whole, the current one up to its column (5 gives 70
    // pixels), and later ones not at all.
    int width = 0;
    if (canvasLine < talk.currentLine) width = wholeLine;
    else if (canvasLine == talk.currentLine) width = kCharacterWidth * std::max(talk.column, 0);
    const int height = line == kShownLines - 1 ? kStripHeight : kStripHeight + slide;
    DrawStrip(canvas, kTextY + kLineHeight * canvasLine - slide, width, height,
              kTextY + kLineHeight * line + slide);
  }
}

void DrawNextPageMark(const TalkState& talk) {
  const int blink = talk.blinkCounter;
  if (blink <= 0) return;
  // Repeats every 40 counts: dark at 1, visible from 7 to 35 and at full strength from 16 to 26.
  const float wave = std::fabs(static_cast<float>((blink + 19) % 40 - 20) / 10.0f) - 0.5f;
  const float alpha = std::min(wave, 1.0f);
  if (alpha <= 0.0f) return;
  Draw::SetBlendAlpha(kAlphaNormal, alpha);
  // The mark stands right behind the last revealed character.
  const int x = kTextX + kCharacterWidth * talk.column;
  const int y = kTextY + kLineHeight * (talk.currentLine - talk.firstVisibleLine);
  Draw::RectGraph(kMarkLeft, 0, kMarkLeft + kMarkSize, kMarkSize, x, y, State().graphics.cursor, 1, 0, 0);
}

// The faces as the step left them: a new face over the one it replaces, a
// fading face, a shown one at its dimming.
void DrawFaces(const TalkState& talk) {
  for (int index = 0; index < 2; ++index) {
    const FaceSlot& slot = talk.faces[static_cast<std::size_t>(index)];
    switch (slot.state) {
      case FaceState::Pending:
        // Old and new face cross over: at alpha 200 the new one has 200 and the old one 55.
        if (slot.shown) DrawFace(index, slot.image, 255 - slot.alpha, slot.flip);
        DrawFace(index, slot.pendingImage, slot.alpha, slot.pendingFlip);
        break;
      case FaceState::Shown: DrawFace(index, slot.image, slot.alpha, slot.flip); break;
      case FaceState::FadeOut:
        if (slot.shown) DrawFace(index, slot.image, slot.alpha, slot.flip);
        break;
      case FaceState::Empty: break;
    }
  }
}

}  // namespace

void RenderText() {
  TalkState& talk = Talk();
  // Until this is set, DrawTalk leaves the lines out, as the canvas does not hold a page yet.
  talk.pageRendered = true;
  const int font = State().graphics.fontEdged14;
  const auto& color = talk.textColor;
  const KitColor outline = KitMakeColor(color[0], color[1], color[2]);
  const KitColor white = KitMakeColor(255, 255, 255);
  // The screen serves as the drawing surface for the canvas, so call this before the frame's own
  // picture is drawn.
  KitClearScreen();
  const std::string& text = talk.measuredDisplayText;
  std::size_t position = 0;
  for (int line = 0; position < text.size(); ++line) {
    const TextLine next = NextTextLine(text, position);
    const std::string words = text.substr(next.start, next.length);
    const int y = kTextY + kLineHeight * line;
    // Four copies shifted by one pixel in the text colour make the outline; the white copy goes on
    // top and so must come last.
    KitDrawTextWithFont(kTextX - 1, y, words.c_str(), outline, font, outline);
    KitDrawTextWithFont(kTextX + 1, y, words.c_str(), outline, font, outline);
    KitDrawTextWithFont(kTextX, y - 1, words.c_str(), outline, font, outline);
    KitDrawTextWithFont(kTextX, y + 1, words.c_str(), outline, font, outline);
    KitDrawTextWithFont(kTextX, y, words.c_str(), white, font, outline);
    // Also stops when a line does not move forward, so the loop cannot hang.
    if (next.last || next.next <= position) break;
    position = next.next;
  }
  KitCaptureScreen(0, 0, Graphic::kScreenWidth, Graphic::kScreenHeight, State().graphics.talkTextCanvas);
}

bool StepFaceFades(int step, bool skipLeft, bool skipRight) {
  TalkState& talk = Talk();
  const bool skip[2] = {skipLeft, skipRight};
  for (int index = 0; index < 2; ++index) {
    FaceSlot& slot = talk.faces[static_cast<std::size_t>(index)];
    if (skip[index]) {
      // A finished slot keeps its mark and waits for the other one.
      slot.done = true;
      continue;
    }
    switch (slot.state) {
      case FaceState::Pending:
        if (!slot.done) {
          // Below the dim level the step counts twice. With step 10 a face goes from 0 to 180 in 9
          // calls and needs 8 more to reach 255 and be done.
          slot.alpha += step;
          if (slot.alpha < kDimAlpha) slot.alpha += step;
          if (slot.alpha > 255) {
            slot.alpha = 255;
            slot.done = true;
          }
        }
        break;
      case FaceState::Shown: {
        const int target = talk.speakingSide == index ? 255 : kDimAlpha;
        if (slot.alpha < target) slot.alpha = std::min(slot.alpha + step, target);
        else slot.alpha = std::max(slot.alpha - step, target);
        // A shown face never holds up a fade, even while it is still moving to its target.
        slot.done = true;
        break;
      }
      case FaceState::FadeOut:
        if (!slot.shown) {
          slot.done = true;
          break;
        }
        // The mirror of fading in: single steps down to the dim level, double ones below it. From
        // 180 with step 10 it takes 9 calls.
        if (!slot.done) {
          slot.alpha -= step;
          if (slot.alpha < kDimAlpha) slot.alpha -= step;
          if (slot.alpha <= 0) {
            slot.alpha = 0;
            slot.done = true;
          }
        }
        break;
      case FaceState::Empty: slot.done = true; break;
    }
  }
  const bool done = talk.faces[0].done && talk.faces[1].done;
  // The marks are cleared together, or the next fade would count as finished before it began.
  if (done) {
    talk.faces[0].done = false;
    talk.faces[1].done = false;
  }
  return done;
}

void SwapFaceImages() {
  for (FaceSlot& slot : Talk().faces) {
    if (slot.state == FaceState::Pending) {
      // After the swap pendingImage holds the old picture, and that is the one released.
      Graphic::Swap(&slot.image, &slot.pendingImage);
      Graphic::Release(&slot.pendingImage);
      slot.flip = slot.pendingFlip;
      slot.state = FaceState::Shown;
    } else if (slot.state == FaceState::FadeOut) {
      slot.state = FaceState::Empty;
    }
  }
}

void AdvanceFaces() {
  TalkState& talk = Talk();
  if (talk.windowState == WindowState::Opening || talk.windowState == WindowState::Closing) return;
  bool fading = false;
  // Settled means no fade is running. New fades start here, so this is also where a pending
  // picture is loaded.
  if (talk.facesSettled) {
    for (int index = 0; index < 2; ++index) {
      FaceSlot& slot = talk.faces[static_cast<std::size_t>(index)];
      switch (slot.state) {
        case FaceState::Empty: slot.shown = false; break;
        case FaceState::Pending:
          // Through the edition rule: the second and third characters see
          // their own twin of a face where the edition folder holds one.
          Graphic::Load(slot.pendingPath.c_str(), &slot.pendingImage);
          // Lets the old face go on at the brightness it had, since it is drawn at 255 minus
          // alpha: a dimmed face at 180 gives 75, and 255 - 75 is 180 again.
          if (slot.alpha >= kDimAlpha) slot.alpha = 255 - slot.alpha;
          fading = true;
          break;
        case FaceState::FadeOut: fading = true; break;
        case FaceState::Shown:
          if (talk.speakingSide == index) slot.alpha = std::min(slot.alpha + kFaceStep, 255);
          else slot.alpha = std::max(slot.alpha - kFaceStep, kDimAlpha);
          slot.shown = true;
          break;
      }
    }
    if (!fading) return;
    // A shown face was already stepped in the loop above; skipping it avoids a second step in the
    // same frame.
    talk.facesSettled = StepFaceFades(kFaceStep, talk.faces[0].state == FaceState::Shown,
                                      talk.faces[1].state == FaceState::Shown);
  } else {
    talk.facesSettled = StepFaceFades(kFaceStep, false, false);
  }
  if (talk.facesSettled) SwapFaceImages();
}

void DrawTalk(ICtxDraw&) {
  const TalkState& talk = Talk();
  if (talk.windowState == WindowState::Opening || talk.windowState == WindowState::Closing) {
    DrawAnimatedWindow(talk);
  } else {
    // Order matters: the faces lie under the window picture, and the text over it.
    DrawFaces(talk);
    Draw::SetBlend(kWindowAlpha, kAlphaNormal);
    Draw::RectGraph(0, 0, kWindowWidth, kWindowHeight, kWindowX, kWindowY, talk.windowImage, 1, 0, 0);
    if (talk.pageRendered && talk.pageOpacity > 0.4f) DrawLines(talk);
    if (talk.windowState == WindowState::WaitingForOk) DrawNextPageMark(talk);
  }
  // Restores the blend, so later drawing does not inherit the talk's alpha.
  Draw::ResetBlend();
}

}  // namespace YMB::Talk
