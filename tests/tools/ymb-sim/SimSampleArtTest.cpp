// The sample data as a player meets it: the boss a stage presents is the one
// its select portrait shows and the one it fights, every stage draws a
// background behind its rooms whatever the character, and the screens around
// the game show pictures, not labelled stand-ins.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "SamplePicture.h"
#include "world/background/BackgroundCommand.h"
#include "world/map/StageFile.h"

namespace YMB::Testing {
namespace {

// The hue of a figure: the mean colour of its coloured pixels, as shares of
// red, green and blue. Greys (outlines, highlights, labels) carry no hue and
// are left out.
struct Hue {
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
  int pixels = 0;
};

Hue HueOf(const SamplePicture& picture) {
  double red = 0.0, green = 0.0, blue = 0.0;
  Hue hue;
  for (const std::uint32_t colour : picture.pixels) {
    const int r = static_cast<int>(colour >> 16 & 0xFF), g = static_cast<int>(colour >> 8 & 0xFF),
              b = static_cast<int>(colour & 0xFF);
    if (std::max({r, g, b}) - std::min({r, g, b}) < 32) continue;
    const double sum = r + g + b;
    red += r / sum;
    green += g / sum;
    blue += b / sum;
    ++hue.pixels;
  }
  if (hue.pixels == 0) return hue;
  hue.red = red / hue.pixels;
  hue.green = green / hue.pixels;
  hue.blue = blue / hue.pixels;
  return hue;
}

double Distance(const Hue& a, const Hue& b) {
  return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}

TEST(SimSampleArtTest, EachStagePresentsTheBossItsPortraitShowsAndItFights) {
  struct Case {
    int stage;
    std::vector<const char*> portraits;
    const char* presented;  // the decision screen's figure
    const char* fought;     // the stage boss's sheet
  };
  const std::string common = "data/common/graphic/";
  const Case cases[] = {
      {2, {"select/chara002.bmp"}, "enemy/boss_hosvek.bmp", "data/graphic/enemy/e32900.bmp"},
      {3, {"select/chara003.bmp"}, "enemy/e10300.bmp", "data/common/graphic/enemy/e10300.bmp"},
      {4, {"select/chara004.bmp"}, "enemy/e10400.bmp", "data/graphic/enemy/e30900.bmp"},
      {5, {"select/chara005.bmp"}, "enemy/e10500.bmp", "data/graphic/enemy/e30900.bmp"},
      {6, {"select/chara006.bmp"}, "enemy/e10600.bmp", "data/common/graphic/enemy/e10600.bmp"},
      {7, {"select/chara007.bmp"}, "enemy/e10700.bmp", "data/graphic/enemy/e30900.bmp"},
      {8, {"select/chara008.bmp"}, "enemy/e10800.bmp", "data/common/graphic/enemy/e10800.bmp"},
      {9, {"select/chara009.bmp"}, "enemy/e10900.bmp", "data/graphic/enemy/e50900.bmp"},
      {10,
       {"select/chara010.bmp", "select/chara010_g.bmp", "../../graphic/select/chara010.bmp"},
       "enemy/boss_yvorde.bmp",
       "data/graphic/enemy/e51000.bmp"},
      {11, {"../../graphic/select/chara011.bmp"}, "enemy/boss_ostrik.bmp", "data/graphic/enemy/e51100.bmp"},
      {12, {"../../graphic/select/chara012.bmp"}, "enemy/boss_gundhalm.bmp", "data/graphic/enemy/e51200.bmp"},
      {13, {"../../graphic/select/chara013.bmp"}, "enemy/boss_wirsk.bmp", "data/graphic/enemy/e51300.bmp"},
  };
  // Figures of one family and colour stay within this of each other; a
  // figure of another colour lies well beyond it.
  constexpr double kSameFigure = 0.08;
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    const Hue fought = HueOf(ReadSamplePicture(SamplePath(c.fought)));
    ASSERT_GT(fought.pixels, 1000) << c.fought;
    const Hue presented = HueOf(ReadSamplePicture(SamplePath(common + c.presented)));
    ASSERT_GT(presented.pixels, 1000) << c.presented;
    EXPECT_LT(Distance(presented, fought), kSameFigure) << c.presented << " against " << c.fought;
    for (const char* portrait : c.portraits) {
      const Hue shown = HueOf(ReadSamplePicture(SamplePath(common + portrait)));
      ASSERT_GT(shown.pixels, 1000) << portrait;
      EXPECT_LT(Distance(shown, fought), kSameFigure) << portrait << " against " << c.fought;
    }
  }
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
      const std::vector<std::uint8_t> bytes = ReadSampleBytes(StageFileFor(kind, name));
      ASSERT_GE(bytes.size(), static_cast<std::size_t>(StageFile::kHeaderBytes));
      const StageFile::Header header = StageFile::DecodeHeader(bytes.data());
      ASSERT_TRUE(StageFile::CheckHeader(header, static_cast<std::int64_t>(bytes.size())).accepted());
      const auto cell = [&](int layer, int column, int row) {
        const std::size_t at = StageFile::kHeaderBytes +
                               4 * (static_cast<std::size_t>(layer) * header.width * header.height +
                                    static_cast<std::size_t>(row) * header.width + column);
        return static_cast<std::int32_t>(LittleEndian(bytes, at, 4));
      };
      int missing = 0;
      std::string first;
      for (int top = 0; top < header.height; top += 16) {
        for (int left = 0; left < header.width; left += 20) {
          // A shaft through the rock is no screen: a room holds hundreds of
          // open cells.
          int open = 0;
          for (int row = top; row < std::min(top + 15, header.height); ++row)
            for (int column = left; column < std::min(left + 20, header.width); ++column) open += cell(0, column, row) == 0;
          if (open < 40) continue;
          const std::int32_t value = cell(5, left, top);
          const Background::Command command = Background::Decode(value);
          if (value < 0 && command.graphic > 0 && BackgroundPictureSpansTheScreen(kind, command.graphic)) continue;
          ++missing;
          if (first.empty()) first = "screen at cell " + std::to_string(left) + "," + std::to_string(top);
        }
      }
      EXPECT_EQ(missing, 0) << "first: " << first;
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

// The weapon get types a weapon's name one place at a time from its name
// sheet: every place the caption fills shows a letter, every blank place
// nothing (a strip of letter marks reads "A B C D ..." under any name).
TEST(SimSampleArtTest, TheNameSheetsHoldTheLettersOfTheirWeaponsNames) {
  struct Case {
    int weapon;
    const char* third;   // the third character's caption
    const char* others;  // the other characters'
  };
  const Case cases[] = {
      {1, "MULDATREVEN", "TALMERN             QUINSEL"},
      {4, "UBATRENK", "KEVO                SNAR"},
      {6, "BAVOPRASEK", "DIE VESLAMOR        HOBRANK"},
      {9, "GOLVANDSxKARB", "DROMENWASKEL        -EINS-"},
  };
  for (const Case& c : cases) {
    char name[64];
    std::snprintf(name, sizeof name, "data/common/graphic/get/name%02d.bmp", c.weapon);
    const SamplePicture sheet = ReadSamplePicture(SamplePath(name));
    ASSERT_EQ(sheet.width, 480) << name;
    ASSERT_EQ(sheet.height, 80) << name;
    const std::string third = c.third, others = c.others;
    for (int place = 0; place < 34; ++place) {
      const auto at = static_cast<std::size_t>(place);
      const bool filled = (at < third.size() && third[at] != ' ') || (at < others.size() && others[at] != ' ');
      // Place i of row r is the sheet's cell i - 14 r.
      const int row = place / 20, column = place - 14 * row;
      int drawn = 0;
      for (int y = 40 * row; y < 40 * row + 40; ++y)
        for (int x = 24 * column; x < 24 * column + 24; ++x) drawn += sheet.at(x, y) != kSampleTransparent;
      if (filled) EXPECT_GT(drawn, 20) << name << " place " << place;
      else EXPECT_EQ(drawn, 0) << name << " place " << place;
    }
  }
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
