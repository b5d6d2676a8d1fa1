#include "StageLayout.h"

#include <map>
#include <stdexcept>

namespace sample {
namespace {

std::map<std::string, StageDecorator>& Decorators() {
  static std::map<std::string, StageDecorator> decorators;
  return decorators;
}

StageLayout MakeStage1Layout() {
  StageLayout layout;
  // One column of rock past the boss room holds its far scroll stop, so the
  // view stops at the room's end instead of following the player off the map.
  layout.width = 101;
  layout.height = 32;
  // The start scroll: the start room's top-left corner (the reader takes a
  // cell off y); the player drops in at the screen's centre.
  layout.startX = 0;
  layout.startY = 32;
  layout.rooms = {
      {"start", 0, 0, 40, 16, "", "ladder", "", ""},
      {"ladder", 40, 0, 20, 16, "start", "", "", "hall"},
      {"hall", 40, 16, 40, 16, "", "boss", "ladder", ""},
      {"boss", 80, 16, 20, 16, "hall", "", "", ""},
  };
  return layout;
}

}  // namespace

const StageRoom& StageLayout::room(const std::string& name) const {
  for (const StageRoom& candidate : rooms)
    if (candidate.name == name) return candidate;
  throw std::runtime_error("no room " + name);
}

const StageLayout& Stage1Layout() {
  static const StageLayout layout = MakeStage1Layout();
  return layout;
}

bool RegisterStageDecorator(const char* name, StageDecorator decorator) {
  Decorators().emplace(name, decorator);
  return true;
}

void DecorateStage(YMB::StageFile::Image& image, const StageLayout& layout) {
  for (const auto& [name, decorator] : Decorators()) decorator(image, layout);
}

}  // namespace sample
