// Inspects stage files through the game's own reader and map queries.
//   ymb-stage info FILE
//   ymb-stage collide FILE X Y [W H] [--flags N] [--scroll SX SY]
// FILE is read through the data-file layer: a plain file or an entry of a
// "dat" archive covering its folder. Exit 0 on success, 1 when the file cannot
// be read or is refused (the reason on standard error), 2 on a usage error.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "LoadedStage.h"
#include "StageInfo.h"
#include "archive/ArchiveLayer.h"
#include "archive/ScrambleKey.h"
#include "world/map/MapCheck.h"

namespace ymbstage {
namespace {

// Usage prints this after the problem. The 32 x 32 rectangle and the 640 x 512 room are separate
// literals in Collide, so a changed default has to be changed in both places.
constexpr const char* kUsage =
    "usage: ymb-stage info FILE\n"
    "       ymb-stage collide FILE X Y [W H] [--flags N] [--scroll SX SY]\n"
    "  info     the header, the start point as loaded, and what the layers hold\n"
    "  collide  the cell under pixel (X, Y) and the map tests of a W x H rectangle\n"
    "           there (default 32 x 32) for an enemy-like task with no tasks\n"
    "           around; the view defaults to the point's 640 x 512 room\n";

// Returns the usage exit code so that callers can report and leave in one statement.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "ymb-stage: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

// Accepts text only if the whole of it is a decimal number that fits an int: "12x" stops at the x
// and yields nullopt. Empty text needs its own test, since strtoll would return 0 with end already
// on the terminator.
std::optional<int> ParseInt(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would reject
  // a good number.
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<double> ParseDouble(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (*end != '\0') return std::nullopt;
  return value;
}

// Puts the reason on standard error, which leaves standard output to results; callers turn false
// into exit code 1.
bool Load(LoadedStage& stage, const std::string& path) {
  std::string reason;
  if (stage.load(path, reason)) return true;
  std::fprintf(stderr, "ymb-stage: %s\n", reason.c_str());
  return false;
}

int Info(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage("info takes one FILE");
  LoadedStage stage;
  if (!Load(stage, args[0])) return 1;
  std::fputs(FormatInfo(stage).c_str(), stdout);
  return 0;
}

// Room of a pixel, rounding toward minus infinity.
int RoomOf(long long pixel, int size) { return static_cast<int>(pixel >= 0 ? pixel / size : -((-pixel + size - 1) / size)); }

// Parses and checks all arguments before loading, so a usage error returns 2 without the file
// being opened.
int Collide(const std::vector<std::string>& args) {
  std::vector<int> numbers;
  std::optional<int> flags;
  std::optional<double> scrollX;
  std::optional<int> scrollY;
  std::string path;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--flags") {
      // The bounds test must come first, as it keeps args[i + 1] in range. The assignment stores
      // the parsed value and tests it at once.
      if (i + 1 >= args.size() || !(flags = ParseInt(args[i + 1]))) return Usage("--flags takes an integer");
      ++i;
    } else if (arg == "--scroll") {
      if (i + 2 >= args.size() || !(scrollX = ParseDouble(args[i + 1])) || !(scrollY = ParseInt(args[i + 2]))) {
        return Usage("--scroll takes SX and SY");
      }
      i += 2;
    } else if (path.empty()) {
      // The first argument that is not an option is the path, so FILE has to precede the numbers.
      // Options match by exact text, which lets a coordinate such as -5 through as a number.
      path = arg;
    } else {
      const std::optional<int> number = ParseInt(arg);
      if (!number) return Usage("not an integer: " + arg);
      numbers.push_back(*number);
    }
  }
  // Three numbers are refused: a width without a height has no default to pair with.
  if (path.empty() || (numbers.size() != 2 && numbers.size() != 4)) return Usage("collide takes FILE X Y [W H]");
  const int x = numbers[0];
  const int y = numbers[1];
  const int width = numbers.size() == 4 ? numbers[2] : 32;
  const int height = numbers.size() == 4 ? numbers[3] : 32;
  const int mapFlags = flags.value_or(0);

  LoadedStage stage;
  if (!Load(stage, path)) return 1;
  // The view offset is the negated room origin: x = 700 is in room 1 and gives -640, x = -1 is in
  // room -1 and gives 640.
  stage.viewX = scrollX.value_or(-640.0 * RoomOf(x, 640));
  stage.viewY = scrollY.value_or(-512 * RoomOf(y, 512));

  // This rounding differs from RoomOf: x = -5 gives column 0 but room -1, so the two cannot share
  // a helper.
  const int column = x / 32;  // truncating toward zero, as the game does
  const int row = y / 32;
  std::printf("column %d\nrow %d\n", column, row);
  for (int layer = 0; layer < 8; ++layer) {
    std::printf("layer%d %d\n", layer,
                stage.stageMap().cellAt(stage.header(), static_cast<YMB::MapLayer>(layer), column, row));
  }
  // Argument order varies between these queries: GetChip and IsFallChip take the row first,
  // GetBaseChip and cellAt the column.
  std::printf("get_chip %d\n", YMB::MapCheck::GetChip(stage, row, column, mapFlags));
  std::printf("base_chip %d\n", YMB::MapCheck::GetBaseChip(stage, column, row));
  std::printf("fall_chip %d\n", YMB::MapCheck::IsFallChip(stage, row, column));
  const YMB::MapSubject npc = YMB::MapSubject{YMB::MapSubjectKind::Npc};
  // From here on the queries take the pixel point, not the cell computed above.
  std::printf("check_rect %d\n", YMB::MapCheck::CheckRect(stage, npc, x, y, 0, width, 0, height, 0, mapFlags));
  std::printf("rect_has_o_chip %d\n", YMB::MapCheck::RectHasOChip(stage, x, y, 0, width, 0, height));
  std::printf("center_chip %d\n", YMB::MapCheck::GetCenterChip(stage, x, y, 0, width, 0, height));
  std::printf("check_water %d\n", YMB::MapCheck::CheckWater(stage, npc, x, y, 0, width, 0, height, 0, 0, 1));
  return 0;
}

}  // namespace
}  // namespace ymbstage

int main(int argc, char** argv) {
  // The archive settings are made before any command runs, because loading a stage may read from
  // an archive entry.
  YMB::Archive::SetExtension("dat");
  YMB::Archive::SetKey(YMB::Archive::BuiltInKeyString());
  if (argc < 2) return ymbstage::Usage("no command");
  const std::string command = argv[1];
  // The argc test above keeps this range valid; with argc of 2 it is empty, and each command then
  // reports its own missing FILE.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "info") return ymbstage::Info(args);
  if (command == "collide") return ymbstage::Collide(args);
  return ymbstage::Usage("unknown command: " + command);
}
