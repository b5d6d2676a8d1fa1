#pragma once
// The simulator's kit noting what a player would see and hear: the file each
// picture and sound handle was loaded from; per picture file, the draws of
// it that put some of the picture's own pixels on the draw target (a source
// cell partly on the picture, that part landing partly on the target) while
// the blend let them show (no blend, or a blend of a positive parameter),
// and likewise per text; per sound file, the plays; each with the first and
// last input read they came in; and how often each picture file was loaded.
// A cell cut beyond its picture's edge shows nothing of it in the window:
// the real kit repeats the edge there, and the edge of a sprite sheet is
// its transparent colour.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "SimKit.h"

namespace YMB::Testing {

class DrawLog : public Sim::SimKit {
 public:
  struct Seen {
    int draws = 0;
    int firstRead = -1;
    int lastRead = -1;
    std::vector<int> reads;  // of each play (sounds only)
  };

  DrawLog() : SimKit({}) {}

  int LoadImage(const char* path, int flags) override {
    const int handle = SimKit::LoadImage(path, flags);
    ++loads_[path];
    if (handle >= 0) paths_[handle] = path;
    return handle;
  }
  int LoadSound(const char* path, int bufferCount) override {
    const int handle = SimKit::LoadSound(path, bufferCount);
    if (handle >= 0) sounds_[handle] = path;
    return handle;
  }
  int LoadSoundBuffered(const char* path, int bufferCount, int unused) override {
    const int handle = SimKit::LoadSoundBuffered(path, bufferCount, unused);
    if (handle >= 0) sounds_[handle] = path;
    return handle;
  }
  int PlaySound(int sound, int playType, int fromStart) override {
    if (const auto path = sounds_.find(sound); path != sounds_.end()) {
      Seen& entry = played_[path->second];
      count(entry);
      entry.reads.push_back(inputReads());
    }
    return SimKit::PlaySound(sound, playType, fromStart);
  }
  int SetBlendMode(int mode, int parameter) override {
    blendShows_ = mode == 0 || parameter > 0;
    return 0;
  }
  int SetDrawTarget(int graph) override {
    target_ = graph;
    return SimKit::SetDrawTarget(graph);
  }
  int DrawImage(int x, int y, int graph, int) override {
    const Size picture = sizeOf(graph);
    return noteIf(graph,
                  shows(graph, {x, x + picture.width, 0, picture.width}, {y, y + picture.height, 0, picture.height}));
  }
  int DrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int graph, int, int flip) override {
    // A flipped cell puts its right edge at x.
    const Edge across = flip != 0 ? Edge{x, x + width, srcX + width, srcX} : Edge{x, x + width, srcX, srcX + width};
    return noteIf(graph, shows(graph, across, {y, y + height, srcY, srcY + height}));
  }
  int DrawImagePartStretched(int x1, int y1, int x2, int y2, int srcX, int srcY, int width, int height, int graph,
                             int) override {
    return noteIf(graph, shows(graph, {x1, x2, srcX, srcX + width}, {y1, y2, srcY, srcY + height}));
  }
  int DrawImageStretched(int x1, int y1, int x2, int y2, int graph, int) override {
    const Size picture = sizeOf(graph);
    return noteIf(graph, shows(graph, {x1, x2, 0, picture.width}, {y1, y2, 0, picture.height}));
  }
  // Turned cells are counted when their cell lies on the picture.
  int DrawImagePartRotated(double, double, int srcX, int srcY, int width, int height, double, double, int graph, int,
                           int) override {
    return noteIf(graph, shows(graph, {0, 1, srcX, srcX + width}, {0, 1, srcY, srcY + height}, false));
  }
  int DrawBillboard3D(float, float, float, float, float, float, float, int graph, int, int) override {
    return note(graph);
  }
  int DrawPolygon3D(const KitVertex*, int, int graph, int) override { return note(graph); }
  int DrawText(int, int, const char* text, KitColor) override { return noteText(text); }
  int DrawTextWithFont(int, int, const char* text, KitColor, int, KitColor) override { return noteText(text); }

  // What was seen drawn of the picture loaded from `path` (none: 0 draws),
  // and heard of the sound loaded from `path` (its plays as draws).
  Seen seen(const std::string& path) const { return Find(seen_, path); }
  Seen heard(const std::string& path) const { return Find(played_, path); }
  // Every sound file heard, by path.
  const std::map<std::string, Seen>& heardAll() const { return played_; }
  // The draws of a text (as the game passes it, Shift-JIS).
  Seen written(const std::string& text) const { return Find(texts_, text); }
  int loads(const std::string& path) const {
    const auto found = loads_.find(path);
    return found == loads_.end() ? 0 : found->second;
  }

 protected:
  // Told of every draw counted as seen, with its picture's file.
  virtual void onSeen(const std::string& /*path*/) {}

 private:
  static Seen Find(const std::map<std::string, Seen>& table, const std::string& path) {
    const auto found = table.find(path);
    return found == table.end() ? Seen{} : found->second;
  }
  void count(Seen& entry) const {
    ++entry.draws;
    if (entry.firstRead < 0) entry.firstRead = inputReads();
    entry.lastRead = inputReads();
  }
  int noteText(const char* text) {
    if (blendShows_ && text != nullptr) count(texts_[text]);
    return 0;
  }
  int note(int graph) {
    const auto path = paths_.find(graph);
    if (blendShows_ && path != paths_.end()) {
      count(seen_[path->second]);
      onSeen(path->second);
    }
    return 0;
  }
  int noteIf(int graph, bool shown) { return shown ? note(graph) : 0; }

  struct Size {
    int width = 0;
    int height = 0;
    bool known = false;
  };
  // One axis of a draw: the target positions `from` and `to` take the
  // source positions `sourceFrom` and `sourceTo` (reversed for a mirror).
  struct Edge {
    int from, to, sourceFrom, sourceTo;
  };
  Size sizeOf(int graph) {
    Size size;
    size.known = GetImageSize(graph, &size.width, &size.height) == 0;
    return size;
  }
  // Whether the part of the axis the picture covers lands on [0, length).
  // A source of no length repeats its one column across the whole span.
  static bool AxisShows(const Edge& edge, int pictureLength, int length, bool onTarget) {
    const double low = std::min(edge.sourceFrom, edge.sourceTo);
    const double high = std::max(edge.sourceFrom, edge.sourceTo);
    const double coveredLow = std::max(low, 0.0);
    const double coveredHigh = std::min(high, static_cast<double>(pictureLength));
    if (low == high ? low < 0.0 || low > pictureLength : coveredLow >= coveredHigh) return false;
    if (!onTarget) return true;
    double start = edge.from;
    double end = edge.to;
    if (low != high) {
      const double scale = static_cast<double>(edge.to - edge.from) / (edge.sourceTo - edge.sourceFrom);
      start = edge.from + (coveredLow - edge.sourceFrom) * scale;
      end = edge.from + (coveredHigh - edge.sourceFrom) * scale;
    }
    return std::max(start, end) > 0.0 && std::min(start, end) < length;
  }
  bool shows(int graph, const Edge& across, const Edge& down, bool onTarget = true) {
    const Size picture = sizeOf(graph);
    if (!picture.known) return true;
    Size target{640, 480, true};
    if (target_ != KIT_BACK_BUFFER) target = sizeOf(target_);
    if (!target.known) onTarget = false;
    return AxisShows(across, picture.width, target.width, onTarget) &&
           AxisShows(down, picture.height, target.height, onTarget);
  }

  std::map<int, std::string> paths_;
  std::map<int, std::string> sounds_;
  std::map<std::string, int> loads_;
  std::map<std::string, Seen> seen_;
  std::map<std::string, Seen> played_;
  std::map<std::string, Seen> texts_;
  bool blendShows_ = true;
  int target_ = KIT_BACK_BUFFER;
};

}  // namespace YMB::Testing
