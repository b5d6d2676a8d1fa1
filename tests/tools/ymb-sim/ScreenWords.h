#pragma once
// What a player reads on a screen: the simulator's kit painting the sample
// pictures where the game draws them (a canvas of the frame as shown), and a
// search for words in the sample builder's label font on such a canvas.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LabelFont.h"
#include "SamplePicture.h"
#include "SimKit.h"

namespace YMB::Testing {

// The simulator's kit, painting every draw of a sample picture (all of them,
// or only those named) into a 640 x 480 canvas, unblended: a draw the blend
// hides (a parameter of 0) is left out, any other painted whole. Each flip
// starts a new canvas; the last frame that drew a picture is kept for it.
class ScreenCanvas : public Sim::SimKit {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  explicit ScreenCanvas(std::set<std::string> painted = {}) : SimKit({}), painted_(std::move(painted)) {
    canvas_ = Blank();
  }

  int LoadImage(const char* path, int flags) override {
    const int handle = SimKit::LoadImage(path, flags);
    if (handle >= 0 && (painted_.empty() || painted_.count(path) != 0)) {
      auto cached = pictures_.find(path);
      if (cached == pictures_.end()) cached = pictures_.emplace(path, ReadSamplePicture(SamplePath(path))).first;
      handles_[handle] = cached->first;
    }
    return handle;
  }
  int DeleteImage(int graph) override {
    handles_.erase(graph);
    return SimKit::DeleteImage(graph);
  }
  int SetBlendMode(int mode, int parameter) override {
    shows_ = mode == 0 || parameter > 0;
    return 0;
  }
  int Flip() override {
    for (const std::string& path : drawnThisFrame_) lastFrames_[path] = canvas_;
    drawnThisFrame_.clear();
    canvas_ = Blank();
    return SimKit::Flip();
  }
  int DrawImage(int x, int y, int graph, int transparent) override {
    if (const SamplePicture* picture = find(graph))
      paint(*picture, graph, x, y, x + picture->width, y + picture->height, 0, 0, picture->width, picture->height,
            transparent);
    return 0;
  }
  int DrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int graph, int transparent,
                    int flip) override {
    if (flip) paint(graph, x + width, y, x, y + height, srcX, srcY, width, height, transparent);
    else paint(graph, x, y, x + width, y + height, srcX, srcY, width, height, transparent);
    return 0;
  }
  int DrawImagePartStretched(int x1, int y1, int x2, int y2, int srcX, int srcY, int width, int height, int graph,
                             int transparent) override {
    paint(graph, x1, y1, x2, y2, srcX, srcY, width, height, transparent);
    return 0;
  }
  int DrawImageStretched(int x1, int y1, int x2, int y2, int graph, int transparent) override {
    if (const SamplePicture* picture = find(graph))
      paint(*picture, graph, x1, y1, x2, y2, 0, 0, picture->width, picture->height, transparent);
    return 0;
  }
  // Unturned draws only (a turned one is no line of words).
  int DrawImagePartRotated(double centerX, double centerY, int srcX, int srcY, int width, int height, double scale,
                           double angle, int graph, int transparent, int flip) override {
    if (angle != 0.0) return 0;
    const int halfWidth = static_cast<int>(std::lround(width * scale / 2.0));
    const int halfHeight = static_cast<int>(std::lround(height * scale / 2.0));
    const int left = static_cast<int>(std::lround(centerX)) - halfWidth;
    const int top = static_cast<int>(std::lround(centerY)) - halfHeight;
    const int right = left + 2 * halfWidth, bottom = top + 2 * halfHeight;
    if (flip) paint(graph, right, top, left, bottom, srcX, srcY, width, height, transparent);
    else paint(graph, left, top, right, bottom, srcX, srcY, width, height, transparent);
    return 0;
  }

  // The last frame shown that drew the picture loaded from `path` (an empty
  // picture when none did).
  SamplePicture lastFrameWith(const std::string& path) const {
    const auto found = lastFrames_.find(path);
    return found == lastFrames_.end() ? SamplePicture{} : found->second;
  }

 private:
  static SamplePicture Blank() {
    SamplePicture blank;
    blank.width = kWidth;
    blank.height = kHeight;
    blank.pixels.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
    return blank;
  }
  const SamplePicture* find(int graph) const {
    const auto handle = handles_.find(graph);
    if (handle == handles_.end() || !shows_) return nullptr;
    const SamplePicture& picture = pictures_.at(handle->second);
    return picture.width > 0 ? &picture : nullptr;
  }
  void paint(int graph, int x1, int y1, int x2, int y2, int srcX, int srcY, int width, int height, int transparent) {
    if (const SamplePicture* picture = find(graph))
      paint(*picture, graph, x1, y1, x2, y2, srcX, srcY, width, height, transparent);
  }
  // The source rectangle into the box from (x1, y1) to (x2, y2), nearest
  // pixel; a box given right to left or bottom to top mirrors it.
  void paint(const SamplePicture& picture, int graph, int x1, int y1, int x2, int y2, int srcX, int srcY, int width,
             int height, int transparent) {
    if (x1 == x2 || y1 == y2 || width <= 0 || height <= 0) return;
    drawnThisFrame_.insert(handles_.at(graph));
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    const int boxWidth = std::abs(x2 - x1), boxHeight = std::abs(y2 - y1);
    for (int by = 0; by < boxHeight; ++by) {
      const int screenY = top + by;
      if (screenY < 0 || screenY >= kHeight) continue;
      int sy = by * height / boxHeight;
      if (y2 < y1) sy = height - 1 - sy;
      sy += srcY;
      if (sy < 0 || sy >= picture.height) continue;
      for (int bx = 0; bx < boxWidth; ++bx) {
        const int screenX = left + bx;
        if (screenX < 0 || screenX >= kWidth) continue;
        int sx = bx * width / boxWidth;
        if (x2 < x1) sx = width - 1 - sx;
        sx += srcX;
        if (sx < 0 || sx >= picture.width) continue;
        const std::uint32_t colour = picture.at(sx, sy);
        if (transparent && colour == kSampleTransparent) continue;
        canvas_.pixels[static_cast<std::size_t>(screenY) * kWidth + screenX] = colour;
      }
    }
  }

  std::set<std::string> painted_;
  std::map<std::string, SamplePicture> pictures_;
  std::map<int, std::string> handles_;
  bool shows_ = true;
  SamplePicture canvas_;
  std::set<std::string> drawnThisFrame_;
  std::map<std::string, SamplePicture> lastFrames_;
};

// Where `words` stand in `picture` as the sample builder's label font writes
// them at `scale` (top-left corners): every stroke in one colour, and the
// rest of each letter's cell in others.
inline std::vector<std::pair<int, int>> FindWords(const SamplePicture& picture, const std::string& words, int scale) {
  const int width = sample::LabelWidth(words, scale), height = 5 * scale;
  sample::Picture mask(width, height, 0);
  sample::DrawLabel(mask, 0, 0, words, 1, scale);
  std::vector<std::pair<int, int>> strokes, gaps;
  for (std::size_t letter = 0; letter < words.size(); ++letter) {
    if (words[letter] == ' ') continue;
    const int cellLeft = static_cast<int>(letter) * 4 * scale;
    for (int y = 0; y < height; ++y)
      for (int x = cellLeft; x < cellLeft + 3 * scale; ++x) (mask.at(x, y) != 0 ? strokes : gaps).emplace_back(x, y);
  }
  std::vector<std::pair<int, int>> found;
  if (strokes.empty()) return found;
  for (int top = 0; top + height <= picture.height; ++top) {
    for (int left = 0; left + width <= picture.width; ++left) {
      const std::uint32_t ink = picture.at(left + strokes[0].first, top + strokes[0].second);
      const auto inked = [&](const std::pair<int, int>& at) {
        return picture.at(left + at.first, top + at.second) == ink;
      };
      if (std::all_of(strokes.begin(), strokes.end(), inked) && std::none_of(gaps.begin(), gaps.end(), inked))
        found.emplace_back(left, top);
    }
  }
  return found;
}

inline bool ShowsWords(const SamplePicture& picture, const std::string& words, int scale) {
  return !FindWords(picture, words, scale).empty();
}

}  // namespace YMB::Testing
