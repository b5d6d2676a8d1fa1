// The real kit's window, message pump, timer, log, message box and input tables.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include "platform/MersenneTwister.h"
#include "platform/ScanCodes.h"
#include "platform/sdl/ScanCodeTable.h"
#include "platform/sdl/SdlKitFixture.h"

namespace YMB {
namespace {

TEST_F(SdlKitTest, ClosingTheWindowMakesTheMessagePumpReportIt) {
  EXPECT_EQ(KitIsInitialized(), 1);
  EXPECT_EQ(KitProcessMessage(), 0);
  SDL_Event quit{};
  // The event goes through SDL's own queue, so the kit notices it only at its next pump. The
  // second call finds no new quit event and must still answer nonzero.
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_NE(KitProcessMessage(), 0);
  EXPECT_NE(KitProcessMessage(), 0);  // stays closing
}

TEST_F(SdlKitTest, WaitingLastsAtLeastTheTimeAsked) {
  const std::uint32_t start = KitGetTimeMs();
  EXPECT_EQ(KitWaitMs(25), 0);
  // The times are unsigned, so the difference stays right even if the millisecond count wraps
  // round between the two reads.
  EXPECT_GE(KitGetTimeMs() - start, 25u);
  // The sleep is timed by a fine clock: the kit's millisecond count may
  // round either way at its edges and read one short.
  const auto beforeSleep = std::chrono::steady_clock::now();
  KitSleepMs(5);
  EXPECT_GE(std::chrono::steady_clock::now() - beforeSleep, std::chrono::milliseconds(5));
}

TEST_F(SdlKitTest, WaitingEndsEarlyWhenTheWindowCloses) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // The quit event is queued before the wait begins, so the wait can end early only if it pumps
  // messages itself. The limit of 500 out of 1000 ms leaves room for a slow machine.
  SDL_PushEvent(&quit);
  const std::uint32_t start = KitGetTimeMs();
  EXPECT_NE(KitWaitMs(1000), 0);
  EXPECT_LT(KitGetTimeMs() - start, 500u);
}

// Texts are joined with nothing in between: a line ends only where the text has "\n", which
// becomes CR LF. The percent sign must come through untouched, so the text cannot be used as a
// format string.
TEST_F(SdlKitTest, LogWritesEachTextAsGivenWithCrLfLineEnds) {
  KitLogAdd("first line\n");
  KitLogAdd("two\nlines\n");
  KitLogAdd("100% kept");
  EXPECT_EQ(logText(), "first line\r\ntwo\r\nlines\r\n100% kept");
}

TEST_F(SdlKitTest, MessageBoxWithNoDisplayIsLoggedInShiftJisAndAnswersFailure) {
  const std::string caption = "\x83\x47\x83\x89\x81\x5B";  // "エラー" in Shift-JIS
  EXPECT_EQ(KitMessageBox("disk full", caption.c_str(), 0x1031), 0);
  // The first search compares the raw bytes. The second converts the whole log, which works only
  // if the kit's own words around the caption are Shift-JIS as well.
  EXPECT_NE(logText().find(caption), std::string::npos) << "the game's text is logged as it came";
  EXPECT_NE(logTextAsUtf8().find("メッセージボックス [エラー] disk full"), std::string::npos) << logTextAsUtf8();
}

// Before the kit is up (the game found no data to start on) a box writes no
// log file: with no display to take it, its text goes to the terminal, in
// UTF-8 to be read there.
TEST(SdlKitBeforeStartTest, MessageBoxWithNoDisplayWritesNoLogAndGoesToTheTerminal) {
  // This is a plain TEST because the fixture's SetUp would start the kit. The folder comes first
  // so that it is destroyed last, after the kit that works in it.
  const Testing::TestWorkingFolder folder("ymb_sdlkit_box");
  SdlKit kit;
  const ScopedKit installed(kit);
  ASSERT_EQ(KitIsInitialized(), 0);
  testing::internal::CaptureStderr();
  // The literal is split after \x83 because a hex escape takes every hex digit that follows, and
  // "f" would be read as part of it. The letter G is no hex digit, so the caption needs no split.
  EXPECT_EQ(KitMessageBox("\x83""f\x81[\x83^ data", "\x83G\x83\x89\x81[", 0x1010), 0);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("エラー\nデータ data"), std::string::npos) << told;
  // The kit creates its log in the working folder, so an empty folder shows that not even an empty
  // file was made.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "no Log.txt";
}

TEST_F(SdlKitTest, WindowScaleSizesTheWindow) {
  // The kit's window is found through the OpenGL context current on this thread, so the test needs
  // no access to the kit's insides.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  KitSetWindowScale(1.5, -1.0);
  SDL_GetWindowSize(window, &width, &height);
  // 640 * 1.5 = 960 and 480 * 1.5 = 720: the scale applies to the base size of the picture.
  EXPECT_EQ(width, 960);
  EXPECT_EQ(height, 720);
  EXPECT_EQ(KitIsWindowMode(), 1);
  // "タイトル" in Shift-JIS arrives as UTF-8 in the title bar.
  KitSetWindowTitle("\x83\x5E\x83\x43\x83\x67\x83\x8B");
  EXPECT_STREQ(SDL_GetWindowTitle(window), "タイトル");
}

TEST_F(SdlKitTest, AltEnterTogglesFullScreenAndTellsTheGame) {
  int toggles = 0;
  KitSetModeToggleCallback(1, [&toggles] { ++toggles; });
  SDL_Event press{};
  press.type = SDL_KEYDOWN;
  press.key.keysym.scancode = SDL_SCANCODE_RETURN;
  press.key.keysym.mod = KMOD_LALT;
  // SDL copies the event into its queue, so the same variable can be pushed again for the later
  // presses.
  SDL_PushEvent(&press);
  KitProcessMessage();
  EXPECT_EQ(toggles, 1);
  EXPECT_EQ(KitIsWindowMode(), 0);
  SDL_PushEvent(&press);
  KitProcessMessage();
  EXPECT_EQ(toggles, 2);
  EXPECT_EQ(KitIsWindowMode(), 1);
  // With 0 the callback is still given, but the key press must neither change the mode nor call
  // it, so the count stays at 2.
  KitSetModeToggleCallback(0, [&toggles] { ++toggles; });  // toggling forbidden
  SDL_PushEvent(&press);
  KitProcessMessage();
  EXPECT_EQ(toggles, 2);
  EXPECT_EQ(KitIsWindowMode(), 1);
}

TEST_F(SdlKitTest, RandomRunsTheSharedGeneratorAndItsSeed) {
  // A second generator with the same seed has to give the same numbers in step. Five draws also
  // show that the kit's generator moves on and is not seeded afresh each time.
  MersenneTwister reference(1234);
  KitSeedRandom(1234);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(KitRandom(99), reference.drawUpTo(99));
}

TEST_F(SdlKitTest, NothingPressedReadsAsNothing) {
  std::uint8_t keys[256];
  // Starting from 7 makes the zeros below prove that the kit wrote all 256 entries.
  std::fill(std::begin(keys), std::end(keys), 7);
  KitGetKeyboardState(keys);
  for (std::uint8_t key : keys) EXPECT_EQ(key, 0);
  EXPECT_EQ(KitGetPadState(1), 0);
  EXPECT_EQ(KitGetPadState(0), 0);
  EXPECT_EQ(KitGetPadState(9), 0);
  EXPECT_EQ(KitFirstPressedKey(7), 0);
}

TEST_F(SdlKitTest, LocalDateTimeIsPlausible) {
  // The fields start at zero, so the checks on year and month fail if the call fills in nothing.
  KitDateTime now{};
  KitGetLocalDateTime(&now);
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_LE(now.millisecond, 999);
}

// Attaches an SDL virtual pad and lets the kit see it.
class VirtualPad {
 public:
  // SDL must already be running, so a pad is made inside a test after SetUp. The pump at the end
  // lets the kit notice the new device before the first state is read.
  VirtualPad(SDL_JoystickType type, int axes, int buttons, int hats) {
    const int device = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
    EXPECT_GE(device, 0) << SDL_GetError();
    handle_ = SDL_JoystickOpen(device);
    KitProcessMessage();
  }
  ~VirtualPad() {
    // The instance id is taken while the handle is still open, because detaching needs a device
    // index and indices shift as devices come and go. The id stays the same, so the loop uses it
    // to find the current index.
    const SDL_JoystickID instance = SDL_JoystickInstanceID(handle_);
    SDL_JoystickClose(handle_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
  }
  void button(int index, bool down) {
    // The new state is only stored here; the pump after it makes SDL pass it on, so the kit's next
    // pad state includes it. The axis and hat setters do the same.
    SDL_JoystickSetVirtualButton(handle_, index, down ? 1 : 0);
    KitProcessMessage();
  }
  void axis(int index, Sint16 value) {
    SDL_JoystickSetVirtualAxis(handle_, index, value);
    KitProcessMessage();
  }
  void hat(int index, Uint8 value) {
    SDL_JoystickSetVirtualHat(handle_, index, value);
    KitProcessMessage();
  }

 private:
  SDL_Joystick* handle_ = nullptr;
};

TEST_F(SdlKitTest, GameControllersGiveTheDefaultBindingsTheirButtons) {
  VirtualPad pad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  EXPECT_EQ(KitGetPadState(1), 0);
  EXPECT_EQ(KitGetPadState(2), 0);
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(KitGetPadState(1), KIT_PAD_1);  // JUMP by default
  EXPECT_NE(KitFirstPressedKey(7), 0);
  EXPECT_EQ(KitFirstPressedKey(1), 0);  // the keyboard alone
  // Each control is released before the next is pressed, so the exact comparisons see one bit at a
  // time.
  pad.button(SDL_CONTROLLER_BUTTON_A, false);
  pad.button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(KitGetPadState(1), KIT_PAD_8);  // START by default (2048)
  pad.button(SDL_CONTROLLER_BUTTON_START, false);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(KitGetPadState(1), KIT_PAD_LEFT);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  // SDL's vertical axis grows downwards, so a large positive value means down. The 8000 tried next
  // is about a quarter of the full 32767 and must fall inside the dead zone.
  pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
  EXPECT_EQ(KitGetPadState(1), KIT_PAD_DOWN);
  pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 8000);  // a small tilt is no direction
  EXPECT_EQ(KitGetPadState(1), 0);
}

TEST_F(SdlKitTest, UnknownPadsReadTheirStickHatAndButtonsInOrder) {
  // The unknown type gives SDL no controller layout to go by, so the raw numbers count: button 0
  // is KIT_PAD_1 and button 11 is KIT_PAD_12.
  VirtualPad pad(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 12, 1);
  pad.button(0, true);
  pad.button(11, true);
  EXPECT_EQ(KitGetPadState(1), KIT_PAD_1 | KIT_PAD_12);
  pad.button(0, false);
  pad.button(11, false);
  // SDL_HAT_RIGHTUP is the right and up bits together, so a diagonal has to set two directions.
  pad.hat(0, SDL_HAT_RIGHTUP);
  EXPECT_EQ(KitGetPadState(1), KIT_PAD_RIGHT | KIT_PAD_UP);
  // The hat is centred first, so the left read below comes from the stick alone. -32768 is the
  // lowest value an axis can have.
  pad.hat(0, SDL_HAT_CENTERED);
  pad.axis(0, -32768);
  EXPECT_EQ(KitGetPadState(1), KIT_PAD_LEFT);
}

// The table needs neither a window nor a started kit, so this runs without the fixture.
TEST(ScanCodeTable, MapsTheKeysOfTheDefaultBindingsAndHotKeys) {
  const struct {
    SDL_Scancode sdl;
    int dik;
  } cases[] = {
      {SDL_SCANCODE_LEFT, 203},   {SDL_SCANCODE_RIGHT, 205},  {SDL_SCANCODE_UP, 200},
      {SDL_SCANCODE_DOWN, 208},   {SDL_SCANCODE_Z, 44},       {SDL_SCANCODE_X, 45},
      {SDL_SCANCODE_RETURN, 28},  {SDL_SCANCODE_SPACE, 57},   {SDL_SCANCODE_A, 30},
      {SDL_SCANCODE_S, 31},       {SDL_SCANCODE_ESCAPE, 1},   {SDL_SCANCODE_F1, 59},
      {SDL_SCANCODE_F11, 87},     {SDL_SCANCODE_F12, 88},     {SDL_SCANCODE_INSERT, 210},
      {SDL_SCANCODE_DELETE, 211}, {SDL_SCANCODE_HOME, 199},   {SDL_SCANCODE_END, 207},
      {SDL_SCANCODE_PAGEUP, 201}, {SDL_SCANCODE_PAGEDOWN, 209}, {SDL_SCANCODE_KP_ENTER, 156},
      {SDL_SCANCODE_INTERNATIONAL3, DIK_YEN},
  };
  for (const auto& c : cases) EXPECT_EQ(ScanCodeFromSdl(c.sdl), c.dik) << SDL_GetScancodeName(c.sdl);
  EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_UNKNOWN), 0);
  // A value below the range of scancodes must answer 0, the same as an unknown key, and not be
  // used as an index.
  EXPECT_EQ(ScanCodeFromSdl(static_cast<SDL_Scancode>(-5)), 0);
}

}  // namespace
}  // namespace YMB
