#include "app/ShellGameValues.h"

namespace YMB::Stage {

int loadState = 0;
int debugView = 0;

}  // namespace YMB::Stage

namespace YMB::Player {

std::uint8_t stageStartMark = 0;

}  // namespace YMB::Player
