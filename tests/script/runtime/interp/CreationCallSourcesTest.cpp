// Creation calls that cannot be swapped: a create/fire/add/spawn operation of
// the game takes a position as a Point and a facing as a Facing, so no
// declaration of one may put two plain ints for a position or a facing side
// by side. Script natives keep the argument orders scripts see and are not
// checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace YMB {
namespace {

// Parameter names that stand for a position or a facing.
const std::set<std::string> kPlacementNames = {"x", "y", "way", "facing", "side", "column", "row", "cellX", "cellY"};

struct Parameter {
  bool plainInt = false;
  std::string name;
};

Parameter ParseParameter(std::string text) {
  if (const auto equals = text.find('='); equals != std::string::npos) text.erase(equals);
  std::istringstream words(text);
  std::vector<std::string> tokens;
  for (std::string word; words >> word;) tokens.push_back(word);
  Parameter parameter;
  if (tokens.empty()) return parameter;
  parameter.plainInt =
      tokens[0] == "int" && (tokens.size() == 1 || (tokens.size() == 2 && tokens[1][0] != '&' && tokens[1][0] != '*'));
  if (tokens.size() == 2 && parameter.plainInt) parameter.name = tokens[1];
  return parameter;
}

// The top-level parameters of the list that starts after the '(' at start.
std::vector<Parameter> ParameterList(const std::string& text, std::size_t start) {
  std::vector<Parameter> parameters;
  std::string current;
  int depth = 0;
  // A list ends at its ')' or, for a call that is no declaration, at a ';'.
  for (std::size_t i = start; i < text.size() && text[i] != ';'; ++i) {
    const char c = text[i];
    if (c == '>' && i > 0 && text[i - 1] == '-') {
      current += c;
      continue;
    }
    if ((c == ')' || c == ',') && depth == 0) {
      parameters.push_back(ParseParameter(current));
      current.clear();
      if (c == ')') break;
      continue;
    }
    if (c == '(' || c == '<' || c == '{' || c == '[') ++depth;
    if ((c == ')' || c == '>' || c == '}' || c == ']') && depth > 0) --depth;
    current += c;
  }
  return parameters;
}

// The offences of every creation call declared in the text: "name: reason".
std::vector<std::string> Offences(const std::string& text) {
  static const std::regex declaration(R"((?:^|[\s*&:])((?:create|fire|add|spawn|Create|Fire|Add|Spawn)[A-Z]\w*)\s*\()");
  std::vector<std::string> offences;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1];
    const std::vector<Parameter> parameters =
        ParameterList(text, static_cast<std::size_t>(it->position(0) + it->length(0)));
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      const Parameter& here = parameters[i];
      if (i + 1 == parameters.size()) continue;
      const Parameter& next = parameters[i + 1];
      if (here.plainInt && next.plainInt && kPlacementNames.contains(here.name) && kPlacementNames.contains(next.name))
        offences.push_back(name + ": adjacent ints '" + here.name + "', '" + next.name + "'");
    }
  }
  return offences;
}

TEST(CreationCallSources, TheCheckCatchesSwappableDeclarations) {
  const struct {
    const char* declaration;
    bool offends;
  } cases[] = {
      {"ITask* fireEnemy(int kind, int x, int y, int way, const TaskParent& parent);", true},
      {"virtual ITask* createPlayerShot(int kind, int way, int x, int y, int priority) = 0;", true},
      {"ITask* createBgScriptAtCell(int column, int row, int kind);", true},
      {"ITask* fireEnemyOld(int kind, int x, int y, int way, const TaskParent& parent);", true},
      {"void spawnEnemyAtCell(int value, int column, int row);", true},
      {"ITask* SpawnAt(int kind, int x, int y, int priority);", true},
      {"ITask* fireEnemy(int kind, Point at, Facing facing, const TaskParent& parent);", false},
      {"ITask* createEffect(const EffectRequest& request);", false},
      {"void spawnFloorDustSweep(int x, int width, Facing side, const TaskParent& parent);", false},
      {"ITask* fireEffects(int kind, Point at, int count, int parameter, const TaskParent& parent);", false},
      {"void fireParticle(int, Point, int) override {}", false},
      {"int x = fireEnemy(kind, at.x, at.y);", false},  // a call, its arguments are no parameters
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.declaration);
    // A call's arguments parse as names without a type, so they never offend.
    EXPECT_EQ(!Offences(entry.declaration).empty(), entry.offends);
  }
}

TEST(CreationCallSources, NoCreationCallTakesSwappablePlacementInts) {
  const std::filesystem::path root(YMB_SOURCE_DIR);
  std::vector<std::string> offenders;
  {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "src")) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      const std::string file = entry.path().filename().string();
      // The natives keep the scripts' own argument orders.
      if (file.find("Natives") != std::string::npos) continue;
      std::ifstream in(entry.path());
      std::ostringstream text;
      text << in.rdbuf();
      for (const std::string& offence : Offences(text.str()))
        offenders.push_back(entry.path().lexically_relative(root).string() + ": " + offence);
    }
  }
  EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

}  // namespace
}  // namespace YMB
