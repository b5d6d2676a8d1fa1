// Every test program runs headless: no display, no sound card. Set before any
// test starts, so a test run straight from ctest or by hand behaves the same.
#include <cstdlib>

namespace {

const bool headless = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  return true;
}();

}  // namespace
