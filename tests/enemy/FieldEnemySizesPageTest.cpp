// The sizes docs/scripting.md gives the built-in field enemies are the ones
// they are made with: a level author places an enemy by its top-left corner
// and picks its row from that size, so a wrong figure on the page puts it
// in the floor or in mid-air.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FieldEnemyFixture.h"

namespace YMB {
namespace {

struct PageSize {
  int kind;
  int width;
  int height;
};

// The whole numbers of a text, in order ("32 × 32" gives 32 and 32).
std::vector<int> Numbers(const std::string& text) {
  std::vector<int> numbers;
  for (std::size_t at = 0; at < text.size();) {
    if (std::isdigit(static_cast<unsigned char>(text[at])) == 0) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) ++end;
    numbers.push_back(std::stoi(text.substr(at, end - at)));
    at = end;
  }
  return numbers;
}

// Every kind the page's field-enemy table names with a size: the row's own
// kinds ("490, 500") take the row's size, the kinds in its brackets
// ("(2800, 2810: 32 × 32)") the size after them.
std::vector<PageSize> FieldSizesOnThePage() {
  std::ifstream page(YMB_SOURCE_DIR "/docs/scripting.md");
  std::stringstream text;
  text << page.rdbuf();
  const std::string all = text.str();
  const std::size_t table = all.find("| kind | enemy | size (pixels) |");
  EXPECT_NE(table, std::string::npos) << "no field-enemy table with sizes on the page";
  std::vector<PageSize> sizes;
  if (table == std::string::npos) return sizes;
  std::istringstream lines(all.substr(table));
  std::string line;
  std::getline(lines, line);  // the header
  std::getline(lines, line);  // its rule
  while (std::getline(lines, line) && line.rfind('|', 0) == 0) {
    // | kinds | enemy | W × H (KINDS: W × H) |
    const std::size_t kindsEnd = line.find('|', 1);
    const std::size_t sizeStart = line.rfind('|', line.size() - 2);
    const std::string size = line.substr(sizeStart + 1, line.size() - sizeStart - 2);
    const std::size_t open = size.find('(');
    const std::vector<int> main = Numbers(size.substr(0, open));
    EXPECT_EQ(main.size(), 2u) << line;
    if (main.size() != 2) continue;
    for (int kind : Numbers(line.substr(1, kindsEnd - 1))) sizes.push_back({kind, main[0], main[1]});
    if (open == std::string::npos) continue;
    const std::string bracket = size.substr(open + 1, size.find(')') - open - 1);
    const std::size_t colon = bracket.find(':');
    const std::vector<int> other = Numbers(bracket.substr(colon + 1));
    EXPECT_TRUE(colon != std::string::npos && other.size() == 2u) << line;
    if (colon == std::string::npos || other.size() != 2) continue;
    for (int kind : Numbers(bracket.substr(0, colon))) sizes.push_back({kind, other[0], other[1]});
  }
  return sizes;
}

using FieldEnemySizesPageTest = Testing::FieldEnemyFixture;

TEST_F(FieldEnemySizesPageTest, EachKindIsMadeWithTheSizeThePageGives) {
  const std::vector<PageSize> sizes = FieldSizesOnThePage();
  EXPECT_GE(sizes.size(), 40u) << "the table lost rows";
  for (const PageSize& size : sizes) {
    SCOPED_TRACE(size.kind);
    EnemyStatic& enemy = spawn(size.kind, 200, 128);
    // A kind sets itself up in its first step.
    if (enemy.sprite.sizeX == 0) frames(1);
    EXPECT_EQ(enemy.sprite.sizeX, size.width);
    EXPECT_EQ(enemy.sprite.sizeY, size.height);
    enemy.kill(stage());
    stage().container().sweep();
  }
}

}  // namespace
}  // namespace YMB
