// The built-in enemy shots are drawn as what they are (a ball, a stone, a
// flame, an arrow, a beam ...), not as a coloured block with a light core.
// The cells held to that are the ones the game draws while stage 5's turret
// fires its volleys and while stage 4's field enemies shoot, and for the
// later kinds while trial room 95 plays its rounds and stage 6's boss
// fights, read from the kit's draw calls: a drawn shot has many colours and
// a shape that leaves part of its box clear, where a block has two colours
// and fills it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "SamplePicture.h"
#include "Sim.h"
#include "SimKit.h"
#include "tools/ymb-sim/SimFixture.h"

namespace YMB::Testing {
namespace {

// More colours than a flat block with a light core and an outline give.
constexpr std::size_t kDrawnColours = 8;
// A block fills the box round its drawn pixels; a shape leaves corners clear.
constexpr double kMostOfItsBox = 0.9;

// The built-in shots' sheets: the plain, venom and turret bullets, the
// arrow, the field enemies' shots, the fuse bombs, the eight-way ball, the
// wind blade and stage 5's crawling spark.
const std::set<std::string> kBuiltInShotSheets = {
    "s001.bmp", "s002.bmp", "s004.bmp", "s005.bmp", "s006.bmp", "s008.bmp", "s009.bmp",
    "s010.bmp", "s011.bmp", "s012.bmp", "s012w.bmp", "s019.bmp", "s023.bmp", "s024.bmp",
    "s028.bmp", "s029.bmp", "s300.bmp", "s301.bmp", "s510.bmp", "s801.bmp", "s30311.bmp",
};

std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

struct Cell {
  std::string path;
  int left;
  int top;
  int width;
  int height;
  auto key() const { return std::tie(path, left, top, width, height); }
  bool operator<(const Cell& other) const { return key() < other.key(); }
};

bool IsBuiltInShotSheet(const std::string& path) {
  return path.find("/shot/") != std::string::npos && kBuiltInShotSheets.count(FileName(path)) != 0;
}

// The simulator's kit, noting each cell of a shot sheet the game draws.
class DrawLog : public Sim::SimKit {
 public:
  explicit DrawLog(std::function<bool(const std::string&)> noted) : SimKit({}), noted_(std::move(noted)) {}
  int LoadImage(const char* path, int flags) override {
    const int handle = SimKit::LoadImage(path, flags);
    if (handle != -1) paths_[handle] = path;
    return handle;
  }
  int DrawImagePart(int, int, int srcX, int srcY, int width, int height, int graph, int, int) override {
    note(graph, srcX, srcY, width, height);
    return 0;
  }
  int DrawImagePartStretched(int, int, int, int, int srcX, int srcY, int width, int height, int graph, int) override {
    note(graph, srcX, srcY, width, height);
    return 0;
  }
  int DrawImagePartRotated(double, double, int srcX, int srcY, int width, int height, double, double, int graph, int,
                           int) override {
    note(graph, srcX, srcY, width, height);
    return 0;
  }
  std::set<Cell> cells;

 private:
  void note(int graph, int srcX, int srcY, int width, int height) {
    const auto found = paths_.find(graph);
    if (found == paths_.end() || !noted_(found->second)) return;
    cells.insert({found->second, srcX, srcY, width, height});
  }
  std::function<bool(const std::string&)> noted_;
  std::map<int, std::string> paths_;
};

class SimEnemyShotArtTest : public SimFixture {
 protected:
  std::set<Cell> cellsDrawn(const Sim::Options& given,
                            const std::function<bool(const std::string&)>& noted = IsBuiltInShotSheet) {
    DrawLog kit(noted);
    out.str({});
    err.str({});
    const Sim::Outcome outcome = Sim::Run(given, out, err, kit);
    EXPECT_EQ(outcome.exitCode, Sim::kExitOk) << err.str();
    return kit.cells;
  }

  // What one drawn cell holds: its drawn pixels (the part on its sheet),
  // how many colours they take and the box round them.
  struct CellLook {
    std::string where;
    bool onSheet = false;  // the whole cell lies on its (readable) sheet
    int drawn = 0;
    std::size_t colours = 0;
    double box = 0.0;
  };
  CellLook look(const Cell& cell) {
    auto [at, read] = sheets_.try_emplace(cell.path);
    if (read) at->second = ReadSamplePicture(SamplePath(cell.path));
    const SamplePicture& sheet = at->second;
    CellLook seen;
    seen.where = cell.path + " cell at " + std::to_string(cell.left) + "," + std::to_string(cell.top) + ", " +
                 std::to_string(cell.width) + " x " + std::to_string(cell.height);
    seen.onSheet = sheet.width > 0 && cell.left >= 0 && cell.top >= 0 && cell.left + cell.width <= sheet.width &&
                   cell.top + cell.height <= sheet.height;
    std::set<std::uint32_t> colours;
    int minX = sheet.width, maxX = -1, minY = sheet.height, maxY = -1;
    for (int y = std::max(0, cell.top); y < std::min(cell.top + cell.height, sheet.height); ++y) {
      for (int x = std::max(0, cell.left); x < std::min(cell.left + cell.width, sheet.width); ++x) {
        const std::uint32_t colour = sheet.at(x, y);
        if (colour == kSampleTransparent) continue;
        ++seen.drawn;
        colours.insert(colour);
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    }
    seen.colours = colours.size();
    seen.box = seen.drawn == 0 ? 0.0 : static_cast<double>(maxX - minX + 1) * (maxY - minY + 1);
    return seen;
  }

  static std::set<std::string> sheetsOf(const std::set<Cell>& cells) {
    std::set<std::string> names;
    for (const Cell& cell : cells) names.insert(FileName(cell.path));
    return names;
  }

 private:
  std::map<std::string, SamplePicture> sheets_;
};

TEST_F(SimEnemyShotArtTest, EveryBuiltInShotTheStagesDrawIsAShapeNotAColouredBlock) {
  Sim::Options volleys = kindStage(5, 0);
  volleys.digest = false;
  Sim::Options field = kindStage(4, 0);
  field.digest = false;
  const std::set<Cell> stage5 = cellsDrawn(volleys);
  const std::set<Cell> stage4 = cellsDrawn(field);
  // The runs reached the shots: the turret's bullets, bolts, fireball,
  // bombs, eight-way balls and spark; the field's spine, fireball, flame
  // jets, chain, rolling bomb, fire beam and satellites.
  const std::set<std::string> turret = sheetsOf(stage5);
  for (const char* sheet : {"s001.bmp", "s005.bmp", "s009.bmp", "s019.bmp", "s024.bmp", "s300.bmp", "s510.bmp",
                            "s30311.bmp"})
    EXPECT_EQ(turret.count(sheet), 1u) << sheet;
  const std::set<std::string> meadow = sheetsOf(stage4);
  for (const char* sheet : {"s008.bmp", "s009.bmp", "s011.bmp", "s012.bmp", "s019.bmp", "s023.bmp", "s029.bmp"})
    EXPECT_EQ(meadow.count(sheet), 1u) << sheet;

  std::set<Cell> drawnCells = stage5;
  drawnCells.insert(stage4.begin(), stage4.end());
  // The crusher's chain is drawn as the bottom rows of its cell, as long as
  // it hangs: of the strips ending on one row, the longest holds the rest.
  std::map<std::tuple<std::string, int, int, int>, Cell> longest;
  for (const Cell& cell : drawnCells) {
    Cell& kept = longest.try_emplace({cell.path, cell.left, cell.width, cell.top + cell.height}, cell).first->second;
    if (cell.height > kept.height) kept = cell;
  }
  std::set<Cell> cells;
  for (const auto& [bottom, cell] : longest) cells.insert(cell);

  for (const Cell& cell : cells) {
    const CellLook seen = look(cell);
    ASSERT_TRUE(seen.onSheet) << seen.where;
    ASSERT_GT(seen.drawn, 0) << seen.where;
    EXPECT_GT(seen.colours, kDrawnColours) << seen.where;
    EXPECT_LT(seen.drawn / seen.box, kMostOfItsBox) << seen.where;
  }
}

// The animated shots change from frame to frame: the cells the game steps
// through on one row of a sheet are never the same picture twice.
TEST_F(SimEnemyShotArtTest, TheAnimatedShotsFramesDiffer) {
  Sim::Options volleys = kindStage(5, 0);
  volleys.digest = false;
  std::map<std::pair<std::string, int>, std::vector<Cell>> rows;
  for (const Cell& cell : cellsDrawn(volleys)) rows[{cell.path, cell.top}].push_back(cell);
  int animated = 0;
  for (const auto& [row, cells] : rows) {
    if (cells.size() < 2) continue;
    ++animated;
    const SamplePicture sheet = ReadSamplePicture(SamplePath(row.first));
    ASSERT_GT(sheet.width, 0) << row.first;
    for (std::size_t a = 0; a < cells.size(); ++a) {
      for (std::size_t b = a + 1; b < cells.size(); ++b) {
        if (cells[a].width != cells[b].width || cells[a].height != cells[b].height) continue;
        int different = 0;
        for (int y = 0; y < cells[a].height; ++y)
          for (int x = 0; x < cells[a].width; ++x)
            different += sheet.at(cells[a].left + x, cells[a].top + y) != sheet.at(cells[b].left + x, cells[b].top + y);
        EXPECT_GT(different, cells[a].width * cells[a].height / 50)
            << row.first << " cells at " << cells[a].left << " and " << cells[b].left;
      }
    }
  }
  // The bolts, fireball, rolling bomb, fuse bombs and spark animate.
  EXPECT_GE(animated, 5);
}

// The later kinds' shots and the scripted enemies' shots, each cut from its
// sheet as its kind cuts it: trial room 95's rounds of the bosses' shots,
// stage 5's turret and stage 6's boss, and stage 5 for player kind 1, whose
// plain bullet is the stage pictures' own. Every cell the game draws lies on
// its sheet and holds a drawn shot (a cell cut from the wrong grid lands on
// clear ground or off the sheet's edge, which the window shows as nothing).
TEST_F(SimEnemyShotArtTest, TheLaterShotsAreCutFromTheirDrawnShots) {
  const std::set<std::string> later = {
      "s220.bmp",  "s250.bmp",  "s260.bmp",  "s268.bmp",  "s280.bmp",          "s400.bmp",  "s420.bmp",
      "s621.bmp",  "s622.bmp",  "s705.bmp",  "s707.bmp",  "s910.bmp",          "s1002.bmp", "s1110.bmp",
      "s1110_device.bmp",       "s1200.bmp", "s1210.bmp", "s1220.bmp",         "s1300.bmp", "s1310.bmp",
      "s2110.bmp", "s30301.bmp",
  };
  const auto noted = [&](const std::string& path) {
    if (path.find("/shot/") == std::string::npos) return false;
    return later.count(FileName(path)) != 0 || path.find("data/graphic/shot/s001.bmp") != std::string::npos;
  };
  struct Play {
    int stage;
    const char* point;
    const char* buttons;
    int kind;
  };
  const Play plays[] = {
      {95, "p1", "room95-bullets-kind0.txt", 0}, {95, "pb", "room95-fire-kind0.txt", 0},
      {95, "p3", "room95-rails-kind0.txt", 0},   {95, "p2", "room95-sparks-kind0.txt", 0},
      {5, "p1", "stage5-kind1.txt", 1},          {6, "p1", "stage6-kind0.txt", 0},
  };
  std::set<Cell> cells;
  for (const Play& play : plays) {
    Sim::Options given = sampleStage(play.stage, play.buttons);
    given.startPoint = play.point;
    given.playerKind = play.kind;
    given.digest = false;
    const std::set<Cell> drawn = cellsDrawn(given, noted);
    cells.insert(drawn.begin(), drawn.end());
  }
  std::set<std::string> seen = sheetsOf(cells);
  for (const std::string& sheet : later) EXPECT_EQ(seen.count(sheet), 1u) << sheet << " was not drawn";
  EXPECT_EQ(seen.count("s001.bmp"), 1u) << "kind 1's plain bullet was not drawn";

  for (const Cell& cell : cells) {
    const CellLook seen = look(cell);
    EXPECT_TRUE(seen.onSheet) << seen.where;
    EXPECT_GT(seen.drawn, cell.width * cell.height / 20) << seen.where;
    EXPECT_GT(seen.colours, kDrawnColours) << seen.where;
  }
}

}  // namespace
}  // namespace YMB::Testing
