/*
 * Reads keyboard, pads and mouse buttons from SDL's current state and turns them into the game's
 * key table and bit masks. The list of open pads is the only state kept: open fills it, handle
 * updates it from device events, and close empties it. Nothing here pumps events, so the state
 * read is as fresh as the caller's last SDL event poll.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <cstring>

#include "platform/KitTypes.h"
#include "platform/sdl/ScanCodeTable.h"

namespace YMB {
namespace {

constexpr int kMaxPads = 4;
// Half deflection of a stick counts as a direction, as a digital pad would report it.
constexpr Sint16 kStickThreshold = 16384;

// Button order chosen so that the default bindings (JUMP 16, SHOT 32, weapon
// change 256/512, PAUSE 1024, START 2048) fall on A, B, the shoulders, Back and Start.
constexpr struct {
  SDL_GameControllerButton button;
  int bit;
} kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, KIT_PAD_1},
    {SDL_CONTROLLER_BUTTON_B, KIT_PAD_2},
    {SDL_CONTROLLER_BUTTON_X, KIT_PAD_3},
    {SDL_CONTROLLER_BUTTON_Y, KIT_PAD_4},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KIT_PAD_5},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KIT_PAD_6},
    {SDL_CONTROLLER_BUTTON_BACK, KIT_PAD_7},
    {SDL_CONTROLLER_BUTTON_START, KIT_PAD_8},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, KIT_PAD_9},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, KIT_PAD_10},
};

}  // namespace

void SdlInput::open() {
  // Closing first lets open be called again without leaking handles or listing a pad twice.
  close();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) addPad(i);
}

void SdlInput::close() {
  for (const Pad& pad : pads_) {
    if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
    if (pad.joystick != nullptr) SDL_JoystickClose(pad.joystick);
  }
  pads_.clear();
}

SDL_JoystickID SdlInput::InstanceOf(const Pad& pad) {
  // Relies on addPad storing only pads with one of the two handles open.
  SDL_Joystick* joystick = pad.controller != nullptr ? SDL_GameControllerGetJoystick(pad.controller) : pad.joystick;
  return SDL_JoystickInstanceID(joystick);
}

void SdlInput::addPad(int deviceIndex) {
  if (static_cast<int>(pads_.size()) >= kMaxPads) return;
  // A device index shifts as devices come and go; the instance ID stays with a pad while it is
  // connected, so pads are compared by that.
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (const Pad& pad : pads_)
    if (InstanceOf(pad) == instance) return;  // found at start-up and announced again
  Pad pad;
  if (SDL_IsGameController(deviceIndex))
    pad.controller = SDL_GameControllerOpen(deviceIndex);
  else
    pad.joystick = SDL_JoystickOpen(deviceIndex);
  // A device that failed to open is dropped here, so it takes up no pad number.
  if (pad.controller != nullptr || pad.joystick != nullptr) pads_.push_back(pad);
}

void SdlInput::handle(const SDL_Event& event) {
  // Every pad, known layout or not, arrives and leaves as a joystick.
  if (event.type == SDL_JOYDEVICEADDED) {
    // For an added device, which is a device index; for a removed one it is an instance ID, hence
    // the search below.
    addPad(event.jdevice.which);
  } else if (event.type == SDL_JOYDEVICEREMOVED) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
      if (InstanceOf(*it) != event.jdevice.which) continue;
      if (it->controller != nullptr) SDL_GameControllerClose(it->controller);
      if (it->joystick != nullptr) SDL_JoystickClose(it->joystick);
      // Later pads move down one number: when pad 1 of three leaves, the old pad 2 answers as pad
      // 1. The erase invalidates the iterator, so the loop must stop here.
      pads_.erase(it);
      break;
    }
  }
}

// The caller provides all 256 bytes. They are cleared first, so keys that are up, or a missing SDL
// state, read as 0.
void SdlInput::keyboardState(std::uint8_t* keys256) const {
  std::memset(keys256, 0, 256);
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (state == nullptr) return;
  for (int i = 0; i < count; ++i)
    if (state[i] != 0) {
      const int code = ScanCodeFromSdl(static_cast<SDL_Scancode>(i));
      // Code 0 stands for a key without a game code; storing it would make anyPressed report a key
      // the game cannot name.
      if (code != 0) keys256[code] = 1;
    }
}

int SdlInput::ControllerBits(SDL_GameController* controller) {
  auto down = [controller](SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) != 0;
  };
  const Sint16 x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
  const Sint16 y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
  int bits = 0;
  // SDL's stick y grows downwards, so positive is down. The comparison is strict: 16384 is still
  // neutral and 16385 counts. D-pad and stick are combined, so opposite directions can both be
  // set.
  if (down(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > kStickThreshold) bits |= KIT_PAD_DOWN;
  if (down(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -kStickThreshold) bits |= KIT_PAD_LEFT;
  if (down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > kStickThreshold) bits |= KIT_PAD_RIGHT;
  if (down(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -kStickThreshold) bits |= KIT_PAD_UP;
  for (const auto& entry : kButtons)
    if (down(entry.button)) bits |= entry.bit;
  // Triggers are axes in SDL, not buttons, so they become bits past the same half-way threshold.
  if (SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kStickThreshold) bits |= KIT_PAD_11;
  if (SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kStickThreshold) bits |= KIT_PAD_12;
  return bits;
}

int SdlInput::JoystickBits(SDL_Joystick* joystick) {
  // An unknown pad: first stick or hat for the directions, buttons in their own order.
  int bits = 0;
  // The axis and hat counts are checked first, so a pad without them reads as centred.
  const Sint16 x = SDL_JoystickNumAxes(joystick) > 0 ? SDL_JoystickGetAxis(joystick, 0) : 0;
  const Sint16 y = SDL_JoystickNumAxes(joystick) > 1 ? SDL_JoystickGetAxis(joystick, 1) : 0;
  const Uint8 hat = SDL_JoystickNumHats(joystick) > 0 ? SDL_JoystickGetHat(joystick, 0) : SDL_HAT_CENTERED;
  if ((hat & SDL_HAT_DOWN) != 0 || y > kStickThreshold) bits |= KIT_PAD_DOWN;
  if ((hat & SDL_HAT_LEFT) != 0 || x < -kStickThreshold) bits |= KIT_PAD_LEFT;
  if ((hat & SDL_HAT_RIGHT) != 0 || x > kStickThreshold) bits |= KIT_PAD_RIGHT;
  if ((hat & SDL_HAT_UP) != 0 || y < -kStickThreshold) bits |= KIT_PAD_UP;
  // KIT_PAD_1 to KIT_PAD_12 leave room for twelve buttons; further ones are ignored. The shift
  // gives button i the bit i places above KIT_PAD_1: with KIT_PAD_1 at 16, button 4 gives 16 << 4
  // = 256.
  const int buttons = std::min(SDL_JoystickNumButtons(joystick), 12);
  for (int i = 0; i < buttons; ++i)
    if (SDL_JoystickGetButton(joystick, i) != 0) bits |= KIT_PAD_1 << i;
  return bits;
}

int SdlInput::PadBits(const Pad& pad) {
  return pad.controller != nullptr ? ControllerBits(pad.controller) : JoystickBits(pad.joystick);
}

int SdlInput::padState(int pad) const {
  // Pad numbers start at 1, so pad 1 is pads_[0]; numbers outside the list read as nothing
  // pressed.
  if (pad < 1 || pad > static_cast<int>(pads_.size())) return 0;
  return PadBits(pads_[static_cast<std::size_t>(pad - 1)]);
}

// The mask's bits combine: 5 checks keyboard and mouse but no pads. Stick and hat directions count
// as pressed, since PadBits includes them.
bool SdlInput::anyPressed(int devices) const {
  if ((devices & 1) != 0) {
    std::uint8_t keys[256];
    keyboardState(keys);
    for (std::uint8_t key : keys)
      if (key != 0) return true;
  }
  if ((devices & 2) != 0)
    for (const Pad& pad : pads_)
      if (PadBits(pad) != 0) return true;
  if ((devices & 4) != 0 && SDL_GetMouseState(nullptr, nullptr) != 0) return true;
  return false;
}

}  // namespace YMB
