// The story scenes show drawn pictures, not labelled stand-ins. A stand-in
// (a tint, its bands, a frame and its name painted on) has a handful of
// colours where it is drawn; a drawn scene or figure has many. The pictures
// held to that are every one the openings, the prologue, the epilogues, the
// ending and the end screen load as the game plays them, for each
// character, and every picture in the story scenes' own folders (the
// group's and the final part's openings, the maps and the flight, which no
// short run reaches). Two kinds are left out: sheets of the game's own words
// (the captions, the staff roll's lines and the closing lettering), drawn in
// a colour or two, and small pieces (route lines, markers, sparks). Each
// kind is shown its own prologue and end picture where the game reads one
// for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "SamplePicture.h"
#include "Sim.h"
#include "SimKit.h"
#include "tools/ymb-sim/SimFixture.h"

namespace YMB::Testing {
namespace {

namespace fs = std::filesystem;

// More colours than a stand-in's tint, bands, frame and label ever give.
constexpr std::size_t kDrawnColours = 24;
// Pictures of no more pixels than a 128 x 128 cell are pieces, not scenes.
constexpr int kPieceArea = 128 * 128;

// The simulator's kit, noting every picture the game asks for.
class PictureLog : public Sim::SimKit {
 public:
  PictureLog() : SimKit({}) {}
  int LoadImage(const char* path, int flags) override {
    asked.push_back(path);
    return SimKit::LoadImage(path, flags);
  }
  std::vector<std::string> asked;
};

// The ending's sheets of words: its captions ("text..."), the staff roll's
// names ("name...") and the closing lettering.
bool SheetOfWords(const fs::path& path) {
  const std::string stem = path.stem().string();
  return path.parent_path().filename() == "ed" &&
         (stem.rfind("text", 0) == 0 || stem.rfind("name", 0) == 0 || stem == "presented");
}

class SimStoryArtTest : public SimFixture {
 protected:
  // The pictures a run asks for, in order.
  std::vector<std::string> picturesAsked(const Sim::Options& given) {
    PictureLog kit;
    out.str({});
    err.str({});
    const Sim::Outcome outcome = Sim::Run(given, out, err, kit);
    EXPECT_EQ(outcome.exitCode, Sim::kExitOk) << err.str();
    return kit.asked;
  }

  // The story scenes' pictures: what the openings ask for up to the
  // prologue's picture (the first stage's follow), what the epilogues, the
  // ending and the end screen ask for, less what the game loads for the
  // character at start-up (its weapons, its gauges); then every picture in
  // the scenes' folders.
  std::set<std::string> storyPictures() {
    std::set<std::string> pictures;
    for (int kind = 0; kind < 3; ++kind) {
      Sim::Options plain = options();
      plain.digest = false;
      plain.playerKind = kind;
      plain.frames = 1;
      const std::vector<std::string> startUp = picturesAsked(plain);
      const auto keep = [&](const std::string& path) {
        if (std::find(startUp.begin(), startUp.end(), path) == startUp.end()) pictures.insert(path);
      };
      Sim::Options opening = options();
      opening.digest = false;
      opening.playerKind = kind;
      opening.start = Sim::StartScene::Opening;
      opening.frames = 3000;
      for (const std::string& path : picturesAsked(opening)) {
        keep(path);
        askedByKind[kind].insert(path);
        // The second and third kinds read the edition folder's twin.
        if (path.ends_with("/op/prologue.bmp")) break;
      }
      Sim::Options ending = sampleStart(Sim::StartScene::Epilogue, "ending-kind" + std::to_string(kind) + ".txt");
      ending.digest = false;
      ending.playerKind = kind;
      for (const std::string& path : picturesAsked(ending)) {
        keep(path);
        askedByKind[kind].insert(path);
      }
    }
    for (const char* folder : {"data/common/graphic/op", "data/graphic/op", "data/common/graphic/ed",
                               "data/common/graphic/map"})
      for (const fs::directory_entry& entry : fs::directory_iterator(SamplePath(folder)))
        if (entry.path().extension() == ".bmp") pictures.insert(std::string(folder) + "/" + entry.path().filename().string());
    return pictures;
  }

  // What each kind's runs asked for, the pictures it shares with the
  // others among them.
  std::set<std::string> askedByKind[3];
};

TEST_F(SimStoryArtTest, EveryPictureTheStoryScenesShowIsDrawnNotALabelledPanel) {
  const std::set<std::string> pictures = storyPictures();
  // The runs reached the scenes: their own pictures are among those asked for.
  for (const char* path : {"data/common/graphic/op/bridge_chip.bmp", "data/common/graphic/op/prologue.bmp",
                           "data/common/graphic/ed/ed_chip.bmp", "data/common/graphic/ed/boss_bg.bmp",
                           "data/common/graphic/ed/end.bmp", "data/common/graphic/ed/end_g.bmp",
                           "data/common/graphic/decision/decision008ed.bmp"})
    EXPECT_EQ(pictures.count(path), 1u) << path;
  int held = 0;
  for (const std::string& path : pictures) {
    if (SheetOfWords(path)) continue;
    const SamplePicture picture = ReadSamplePicture(SamplePath(path));
    ASSERT_GT(picture.width, 0) << path;
    if (picture.width * picture.height <= kPieceArea) continue;
    std::set<std::uint32_t> colours;
    for (const std::uint32_t colour : picture.pixels)
      if (colour != kSampleTransparent) colours.insert(colour);
    EXPECT_GT(colours.size(), kDrawnColours) << path;
    ++held;
  }
  EXPECT_GT(held, 60);
  // Each kind sees its own figure where the scenes' pictures allow: the
  // prologue's is the first kind's own, the others share the edition
  // folder's twin (whose traveller is none of them in particular); each
  // kind has an end picture of its own.
  struct Own {
    const char* prologue;
    const char* end;
  };
  const Own own[3] = {
      {"data/common/graphic/op/prologue.bmp", "data/common/graphic/ed/end.bmp"},
      {"data/graphic/op/prologue.bmp", "data/common/graphic/ed/end_g.bmp"},
      {"data/graphic/op/prologue.bmp", "data/graphic/ed/end.bmp"},
  };
  for (int kind = 0; kind < 3; ++kind) {
    for (const char* path : {own[kind].prologue, own[kind].end})
      EXPECT_EQ(askedByKind[kind].count(path), 1u) << kind << " " << path;
    for (int other = 0; other < 3; ++other) {
      if (std::string(own[other].end) != own[kind].end) {
        EXPECT_EQ(askedByKind[kind].count(own[other].end), 0u) << kind;
      }
      if (std::string(own[other].prologue) != own[kind].prologue) {
        EXPECT_EQ(askedByKind[kind].count(own[other].prologue), 0u) << kind;
      }
    }
  }
}

}  // namespace
}  // namespace YMB::Testing
