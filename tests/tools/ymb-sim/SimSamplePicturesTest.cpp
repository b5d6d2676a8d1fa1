// The sample pictures as the game reads them: the player sheets keep the
// geometry the player drawing cuts them by and show poses that differ, no
// picture marks its transparent parts with a colour the kit draws (pure black
// is the transparent one), and the story scenes find every picture they load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SamplePicture.h"
#include "SimFixture.h"

namespace YMB::Testing {
namespace {

constexpr int kPlayerCell = 96;

int DrawnPixels(const SamplePicture& sheet, int row, int column) {
  int drawn = 0;
  for (int y = row * kPlayerCell; y < (row + 1) * kPlayerCell; ++y) {
    for (int x = column * kPlayerCell; x < (column + 1) * kPlayerCell; ++x) drawn += sheet.at(x, y) != kSampleTransparent;
  }
  return drawn;
}

// Pixels whose drawn or transparent state differs between two cells.
int ShapeDifference(const SamplePicture& sheet, int rowA, int columnA, int rowB, int columnB) {
  int different = 0;
  for (int y = 0; y < kPlayerCell; ++y) {
    for (int x = 0; x < kPlayerCell; ++x) {
      const bool a = sheet.at(columnA * kPlayerCell + x, rowA * kPlayerCell + y) != kSampleTransparent;
      const bool b = sheet.at(columnB * kPlayerCell + x, rowB * kPlayerCell + y) != kSampleTransparent;
      different += a != b;
    }
  }
  return different;
}

class SimSamplePicturesTest : public SimFixture {};

TEST_F(SimSamplePicturesTest, PlayerSheetsKeepTheGeometryThePlayerDrawingReads) {
  struct Case {
    const char* path;
    int width;
    int height;
  };
  // Kind 0: seven rows, its rows 7 to 14 (the story scenes' poses the
  // last) on the second sheet; kind 2: fifteen rows; kind 1: ten rows of its
  // own sheet.
  const Case cases[] = {
      {"data/common/graphic/player/player00.bmp", 288, 672}, {"data/common/graphic/player/player09.bmp", 288, 672},
      {"data/graphic/player/player00.bmp", 288, 1440},        {"data/graphic/player/player09.bmp", 288, 1440},
      {"data/common/graphic/player/player_bomb.bmp", 288, 768}, {"data/common/graphic/player/ombrea.bmp", 288, 960},
  };
  for (const Case& c : cases) {
    const SamplePicture sheet = ReadSamplePicture(SamplePath(c.path));
    EXPECT_EQ(sheet.width, c.width) << c.path;
    EXPECT_EQ(sheet.height, c.height) << c.path;
    if (sheet.width != c.width || sheet.height != c.height) continue;
    // Every cell shows a figure (a blank cell would make the player vanish).
    for (int row = 0; row < c.height / kPlayerCell; ++row) {
      for (int column = 0; column < 3; ++column)
        EXPECT_GT(DrawnPixels(sheet, row, column), 150) << c.path << " row " << row << " column " << column;
    }
  }
}

TEST_F(SimSamplePicturesTest, PlayerPosesDifferVisibly) {
  struct Pose {
    const char* name;
    int row;
    int column;
  };
  struct Sheet {
    const char* path;
    std::vector<Pose> poses;
  };
  const std::vector<Pose> shared = {{"stand", 0, 0}, {"walk", 1, 0},  {"jump", 2, 1},
                                    {"fire", 3, 0},  {"climb", 4, 0}, {"hurt", 5, 2}};
  const Sheet sheets[] = {
      {"data/common/graphic/player/player00.bmp", shared},
      {"data/graphic/player/player00.bmp", shared},
      {"data/common/graphic/player/ombrea.bmp",
       {{"stand", 0, 0}, {"walk", 1, 0}, {"slash", 2, 0}, {"jump", 4, 0}, {"climb", 5, 0}, {"hurt", 6, 2}}},
  };
  for (const Sheet& s : sheets) {
    const SamplePicture sheet = ReadSamplePicture(SamplePath(s.path));
    ASSERT_GT(sheet.width, 0) << s.path;
    for (std::size_t a = 0; a < s.poses.size(); ++a) {
      for (std::size_t b = a + 1; b < s.poses.size(); ++b) {
        const Pose& one = s.poses[a];
        const Pose& other = s.poses[b];
        EXPECT_GT(ShapeDifference(sheet, one.row, one.column, other.row, other.column), 60)
            << s.path << ": " << one.name << " and " << other.name;
      }
    }
  }
}

// The story scenes pose the hero of kinds 0 and 2 in rows 12 to 14 (standing,
// walking, startled): the plain figure, as on the first rows, not the
// special form's dark aura round it. Kind 0 reads them from its second
// sheet (row - 7), kind 2 from its own.
TEST_F(SimSamplePicturesTest, TheStoryScenesPosesShowThePlainHero) {
  struct Sheet {
    const char* first;  // rows 0 to 6
    const char* story;  // rows 12 to 14 at `storyRow`
    int storyRow;
  };
  const Sheet sheets[] = {
      {"data/common/graphic/player/player00.bmp", "data/common/graphic/player/player_bomb.bmp", 5},
      {"data/graphic/player/player00.bmp", "data/graphic/player/player00.bmp", 12},
  };
  for (const Sheet& s : sheets) {
    const SamplePicture first = ReadSamplePicture(SamplePath(s.first));
    const SamplePicture story = ReadSamplePicture(SamplePath(s.story));
    ASSERT_GE(first.height, 2 * kPlayerCell) << s.first;
    ASSERT_GE(story.height, (s.storyRow + 3) * kPlayerCell) << s.story;
    // Standing (row 12) and walking (row 13) are the first rows' poses.
    for (const auto& [storyOffset, firstRow] : {std::pair{0, 0}, std::pair{1, 1}}) {
      for (int column = 0; column < 3; ++column) {
        int different = 0;
        for (int y = 0; y < kPlayerCell; ++y)
          for (int x = 0; x < kPlayerCell; ++x) {
            const bool a = first.at(column * kPlayerCell + x, firstRow * kPlayerCell + y) != kSampleTransparent;
            const bool b =
                story.at(column * kPlayerCell + x, (s.storyRow + storyOffset) * kPlayerCell + y) != kSampleTransparent;
            different += a != b;
          }
        EXPECT_LT(different, 20) << s.story << " row " << 12 + storyOffset << " column " << column;
      }
    }
    // Startled (row 14): a figure of the plain size, no aura round it.
    for (int column = 0; column < 3; ++column)
      EXPECT_LT(DrawnPixels(story, s.storyRow + 2, column), DrawnPixels(first, 0, 0) + 300)
          << s.story << " row 14 column " << column;
  }
}

// The talk draws each face from its picture's corner 32 rows above the
// screen and lays its window (screen rows 66 to 203) over it; the right
// speaker's face is mirrored and drawn 128 columns further right. A face
// stands below the window, so the window never covers it, and in the
// picture's left half, so the two speakers never overlap.
TEST_F(SimSamplePicturesTest, TheTalkFacesStandBelowTheWindowSideBySide) {
  constexpr int kBelowWindow = 204 + 32;
  constexpr int kLeftHalf = 320;
  for (const char* name : {"rina", "ombrea", "guardian"}) {
    const std::string path = std::string("data/common/graphic/talk/") + name + ".bmp";
    const SamplePicture face = ReadSamplePicture(SamplePath(path));
    ASSERT_EQ(face.width, 512) << path;
    ASSERT_EQ(face.height, 512) << path;
    int drawn = 0, above = 0, right = 0;
    for (int y = 0; y < face.height; ++y)
      for (int x = 0; x < face.width; ++x) {
        if (face.at(x, y) == kSampleTransparent) continue;
        ++drawn;
        above += y < kBelowWindow;
        right += x >= kLeftHalf;
      }
    EXPECT_GT(drawn, 30000) << path;
    EXPECT_EQ(above, 0) << path;
    EXPECT_EQ(right, 0) << path;
  }
}

// The kit's transparent colour is pure black: a picture keyed in magenta
// shows its "transparent" parts as magenta blocks.
TEST_F(SimSamplePicturesTest, NoPictureKeysItsTransparentPartsInMagenta) {
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SamplePath("data"))) {
    if (!entry.is_regular_file() || entry.path().extension() != ".bmp") continue;
    // The pixel bytes as stored (blue, green, red), row by row; the rows'
    // padding is skipped.
    const std::vector<std::uint8_t> bytes = ReadSampleBytes(entry.path());
    ASSERT_GT(bytes.size(), 54u) << entry.path();
    ++pictures;
    const std::size_t offset = LittleEndian(bytes, 10, 4);
    const std::size_t width = LittleEndian(bytes, 18, 4);
    const std::size_t rowBytes = (width * 3 + 3) & ~std::size_t{3};
    bool magenta = false;
    for (std::size_t row = offset; row + rowBytes <= bytes.size() && !magenta; row += rowBytes) {
      for (std::size_t at = row; at + 3 <= row + width * 3; at += 3)
        magenta = magenta || (bytes[at] == 0xFF && bytes[at + 1] == 0x00 && bytes[at + 2] == 0xFF);
    }
    EXPECT_FALSE(magenta) << entry.path();
  }
  EXPECT_GT(pictures, 100);
}

TEST_F(SimSamplePicturesTest, TheEpiloguesFindEveryPictureTheyLoad) {
  for (int kind = 0; kind < 3; ++kind) {
    Sim::Options given = options();
    given.digest = false;
    given.playerKind = kind;
    given.start = Sim::StartScene::Epilogue;
    given.frames = 4400;  // both epilogues, into the ending
    const Sim::Outcome outcome = run(given);
    EXPECT_EQ(outcome.exitCode, Sim::kExitOk) << "kind " << kind;
    EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{}) << "kind " << kind;
  }
}

// The pictures every stage draws, cell by cell as their readers cut them:
// each cell the game shows holds a shaded shape, not the flat outlined box
// of a stand-in (three colours: its outline, its fill and the black hole in
// its middle).
TEST_F(SimSamplePicturesTest, TheStagesCommonPicturesAreShadedShapesNotFlatBoxes) {
  struct Cell {
    int column;
    int row;
  };
  struct Case {
    const char* path;
    int width;
    int height;
    int cellWidth;
    int cellHeight;
    std::vector<Cell> shown;
  };
  const Case cases[] = {
      // The basic shot's pellet, the half-charged ball and the hit spark.
      {"shot/weapon00.bmp", 128, 128, 48, 64, {{0, 0}, {0, 1}}},
      {"shot/weapon00.bmp", 128, 128, 64, 64, {{0, 1}}},
      // The sliding dust's three frames, the air bubble.
      {"effect/sliding_effect.bmp", 128, 32, 32, 32, {{0, 0}, {1, 0}, {2, 0}}},
      {"effect/bubble.bmp", 16, 16, 16, 16, {{0, 0}}},
      // A beaten enemy's star, both colours, and the hanging star's levels.
      {"effect/smash.bmp", 1152, 288, 96, 96, {{2, 0}, {4, 0}, {8, 0}, {2, 1}, {8, 1}, {0, 2}, {4, 2}, {8, 2}}},
      // The torches' glow, stretched whole.
      {"effect/white_light.bmp", 64, 64, 64, 64, {{0, 0}}},
      // The boss doors, cut at any length from their top-left corner.
      {"mapchip/shutter.bmp", 32, 128, 32, 128, {{0, 0}}},
      {"mapchip/shutter_up.bmp", 128, 32, 128, 32, {{0, 0}}},
      // READY: both halves of the common picture and of stage 1's.
      {"ready/ready.bmp", 320, 64, 320, 32, {{0, 0}, {0, 1}}},
      {"ready/ready001.bmp", 384, 96, 384, 48, {{0, 0}, {0, 1}}},
      // The animated chip groups: surface and body rows, first and later frames.
      {"mapchip/clowd_chip.bmp", 256, 256, 32, 32, {{0, 0}, {3, 0}, {1, 4}, {2, 7}}},
      {"mapchip/water_chip.bmp", 256, 128, 32, 32, {{0, 0}, {3, 1}, {5, 2}, {6, 3}}},
      {"mapchip/water_zerla.bmp", 256, 128, 32, 32, {{0, 0}, {3, 1}, {5, 2}, {6, 3}}},
      {"mapchip/water_blood.bmp", 256, 128, 32, 32, {{0, 0}, {3, 1}, {5, 2}, {6, 3}}},
      {"mapchip/river_chip.bmp", 256, 256, 32, 32, {{0, 0}, {3, 3}, {4, 4}, {6, 7}}},
      {"mapchip/magma_chip.bmp", 256, 256, 32, 32, {{0, 0}, {3, 1}, {4, 4}, {6, 7}}},
      {"mapchip/belt_chip.bmp", 256, 192, 32, 32, {{0, 0}, {3, 1}, {6, 4}, {7, 5}}},
      {"mapchip/crystal_chip.bmp", 96, 256, 32, 32, {{0, 0}, {1, 3}, {2, 7}}},
      {"mapchip/riddle.bmp", 256, 256, 32, 32, {{0, 0}, {3, 2}, {4, 5}, {7, 7}}},
      // The select's boss portraits, read from row 32 down.
      {"select/chara002.bmp", 512, 512, 512, 480, {{0, 0}}},
      {"select/chara003.bmp", 512, 512, 512, 480, {{0, 0}}},
      {"select/chara006.bmp", 512, 512, 512, 480, {{0, 0}}},
      {"select/chara010.bmp", 512, 512, 512, 480, {{0, 0}}},
      {"select/chara020.bmp", 512, 512, 512, 480, {{0, 0}}},
  };
  for (const Case& c : cases) {
    const SamplePicture picture = ReadSamplePicture(SamplePath(std::string("data/common/graphic/") + c.path));
    ASSERT_EQ(picture.width, c.width) << c.path;
    ASSERT_EQ(picture.height, c.height) << c.path;
    for (const Cell& cell : c.shown) {
      std::vector<std::uint32_t> colours;
      int drawn = 0;
      for (int y = cell.row * c.cellHeight; y < (cell.row + 1) * c.cellHeight; ++y) {
        for (int x = cell.column * c.cellWidth; x < (cell.column + 1) * c.cellWidth; ++x) {
          const std::uint32_t colour = picture.at(x, y);
          if (colour == kSampleTransparent) continue;
          ++drawn;
          if (std::find(colours.begin(), colours.end(), colour) == colours.end()) colours.push_back(colour);
        }
      }
      EXPECT_GT(drawn, c.cellWidth * c.cellHeight / 40) << c.path << " cell " << cell.column << "," << cell.row;
      EXPECT_GT(colours.size(), 8u) << c.path << " cell " << cell.column << "," << cell.row;
    }
  }
}

// The animated chips move: in every row of a group's sheet, each frame
// differs from the next (a still sheet shows a group frozen), and the frames
// come round again further along the row, where a chip that starts at a
// later column reads them.
TEST_F(SimSamplePicturesTest, AnimatedChipSheetsMoveFromFrameToFrame) {
  struct Case {
    const char* path;
    int frames;
  };
  const Case cases[] = {
      {"clowd_chip.bmp", 4},  {"water_chip.bmp", 4}, {"water_zerla.bmp", 4}, {"water_blood.bmp", 4},
      {"river_chip.bmp", 4},  {"magma_chip.bmp", 4}, {"belt_chip.bmp", 4},   {"crystal_chip.bmp", 3},
      {"rain_chip.bmp", 3},   {"riddle.bmp", 4},
  };
  constexpr int kChip = 32;
  for (const Case& c : cases) {
    const SamplePicture sheet = ReadSamplePicture(SamplePath(std::string("data/common/graphic/mapchip/") + c.path));
    ASSERT_GT(sheet.width, 0) << c.path;
    const int columns = sheet.width / kChip;
    EXPECT_GE(columns, c.frames) << c.path;
    const auto sameCells = [&](int row, int a, int b) {
      for (int y = 0; y < kChip; ++y)
        for (int x = 0; x < kChip; ++x)
          if (sheet.at(a * kChip + x, row * kChip + y) != sheet.at(b * kChip + x, row * kChip + y)) return false;
      return true;
    };
    for (int row = 0; row < sheet.height / kChip; ++row) {
      for (int frame = 0; frame < c.frames; ++frame)
        EXPECT_FALSE(sameCells(row, frame, (frame + 1) % c.frames)) << c.path << " row " << row << " frame " << frame;
      for (int column = c.frames; column < columns; ++column)
        EXPECT_TRUE(sameCells(row, column, column % c.frames)) << c.path << " row " << row << " column " << column;
    }
  }
}

// The score panel's ten digits (12 x 18 from row 46) each have a shape of
// their own: a stand-in's cells differ only in their shade.
TEST_F(SimSamplePicturesTest, TheScoreDigitsDifferInShape) {
  constexpr int kDigitWidth = 12, kDigitHeight = 18, kDigitTop = 46;
  for (const char* path : {"system/score.bmp", "system/score_g.bmp"}) {
    const SamplePicture sheet = ReadSamplePicture(SamplePath(std::string("data/common/graphic/") + path));
    ASSERT_EQ(sheet.width, 192) << path;
    ASSERT_EQ(sheet.height, 64) << path;
    const auto mask = [&](int digit) {
      std::vector<bool> drawn;
      for (int y = kDigitTop; y < kDigitTop + kDigitHeight; ++y)
        for (int x = digit * kDigitWidth; x < (digit + 1) * kDigitWidth; ++x) drawn.push_back(sheet.at(x, y) != kSampleTransparent);
      return drawn;
    };
    for (int a = 0; a < 10; ++a) {
      const std::vector<bool> shape = mask(a);
      EXPECT_GT(std::count(shape.begin(), shape.end(), true), 12) << path << " digit " << a;
      for (int b = a + 1; b < 10; ++b) EXPECT_NE(mask(a), mask(b)) << path << " digits " << a << " and " << b;
    }
  }
}

// The third kind's weapon pictures are cut at their shots' own cell sizes:
// each cell a shot shows holds one whole shape, so its edges are (almost)
// clear. A sheet drawn on another grid shows pieces of its neighbours.
TEST_F(SimSamplePicturesTest, TheThirdKindsWeaponCellsHoldWholeShapes) {
  struct Case {
    const char* path;
    int cellWidth;
    int cellHeight;
    int columns;
  };
  const Case cases[] = {
      {"shot/uba_trenk.bmp", 32, 32, 1},       {"weapon/vd.bmp", 96, 96, 6},         {"weapon/uba_dm.bmp", 96, 96, 2},
      {"weapon/golvands_coil.bmp", 64, 64, 4}, {"weapon/golvands_jet.bmp", 64, 64, 4}, {"shot/pym_treven.bmp", 64, 64, 2},
      {"shot/kaspe_sorven.bmp", 64, 64, 4},    {"shot/bavos_prasek.bmp", 256, 256, 1}, {"shot/bavos_prasek_shot.bmp", 32, 32, 2},
      {"shot/gormel_panduke.bmp", 32, 32, 6},  {"weapon/vd_light.bmp", 64, 64, 1},    {"shot/yvorde_shot_p.bmp", 96, 64, 2},
      {"system/item_1up.bmp", 32, 32, 2},
  };
  for (const Case& c : cases) {
    const SamplePicture sheet = ReadSamplePicture(SamplePath(std::string("data/graphic/") + c.path));
    ASSERT_GE(sheet.width, c.cellWidth * c.columns) << c.path;
    ASSERT_GE(sheet.height, c.cellHeight) << c.path;
    for (int column = 0; column < c.columns; ++column) {
      int drawn = 0;
      int edge = 0;
      for (int y = 0; y < c.cellHeight; ++y) {
        for (int x = 0; x < c.cellWidth; ++x) {
          if (sheet.at(column * c.cellWidth + x, y) == kSampleTransparent) continue;
          ++drawn;
          edge += x == 0 || y == 0 || x == c.cellWidth - 1 || y == c.cellHeight - 1;
        }
      }
      EXPECT_GT(drawn, c.cellWidth * c.cellHeight / 10) << c.path << " cell " << column;
      EXPECT_LT(edge, (c.cellWidth + c.cellHeight) / 8) << c.path << " cell " << column;
    }
  }
}

// Shots, effects and weapons fly about the screen: none of them may be the
// builder's outlined flat cell (a dark one-pixel frame round a flat fill),
// which shows in play as a box.
TEST_F(SimSamplePicturesTest, NoShotEffectOrWeaponPictureIsAnOutlinedBox) {
  int checked = 0;
  for (const char* root : {"data/common/graphic", "data/graphic"}) {
    for (const char* folder : {"shot", "effect", "weapon"}) {
      const std::filesystem::path path = SamplePath(std::string(root) + "/" + folder);
      if (!std::filesystem::is_directory(path)) continue;
      for (const auto& entry : std::filesystem::directory_iterator(path)) {
        if (entry.path().extension() != ".bmp") continue;
        const SamplePicture picture = ReadSamplePicture(entry.path());
        ASSERT_GT(picture.width, 0) << entry.path();
        // The hurry blocks are a wall of bricks: boxes are what they show.
        if (picture.width < 4 || picture.height < 4 || entry.path().filename() == "hurry_block.bmp") continue;
        ++checked;
        const std::uint32_t fill = picture.at(1, 1);
        const bool box = picture.at(0, 0) == 0x202020 && fill != kSampleTransparent && picture.at(2, 1) == fill &&
                         picture.at(1, 2) == fill && picture.at(2, 2) == fill;
        EXPECT_FALSE(box) << entry.path();
      }
    }
  }
  EXPECT_GT(checked, 100);
}

// A figure of a sheet: the drawn pixels joined to one another side by side.
struct Figure {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int drawn = 0;
  std::set<std::uint32_t> colours;
  // Each drawn row as the columns it covers, counted from the figure's left.
  std::set<std::vector<int>> rowShapes;
};

std::vector<Figure> FiguresOf(const SamplePicture& picture) {
  std::vector<Figure> figures;
  std::vector<bool> taken(picture.pixels.size(), false);
  for (int startY = 0; startY < picture.height; ++startY) {
    for (int startX = 0; startX < picture.width; ++startX) {
      const std::size_t start = static_cast<std::size_t>(startY) * picture.width + startX;
      if (taken[start] || picture.pixels[start] == kSampleTransparent) continue;
      std::vector<std::pair<int, int>> pixels;
      std::vector<std::pair<int, int>> open = {{startX, startY}};
      taken[start] = true;
      while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        pixels.push_back({x, y});
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= picture.width || ny >= picture.height) continue;
          const std::size_t at = static_cast<std::size_t>(ny) * picture.width + nx;
          if (taken[at] || picture.pixels[at] == kSampleTransparent) continue;
          taken[at] = true;
          open.push_back({nx, ny});
        }
      }
      Figure figure;
      int right = 0, bottom = 0;
      figure.left = picture.width, figure.top = picture.height;
      for (const auto& [x, y] : pixels) {
        figure.left = std::min(figure.left, x), figure.top = std::min(figure.top, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
        figure.colours.insert(picture.at(x, y));
      }
      figure.width = right - figure.left + 1;
      figure.height = bottom - figure.top + 1;
      figure.drawn = static_cast<int>(pixels.size());
      std::map<int, std::vector<int>> rows;
      for (const auto& [x, y] : pixels) rows[y].push_back(x - figure.left);
      for (auto& [y, columns] : rows) {
        std::sort(columns.begin(), columns.end());
        figure.rowShapes.insert(columns);
      }
      figures.push_back(std::move(figure));
    }
  }
  return figures;
}

// A stand-in block: a figure of four colours or fewer that has no shape of
// its own, filling (nearly) its whole box or built of at most two kinds of
// row (a box, a frame, a box with its corners cut). A drawn shot, even a
// small one, shades its colours and rounds its rows.
bool IsFlatBlock(const Figure& figure) {
  constexpr std::size_t kFlatColours = 4;
  constexpr double kFillsItsBox = 0.9;
  constexpr std::size_t kPlainRowShapes = 2;
  if (figure.width < 4 || figure.height < 4 || figure.colours.size() > kFlatColours) return false;
  return figure.drawn >= kFillsItsBox * figure.width * figure.height || figure.rowShapes.size() <= kPlainRowShapes;
}

// Every shot and weapon picture of both graphic archives shows what it is:
// none holds a stand-in block, whatever cells its readers cut it in.
TEST_F(SimSamplePicturesTest, NoShotOrWeaponSheetHoldsAFlatBlock) {
  // Awaiting their pictures from the scripted weapons' work (the default
  // character's weapon picture and the time stop's wash, which is also the
  // menus' cursor box): until they land they may still hold blocks.
  const std::set<std::string> awaiting = {"data/graphic/weapon/weapon_s000.bmp",
                                          "data/common/graphic/shot/weapon06.bmp"};
  int sheets = 0;
  for (const char* root : {"data/common/graphic", "data/graphic"}) {
    for (const char* folder : {"shot", "weapon"}) {
      const std::string relative = std::string(root) + "/" + folder;
      if (!std::filesystem::is_directory(SamplePath(relative))) continue;
      for (const auto& entry : std::filesystem::directory_iterator(SamplePath(relative))) {
        if (entry.path().extension() != ".bmp") continue;
        const std::string name = relative + "/" + entry.path().filename().string();
        const SamplePicture picture = ReadSamplePicture(entry.path());
        ASSERT_GT(picture.width, 0) << name;
        ++sheets;
        if (awaiting.count(name) != 0) continue;
        const std::vector<Figure> figures = FiguresOf(picture);
        const auto block = std::find_if(figures.begin(), figures.end(), IsFlatBlock);
        if (block != figures.end()) {
          ADD_FAILURE() << name << ": a flat block of " << block->colours.size() << " colours at " << block->left
                        << "," << block->top << ", " << block->width << " x " << block->height;
        }
      }
    }
  }
  EXPECT_GT(sheets, 80);
}

// The select screen draws the cursor picture's top-left 107 x 103 as its
// frame: one colour all round, nothing of the marks beside it inside.
TEST_F(SimSamplePicturesTest, TheSelectCursorIsAWholeFrameOfOneColour) {
  const SamplePicture cursor = ReadSamplePicture(SamplePath("data/common/graphic/system/cursor.bmp"));
  ASSERT_GE(cursor.width, 139);
  ASSERT_GE(cursor.height, 103);
  const std::uint32_t frame = cursor.at(0, 0);
  EXPECT_NE(frame, kSampleTransparent);
  for (int y = 0; y < 103; ++y) {
    for (int x = 0; x < 107; ++x) {
      const bool edge = x == 0 || y == 0 || x == 106 || y == 102;
      const std::uint32_t colour = cursor.at(x, y);
      if (edge || colour != kSampleTransparent) {
        EXPECT_EQ(colour, frame) << x << "," << y;
      }
    }
  }
  // The marks beside it: the turning mark and the password mark.
  EXPECT_NE(cursor.at(115, 8), kSampleTransparent);
  EXPECT_NE(cursor.at(123, 32), kSampleTransparent);
}

// Stage 10's boss sheet is read in 128-pixel cells by most scenes and in
// 96-pixel frames (row 5, columns 0 to 2) by the first character's boss
// presentation; the two grids overlap. Each cell either reading shows holds
// one figure: its drawn columns form a single run.
TEST_F(SimSamplePicturesTest, TheStage10BossSheetShowsOneFigureInEachCellOfBothReadings) {
  struct Cell {
    int size;
    int column;
    int row;
  };
  const Cell cells[] = {
      {128, 0, 3}, {128, 1, 3}, {128, 2, 3}, {128, 3, 3}, {128, 0, 4}, {128, 1, 4},
      {128, 2, 4}, {96, 0, 5},  {96, 1, 5},  {96, 2, 5},  {128, 0, 5}, {128, 0, 0},
  };
  const SamplePicture sheet = ReadSamplePicture(SamplePath("data/common/graphic/enemy/boss_yvorde.bmp"));
  ASSERT_EQ(sheet.width, 512);
  ASSERT_EQ(sheet.height, 768);
  for (const Cell& cell : cells) {
    int runs = 0;
    int drawn = 0;
    bool inRun = false;
    for (int x = cell.column * cell.size; x < (cell.column + 1) * cell.size; ++x) {
      bool column = false;
      for (int y = cell.row * cell.size; y < (cell.row + 1) * cell.size; ++y) {
        if (sheet.at(x, y) == kSampleTransparent) continue;
        column = true;
        ++drawn;
      }
      if (column && !inRun) ++runs;
      inRun = column;
    }
    EXPECT_EQ(runs, 1) << cell.size << "-pixel cell " << cell.column << "," << cell.row;
    EXPECT_GT(drawn, 600) << cell.size << "-pixel cell " << cell.column << "," << cell.row;
  }
}

// The flying ship's overlay is drawn over the player riding its deck: it
// shows the hull below the deck only, so the rider stays in view. The deck
// lies 138 rows down each 320-row cell (the hit box's top, 126, less the
// picture's shift of -12).
TEST_F(SimSamplePicturesTest, TheShipsOverlayIsClearAboveTheDeck) {
  constexpr int kShipCell = 320;
  constexpr int kDeckRow = 138;
  const SamplePicture overlay = ReadSamplePicture(SamplePath("data/common/graphic/enemy/e2001.bmp"));
  ASSERT_EQ(overlay.width, kShipCell);
  ASSERT_EQ(overlay.height, 3 * kShipCell);
  for (int cell = 0; cell < 3; ++cell) {
    int above = 0;
    int below = 0;
    for (int y = 0; y < kShipCell; ++y) {
      for (int x = 0; x < kShipCell; ++x) {
        if (overlay.at(x, cell * kShipCell + y) == kSampleTransparent) continue;
        ++(y < kDeckRow ? above : below);
      }
    }
    EXPECT_EQ(above, 0) << "cell " << cell;
    EXPECT_GT(below, kShipCell * 20) << "cell " << cell;
  }
}

}  // namespace
}  // namespace YMB::Testing
