#pragma once
// The simulator's kit noting what a player would see and hear: the file each
// picture and sound handle was loaded from; per picture file, the draws of
// it made while the blend let them show (no blend, or a blend of a positive
// parameter), and likewise per text; per sound file, the plays; each with
// the first and last input read they came in; and how often each picture
// file was loaded.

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
  int DrawImage(int, int, int graph, int) override { return note(graph); }
  int DrawImagePart(int, int, int, int, int, int, int graph, int, int) override { return note(graph); }
  int DrawImagePartStretched(int, int, int, int, int, int, int, int, int graph, int) override { return note(graph); }
  int DrawImageStretched(int, int, int, int, int graph, int) override { return note(graph); }
  int DrawImagePartRotated(double, double, int, int, int, int, double, double, int graph, int, int) override {
    return note(graph);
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
    if (blendShows_ && path != paths_.end()) count(seen_[path->second]);
    return 0;
  }

  std::map<int, std::string> paths_;
  std::map<int, std::string> sounds_;
  std::map<std::string, int> loads_;
  std::map<std::string, Seen> seen_;
  std::map<std::string, Seen> played_;
  std::map<std::string, Seen> texts_;
  bool blendShows_ = true;
};

}  // namespace YMB::Testing
