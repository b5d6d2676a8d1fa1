// The sample data as a player meets it: the boss a stage presents is the one
// its select portrait shows and the one it fights, every stage draws a
// background behind its rooms whatever the character, and the screens around
// the game show pictures, not labelled stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SamplePicture.h"
#include "world/background/BackgroundCommand.h"
#include "world/map/StageFile.h"

namespace YMB::Testing {
namespace {

// A picture, or a part of it, as a small grid of mean colours over the box
// its drawn pixels fill (the transparent colour counts as black). One
// drawing made at two sizes or shapes gives near grids; two drawings, or one
// drawing in two colours, give distant ones.
struct Look {
  static constexpr int kGrid = 16;
  std::array<double, kGrid * kGrid * 3> cells{};
  int drawn = 0;
};

Look LookOf(const SamplePicture& picture, int left, int top, int width, int height) {
  Look look;
  int x0 = left + width, y0 = top + height, x1 = left - 1, y1 = top - 1;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      if (picture.at(x, y) != kSampleTransparent) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        ++look.drawn;
      }
  if (look.drawn == 0) return look;
  std::array<int, Look::kGrid * Look::kGrid> counts{};
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const int cell = (y - y0) * Look::kGrid / (y1 - y0 + 1) * Look::kGrid + (x - x0) * Look::kGrid / (x1 - x0 + 1);
      const std::uint32_t colour = picture.at(x, y);
      for (int channel = 0; channel < 3; ++channel)
        look.cells[static_cast<std::size_t>(cell * 3 + channel)] += colour >> (16 - 8 * channel) & 0xFF;
      ++counts[static_cast<std::size_t>(cell)];
    }
  for (std::size_t cell = 0; cell < counts.size(); ++cell)
    for (std::size_t channel = 0; channel < 3; ++channel) look.cells[cell * 3 + channel] /= std::max(1, counts[cell]);
  return look;
}

// The mean difference of two looks, 0 (alike) to 255.
double Difference(const Look& a, const Look& b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.cells.size(); ++i) sum += std::abs(a.cells[i] - b.cells[i]);
  return sum / static_cast<double>(a.cells.size());
}

// The picture a script's image line names, as the stage finds it: a picture
// drawn for the stage ("name_stageNNN.bmp") before the named one.
std::filesystem::path ScriptPictureFor(int stage, const std::string& folder, const std::string& name) {
  char variant[64];
  std::snprintf(variant, sizeof variant, "_stage%03d", stage);
  const std::string stem = name.substr(0, name.rfind('.'));
  const std::filesystem::path own = SamplePath(folder + stem + variant + ".bmp");
  return std::filesystem::exists(own) ? own : SamplePath(folder + name);
}

struct BossFigures {
  int stage;
  std::filesystem::path fought;  // the boss's sheet as its stage loads it
  int foughtCell;                // the sheet's square cell; the first is compared
  std::vector<std::pair<std::string, int>> presented;  // the decision screen's sheet and its cell
  std::vector<std::string> portraits;                  // the select screen's pictures
};

std::vector<BossFigures> SampleBossFigures() {
  const std::string kinds = "data/graphic/enemy/", common = "data/common/graphic/enemy/";
  const auto script = [&](int stage, const char* name) { return ScriptPictureFor(stage, kinds, name); };
  return {
      {1, script(1, "e30900.bmp"), 128, {}, {}},
      {2, script(2, "e32900.bmp"), 128, {{"boss_hosvek.bmp", 128}}, {"select/chara002.bmp"}},
      {3, SamplePath(common + "e10300.bmp"), 96, {{"e10300.bmp", 96}}, {"select/chara003.bmp"}},
      {4, script(4, "e30900.bmp"), 128, {{"e10400.bmp", 96}}, {"select/chara004.bmp"}},
      {5, script(5, "e30900.bmp"), 128, {{"e10500.bmp", 96}}, {"select/chara005.bmp"}},
      {6, SamplePath(common + "e10600.bmp"), 128, {{"e10600.bmp", 128}}, {"select/chara006.bmp"}},
      {7, script(7, "e30900.bmp"), 128, {{"e10700.bmp", 96}}, {"select/chara007.bmp"}},
      {8, SamplePath(common + "e10800.bmp"), 96, {{"e10800.bmp", 96}}, {"select/chara008.bmp"}},
      {9, script(9, "e50900.bmp"), 96, {{"e10900.bmp", 96}}, {"select/chara009.bmp"}},
      {10, script(10, "e51000.bmp"), 96, {{"boss_yvorde.bmp", 128}},
       {"select/chara010.bmp", "select/chara010_g.bmp", "../../graphic/select/chara010.bmp"}},
      {11, script(11, "e51100.bmp"), 96, {{"boss_ostrik.bmp", 96}}, {"../../graphic/select/chara011.bmp"}},
      {12, script(12, "e51200.bmp"), 96, {{"boss_gundhalm.bmp", 128}}, {"../../graphic/select/chara012.bmp"}},
      {13, script(13, "e51300.bmp"), 128, {{"boss_wirsk.bmp", 96}}, {"../../graphic/select/chara013.bmp"}},
      {14, script(14, "e41400.bmp"), 128, {}, {}},
      {15, script(15, "e41500.bmp"), 128, {}, {}},
      {16, script(16, "e41600.bmp"), 128, {}, {}},
      {17, script(17, "e41700.bmp"), 160, {}, {}},
  };
}

Look FirstCellLook(const std::filesystem::path& path, int cell) {
  const SamplePicture picture = ReadSamplePicture(path);
  if (picture.width < cell || picture.height < cell) return {};
  return LookOf(picture, 0, 0, cell, cell);
}

// A portrait: the figure above the stage's name written along the bottom.
Look PortraitLook(const std::filesystem::path& path) {
  const SamplePicture picture = ReadSamplePicture(path);
  constexpr int kNameRows = 40;
  if (picture.height <= kNameRows) return {};
  return LookOf(picture, 0, 0, picture.width, picture.height - kNameRows);
}

// Figures of one drawing stay within this of each other, whatever their size.
constexpr double kSameFigure = 12.0;
// Two stages' bosses lie further apart than this.
constexpr double kOtherFigure = 15.0;

TEST(SimSampleArtTest, EachBossStageShowsAndFightsAFigureOfItsOwn) {
  const std::string common = "data/common/graphic/";
  const std::vector<BossFigures> stages = SampleBossFigures();
  std::vector<Look> fought;
  for (const BossFigures& boss : stages) {
    SCOPED_TRACE("stage " + std::to_string(boss.stage));
    fought.push_back(FirstCellLook(boss.fought, boss.foughtCell));
    ASSERT_GT(fought.back().drawn, 1000) << boss.fought;
    for (const auto& [sheet, cell] : boss.presented) {
      const Look presented = FirstCellLook(SamplePath(common + "enemy/" + sheet), cell);
      ASSERT_GT(presented.drawn, 1000) << sheet;
      EXPECT_LT(Difference(presented, fought.back()), kSameFigure) << sheet << " against " << boss.fought;
    }
    for (const std::string& portrait : boss.portraits) {
      const Look shown = PortraitLook(SamplePath(common + portrait));
      ASSERT_GT(shown.drawn, 1000) << portrait;
      EXPECT_LT(Difference(shown, fought.back()), kSameFigure) << portrait << " against " << boss.fought;
    }
  }
  for (std::size_t a = 0; a < stages.size(); ++a)
    for (std::size_t b = a + 1; b < stages.size(); ++b)
      EXPECT_GT(Difference(fought[a], fought[b]), kOtherFigure)
          << "stages " << stages[a].stage << " and " << stages[b].stage << " fight one figure: " << stages[a].fought
          << ", " << stages[b].fought;
}

// The stage file a character plays and the folder its background pictures
// come from, as the game chooses them.
std::filesystem::path StageFileFor(int kind, const std::string& name) {
  const char* own = kind == 1 ? "data/stage_p/" : kind == 2 ? "data/stage/" : "data/common/stage/";
  const std::filesystem::path chosen = SamplePath(own + name);
  return std::filesystem::exists(chosen) ? chosen : SamplePath("data/common/stage/" + name);
}

// The picture a long-layer command names for the character spans the screen:
// the second and third characters look in their own folder first.
bool BackgroundPictureSpansTheScreen(int kind, int graphic) {
  char name[32];
  std::snprintf(name, sizeof name, "bg/bg%03d.bmp", graphic);
  std::filesystem::path path = SamplePath(std::string("data/graphic/") + name);
  if (kind == 0 || !std::filesystem::exists(path)) path = SamplePath(std::string("data/common/graphic/") + name);
  const SamplePicture picture = ReadSamplePicture(path);
  return picture.width >= 640 && picture.height >= 480;
}

// A stage file's cells, as the character's stage file holds them.
struct SampleStage {
  StageFile::Header header{};
  std::vector<std::uint8_t> bytes;

  std::int32_t at(int layer, int column, int row) const {
    const std::size_t offset = StageFile::kHeaderBytes +
                               4 * (static_cast<std::size_t>(layer) * header.width * header.height +
                                    static_cast<std::size_t>(row) * header.width + column);
    return static_cast<std::int32_t>(LittleEndian(bytes, offset, 4));
  }
  // A 20 x 16 screen of open ground: a shaft through the rock is none, a
  // room holds hundreds of open cells.
  bool openScreen(int left, int top) const {
    int open = 0;
    for (int row = top; row < std::min(top + 15, header.height); ++row)
      for (int column = left; column < std::min(left + 20, header.width); ++column) open += at(0, column, row) == 0;
    return open >= 40;
  }
};

bool ReadSampleStage(const std::filesystem::path& path, SampleStage& stage) {
  stage.bytes = ReadSampleBytes(path);
  if (stage.bytes.size() < static_cast<std::size_t>(StageFile::kHeaderBytes)) return false;
  stage.header = StageFile::DecodeHeader(stage.bytes.data());
  return StageFile::CheckHeader(stage.header, static_cast<std::int64_t>(stage.bytes.size())).accepted();
}

std::string StageName(int stage) {
  char name[32];
  std::snprintf(name, sizeof name, "stage%03d.dat", stage);
  return name;
}

// Every screen of open ground (a 20 x 16 block of the map with a cell the
// player can stand in) reads, at its corner, a long-layer command naming a
// screen-sized picture the character finds.
TEST(SimSampleArtTest, EveryStageDrawsABackgroundBehindItsRoomsForEveryCharacter) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(SamplePath("data/common/stage")))
    if (entry.path().filename().string().rfind("stage", 0) == 0 && entry.path().extension() == ".dat")
      names.insert(entry.path().filename().string());
  ASSERT_GE(names.size(), 17u);
  for (const std::string& name : names) {
    for (int kind = 0; kind < 3; ++kind) {
      SCOPED_TRACE(name + " kind " + std::to_string(kind));
      SampleStage stage;
      ASSERT_TRUE(ReadSampleStage(StageFileFor(kind, name), stage));
      int missing = 0;
      std::string first;
      // A command naming no picture keeps the one in view: its screen shows
      // a background when the screen to its left, the way in, does.
      std::set<std::pair<int, int>> shown;
      for (int top = 0; top < stage.header.height; top += 16) {
        for (int left = 0; left < stage.header.width; left += 20) {
          if (!stage.openScreen(left, top)) continue;
          const std::int32_t value = stage.at(5, left, top);
          const Background::Command command = Background::Decode(value);
          const bool named = value < 0 && command.graphic > 0 && BackgroundPictureSpansTheScreen(kind, command.graphic);
          const bool kept = value < 0 && command.graphic == 0 && shown.count({left - 20, top}) != 0;
          if (named || kept) {
            shown.insert({left, top});
            continue;
          }
          ++missing;
          if (first.empty()) first = "screen at cell " + std::to_string(left) + "," + std::to_string(top);
        }
      }
      EXPECT_EQ(missing, 0) << "first: " << first;
    }
  }
}

// The far pictures a stage's screens show (the long layer at each open
// screen's corner), as the first character finds them.
std::set<int> FarPicturesOf(const SampleStage& stage) {
  std::set<int> graphics;
  for (int top = 0; top < stage.header.height; top += 16)
    for (int left = 0; left < stage.header.width; left += 20)
      if (stage.openScreen(left, top)) {
        const Background::Command command = Background::Decode(stage.at(5, left, top));
        if (command.graphic > 0) graphics.insert(command.graphic);
      }
  return graphics;
}

std::filesystem::path BackgroundPicture(int graphic) {
  char name[48];
  std::snprintf(name, sizeof name, "data/common/graphic/bg/bg%03d.bmp", graphic);
  return SamplePath(name);
}

// Pictures of two places differ in most of their grid; a copy, or one
// picture in another tint, stays close.
constexpr double kOtherPlace = 12.0;

TEST(SimSampleArtTest, EachStageIsSetInAPlaceOfItsOwn) {
  struct Place {
    int stage;
    std::vector<Look> pictures;
  };
  std::vector<Place> places;
  for (int number = 0; number <= 17; ++number) {
    SampleStage stage;
    ASSERT_TRUE(ReadSampleStage(SamplePath("data/common/stage/" + StageName(number)), stage)) << number;
    Place place{number, {}};
    for (const int graphic : FarPicturesOf(stage)) {
      const SamplePicture picture = ReadSamplePicture(BackgroundPicture(graphic));
      ASSERT_GE(picture.width, 640) << "stage " << number << " bg" << graphic;
      // The part of the picture the first screen shows.
      place.pictures.push_back(LookOf(picture, 0, 0, 640, std::min(picture.height, 400)));
    }
    ASSERT_FALSE(place.pictures.empty()) << "stage " << number;
    places.push_back(std::move(place));
  }
  for (std::size_t a = 0; a < places.size(); ++a)
    for (std::size_t b = a + 1; b < places.size(); ++b)
      for (const Look& first : places[a].pictures)
        for (const Look& second : places[b].pictures)
          EXPECT_GT(Difference(first, second), kOtherPlace)
              << "stages " << places[a].stage << " and " << places[b].stage << " show one backdrop";
}

// The mean colour of a part of a picture, over its drawn pixels.
std::array<double, 3> MeanColour(const SamplePicture& picture, int left, int top, int width, int height) {
  std::array<double, 3> sum{};
  int drawn = 0;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) {
      const std::uint32_t colour = picture.at(x, y);
      if (colour == kSampleTransparent) continue;
      for (int channel = 0; channel < 3; ++channel) sum[static_cast<std::size_t>(channel)] += colour >> (16 - 8 * channel) & 0xFF;
      ++drawn;
    }
  for (double& channel : sum) channel /= std::max(1, drawn);
  return sum;
}

double ColourDistance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The floor the player stands on stands out from the place behind it: the
// chip the first screen stands on is solid, without holes the backdrop shows
// through, and differs in colour from the far picture's band just above the
// ground, for every character's stage file (the chips and the pictures are
// every character's).
TEST(SimSampleArtTest, EveryStageFloorStandsOutFromItsBackdrop) {
  constexpr double kStandsOut = 30.0;  // of 441, black to white
  for (int number = 1; number <= 17; ++number) {
    for (int kind = 0; kind < 3; ++kind) {
      SCOPED_TRACE("stage " + std::to_string(number) + " kind " + std::to_string(kind));
      SampleStage stage;
      ASSERT_TRUE(ReadSampleStage(StageFileFor(kind, StageName(number)), stage));
      // The ground of the first screen: the chip most of its columns stand
      // on (the first wall below open air).
      std::map<std::int32_t, int> ground;
      const int left = std::max(0, stage.header.startX / 32);
      for (int column = left; column < std::min(left + 20, stage.header.width); ++column) {
        int row = std::clamp(stage.header.startY / 32, 0, stage.header.height - 1);
        while (row < stage.header.height && stage.at(0, column, row) != 0) ++row;
        while (row < stage.header.height && stage.at(0, column, row) == 0) ++row;
        if (row < stage.header.height && stage.at(0, column, row) == 1 && stage.at(1, column, row) > 0)
          ++ground[stage.at(1, column, row)];
      }
      ASSERT_FALSE(ground.empty());
      const std::int32_t chip =
          std::max_element(ground.begin(), ground.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
      char sheetName[64];
      std::snprintf(sheetName, sizeof sheetName, "data/common/graphic/mapchip/mapchip%03d.bmp", stage.header.chipSet);
      const SamplePicture sheet = ReadSamplePicture(SamplePath(sheetName));
      const int chipX = chip % 10000 * 32, chipY = chip / 10000 * 32;
      ASSERT_LE(chipX + 32, sheet.width);
      ASSERT_LE(chipY + 32, sheet.height);
      const std::array<double, 3> floor = MeanColour(sheet, chipX, chipY, 32, 32);
      int holes = 0;
      for (int y = chipY; y < chipY + 32; ++y)
        for (int x = chipX; x < chipX + 32; ++x) holes += sheet.at(x, y) == kSampleTransparent;
      EXPECT_EQ(holes, 0) << "chip " << chip << " of " << sheetName;
      const Background::Command command = Background::Decode(stage.at(5, 0, 0));
      const SamplePicture far = ReadSamplePicture(BackgroundPicture(command.graphic));
      ASSERT_GE(far.width, 640);
      const std::array<double, 3> behind = MeanColour(far, 0, 300, 640, 100);
      EXPECT_GT(ColourDistance(floor, behind), kStandsOut)
          << "chip " << chip << " (mean " << floor[0] << "," << floor[1] << "," << floor[2] << ") before bg"
          << command.graphic << " (mean " << behind[0] << "," << behind[1] << "," << behind[2] << ")";
    }
  }
}

// Full-screen pictures the first screens show: an illustration has many
// colours; a labelled stand-in (bands of one tint and its name) has a few.
TEST(SimSampleArtTest, TheFirstScreensShowIllustrationsNotLabelledPanels) {
  const char* const pictures[] = {
      "data/graphic/title/logo.bmp",
      "data/graphic/demo/demo01.bmp",
      "data/graphic/demo/demo02.bmp",
      "data/common/graphic/gameover/gameover.bmp",
      "data/common/graphic/gameover/gameover_g.bmp",
      "data/common/graphic/get/get_bg.bmp",
      "data/common/graphic/get/get00.bmp",
      "data/common/graphic/get/get01.bmp",
      "data/common/graphic/get/get10.bmp",
      "data/common/graphic/title/title_back.bmp",
      "data/graphic/title/title_back.bmp",
      "data/graphic/system/select_bg.bmp",
      "data/graphic/system/option.bmp",
      "data/graphic/system/replay01.bmp",
      "data/graphic/system/replay02.bmp",
  };
  for (const char* path : pictures) {
    const SamplePicture picture = ReadSamplePicture(SamplePath(path));
    ASSERT_GT(picture.width, 0) << path;
    std::set<std::uint32_t> colours(picture.pixels.begin(), picture.pixels.end());
    EXPECT_GT(colours.size(), 60u) << path;
  }
}

// The weapon menu's rows show each weapon by an icon of its own (its shot's
// shape on a tile), and its window a picture of the weapon: not squares of
// one colour, and no two weapons alike.
TEST(SimSampleArtTest, EachWeaponHasAnIconAndAPictureOfItsOwnInTheMenu) {
  constexpr int kIcon = 22;
  const char* const sheets[] = {
      "data/common/graphic/system/menugauge.bmp",
      "data/common/graphic/system/menugauge_g.bmp",
      "data/graphic/system/menugauge.bmp",
  };
  const auto colourCount = [](const SamplePicture& picture, int left, int top, int width, int height) {
    std::set<std::uint32_t> colours;
    for (int y = top; y < top + height; ++y)
      for (int x = left; x < left + width; ++x) colours.insert(picture.at(x, y));
    return colours.size();
  };
  for (const char* path : sheets) {
    SCOPED_TRACE(path);
    const SamplePicture sheet = ReadSamplePicture(SamplePath(path));
    ASSERT_GE(sheet.width, 462);
    ASSERT_GE(sheet.height, 904);
    std::vector<Look> icons;
    std::vector<Look> pictures;
    for (int weapon = 0; weapon < 12; ++weapon) {
      SCOPED_TRACE("weapon " + std::to_string(weapon));
      // The row cell's icon and the weapon's picture, where the menu cuts them.
      const int iconX = 156 * (weapon / 6) + 4, iconY = 30 * (weapon % 6) + 4;
      const int pictureX = 231 * (weapon / 6), pictureY = 116 * (weapon % 6) + 208;
      EXPECT_GE(colourCount(sheet, iconX, iconY, kIcon, kIcon), 4u) << "a plain square";
      EXPECT_GE(colourCount(sheet, pictureX, pictureY, 231, 116), 5u) << "a plain picture";
      icons.push_back(LookOf(sheet, iconX, iconY, kIcon, kIcon));
      pictures.push_back(LookOf(sheet, pictureX + 16, pictureY + 16, 199, 84));
    }
    for (std::size_t a = 0; a < icons.size(); ++a)
      for (std::size_t b = a + 1; b < icons.size(); ++b) {
        EXPECT_GT(Difference(icons[a], icons[b]), kOtherFigure) << "icons of weapons " << a << " and " << b;
        EXPECT_GT(Difference(pictures[a], pictures[b]), kOtherFigure) << "pictures of weapons " << a << " and " << b;
      }
  }
}

// Each weapon script flies a picture of what its weapon throws: a sheet of
// its own, named by its header's image line, of two 16 x 16 frames the
// script steps through, each a shaded shape (a stand-in box has a colour
// or two) and the two frames apart; no two scripts' shots look alike.
TEST(SimSampleArtTest, EachWeaponScriptFliesAPictureOfItsOwn) {
  constexpr int kFrame = 16;
  std::map<std::string, std::string> pictureOf;
  for (const auto& entry : std::filesystem::directory_iterator(SamplePath("data/script/weapon"))) {
    const std::string script = entry.path().stem().string();
    if (script.rfind("Weapon_s", 0) != 0 || entry.path().extension() != ".moss") continue;
    std::ifstream file(entry.path());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string line = "@image[0] ";
    const std::size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << script;
    const std::size_t from = at + line.size();
    pictureOf[script] = text.substr(from, text.find_first_of(" \r\n", from) - from);
  }
  ASSERT_EQ(pictureOf.size(), 13u);
  std::set<std::string> pictures;
  std::vector<std::pair<std::string, Look>> looks;
  for (const auto& [script, picture] : pictureOf) {
    SCOPED_TRACE(script + ": " + picture);
    EXPECT_TRUE(pictures.insert(picture).second) << "a picture another script names";
    const SamplePicture sheet = ReadSamplePicture(SamplePath("data/graphic/weapon/" + picture));
    ASSERT_EQ(sheet.width, 2 * kFrame);
    ASSERT_EQ(sheet.height, kFrame);
    std::vector<std::uint32_t> frames[2];
    for (int frame = 0; frame < 2; ++frame) {
      std::set<std::uint32_t> colours;
      for (int y = 0; y < kFrame; ++y)
        for (int x = frame * kFrame; x < (frame + 1) * kFrame; ++x) {
          frames[frame].push_back(sheet.at(x, y));
          if (sheet.at(x, y) != kSampleTransparent) colours.insert(sheet.at(x, y));
        }
      const auto drawn = std::count_if(frames[frame].begin(), frames[frame].end(),
                                       [](std::uint32_t colour) { return colour != kSampleTransparent; });
      EXPECT_GT(drawn, kFrame * kFrame / 5) << "frame " << frame;
      EXPECT_GE(colours.size(), 8u) << "frame " << frame;
    }
    EXPECT_NE(frames[0], frames[1]) << "its frames are one picture";
    looks.emplace_back(script, LookOf(sheet, 0, 0, kFrame, kFrame));
  }
  for (std::size_t a = 0; a < looks.size(); ++a)
    for (std::size_t b = a + 1; b < looks.size(); ++b)
      EXPECT_GT(Difference(looks[a].second, looks[b].second), kOtherFigure)
          << looks[a].first << " and " << looks[b].first << " fly one picture";
}

// Stage 5's floor has gaps, and through them the player sees its far
// picture below the ground line: the snow bank there is shaded, darker as it
// goes down and never one colour across a row, not a flat white band.
TEST(SimSampleArtTest, TheSnowSeenThroughStage5sFloorGapsIsShaded) {
  SampleStage stage;
  ASSERT_TRUE(ReadSampleStage(SamplePath("data/common/stage/" + StageName(5)), stage));
  const std::set<int> graphics = FarPicturesOf(stage);
  ASSERT_FALSE(graphics.empty());
  constexpr int kGroundLine = 400;
  for (const int graphic : graphics) {
    SCOPED_TRACE("bg" + std::to_string(graphic));
    const SamplePicture far = ReadSamplePicture(BackgroundPicture(graphic));
    ASSERT_EQ(far.height, 480);
    int flatRows = 0;
    for (int y = kGroundLine; y < far.height; ++y) {
      std::set<std::uint32_t> colours;
      for (int x = 0; x < far.width; ++x) colours.insert(far.at(x, y));
      flatRows += colours.size() < 4;
    }
    EXPECT_EQ(flatRows, 0);
    const auto brightness = [](const std::array<double, 3>& colour) { return colour[0] + colour[1] + colour[2]; };
    const double top = brightness(MeanColour(far, 0, kGroundLine, far.width, 10));
    const double bottom = brightness(MeanColour(far, 0, far.height - 10, far.width, 10));
    EXPECT_GT(top - bottom, 150.0) << "from " << top << " to " << bottom;
  }
}

// The weapon get types a weapon's name one place at a time from the
// weapon's one name sheet, each kind its own caption: place i of row r is
// the sheet's cell i - 14 r, so the first row's places are the same cells
// for both kinds. Each kind reads a whole name there, the one the players'
// page gives: every place its caption types shows that name's letter, or
// nothing where the name has a blank. A letter is one cell drawing on every
// sheet, so the names are read letter by letter: places reading one letter
// show the same cell, places reading two different letters different cells.
TEST(SimSampleArtTest, EachKindReadsItsWeaponsNameWhole) {
  struct Case {
    int weapon;
    const char* caption;  // as the game types it
    const char* reads;    // place by place
  };
  const Case cases[] = {
      // The caster's captions.
      {1, "MULDATREVEN                ", "TALMERNEVEN"},
      {2, "MULDASORVEN                ", "KESSRAVOREN"},
      {3, "DENVAHORMALT               ", "DUSKAHORMALT"},
      {4, "UBATRENK                   ", "KEVORENK"},
      {5, "UBADALMUTH                 ", "WIDRALMUTH"},
      {6, "BAVOPRASEK                 ", "DIE VESLAM"},
      {7, "TALMERN             MASPERT", "NARVOS              FASKO"},
      {8, "GORMELPANDUKE              ", "XANTHELGORMEL"},
      {9, "GOLVANDSxKARB              ", "GOLVANDS ARK"},
      {10, "GOLVANDS            MELBIK", "GOLVANDS            -ZWEI-"},
      // The gunner's (the swordsman sees no demonstration).
      {1, "TALMERN             QUINSEL", "TALMERN             QUINSEL"},
      {2, "KESSRA              GLUMM", "KESSRA              GLUMM"},
      {3, "DUSKA               GRIMBOLT", "DUSKA               GRIMBOLT"},
      {4, "KEVO                SNAR", "KEVO                SNAR"},
      {5, "WIDRA               DALMUTH", "WIDRA               DALMUTH"},
      {6, "DIE VESLAMOR        HOBRANK", "DIE VESLAMOR        HOBRANK"},
      {7, "NARVOS              FASKO", "NARVOS              FASKO"},
      {8, "XANTHEL             VIRN", "XANTHEL             VIRN"},
      {9, "DROMENWASKEL        -EINS-", "GOLVANDS ARK        -EINS-"},
      {10, "DROMENWASKEL        -ZWEI-", "GOLVANDS ARK        -ZWEI-"},
  };
  constexpr int kCellWidth = 24, kCellHeight = 40;
  std::map<char, std::vector<std::uint32_t>> letters;
  for (const Case& c : cases) {
    char name[64];
    std::snprintf(name, sizeof name, "data/common/graphic/get/name%02d.bmp", c.weapon);
    SCOPED_TRACE(std::string(name) + " typed as \"" + c.caption + "\"");
    const SamplePicture sheet = ReadSamplePicture(SamplePath(name));
    ASSERT_EQ(sheet.width, 480);
    ASSERT_EQ(sheet.height, 80);
    const std::string caption = c.caption, reads = c.reads;
    for (std::size_t place = 0; place < caption.size(); ++place) {
      if (caption[place] == ' ') continue;  // typed as a blank: nothing drawn
      const int row = static_cast<int>(place) / 20, column = static_cast<int>(place) - 14 * row;
      std::vector<std::uint32_t> cell;
      bool drawn = false;
      for (int y = kCellHeight * row; y < kCellHeight * (row + 1); ++y)
        for (int x = kCellWidth * column; x < kCellWidth * (column + 1); ++x) {
          cell.push_back(sheet.at(x, y));
          drawn = drawn || sheet.at(x, y) != kSampleTransparent;
        }
      const char letter = place < reads.size() ? reads[place] : ' ';
      if (letter == ' ') {
        EXPECT_FALSE(drawn) << "place " << place << " should stay blank";
        continue;
      }
      ASSERT_TRUE(drawn) << "place " << place << " should read " << letter;
      const auto [known, added] = letters.emplace(letter, cell);
      EXPECT_TRUE(added || known->second == cell) << "place " << place << " is not the " << letter << " read elsewhere";
    }
  }
  for (auto a = letters.begin(); a != letters.end(); ++a)
    for (auto b = std::next(a); b != letters.end(); ++b)
      EXPECT_NE(a->second, b->second) << a->first << " and " << b->first << " are drawn alike";
}

// The replay screens' pictures as the replay scene draws over them: the back
// field that CANCEL moves to is labelled, the window's shade leaves the
// chosen stage's row (screen y 229 to 257, 95 below the window's top) clear
// and dims the rest, and the normally blended cursor bar frames a row with a
// clear middle, so the row's text keeps its contrast.
TEST(SimSampleArtTest, TheReplayScreensLabelTheBackFieldAndMarkTheChosenRows) {
  for (const char* path : {"data/common/graphic/system/replay01.bmp", "data/common/graphic/system/replay02.bmp",
                           "data/graphic/system/replay01_g.bmp", "data/graphic/system/replay02_g.bmp",
                           "data/graphic/system/replay01.bmp", "data/graphic/system/replay02.bmp"}) {
    const SamplePicture picture = ReadSamplePicture(SamplePath(path));
    ASSERT_EQ(picture.width, 640) << path;
    // Label letters: pale pixels inside the back field's bar (100, 430) 110 x 20.
    int pale = 0;
    for (int y = 432; y < 448; ++y)
      for (int x = 102; x < 208; ++x) {
        const std::uint32_t c = picture.at(x, y);
        if ((c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) > 200 && (c & 0xFF) > 200) ++pale;
      }
    EXPECT_GT(pale, 80) << path;
  }
  const SamplePicture shade = ReadSamplePicture(SamplePath("data/common/graphic/system/replay_black.bmp"));
  ASSERT_EQ(shade.width, 480);
  ASSERT_EQ(shade.height, 296);
  for (int x = 40; x < 440; x += 20) {
    EXPECT_EQ(shade.at(x, 229 - 95 + 14), kSampleTransparent) << x;
    EXPECT_NE(shade.at(x, 229 - 95 - 28 + 14), kSampleTransparent) << x;
    EXPECT_NE(shade.at(x, 229 - 95 + 28 + 14), kSampleTransparent) << x;
  }
  for (int k = 1; k <= 4; ++k) {
    const std::string path = "data/common/graphic/system/menu_sel_normal0" + std::to_string(k) + ".bmp";
    const SamplePicture bar = ReadSamplePicture(SamplePath(path));
    ASSERT_GT(bar.width, 8) << path;
    for (int x = 4; x < bar.width - 4; ++x) {
      EXPECT_EQ(bar.at(x, bar.height / 2), kSampleTransparent) << path << " x " << x;
      EXPECT_NE(bar.at(x, 0), kSampleTransparent) << path << " x " << x;
    }
  }
}

}  // namespace
}  // namespace YMB::Testing
