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
  close();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) addController(i);
}

void SdlInput::close() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
}

void SdlInput::addController(int deviceIndex) {
  if (static_cast<int>(pads_.size()) >= kMaxPads || !SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (pad == nullptr) return;
  if (std::find(pads_.begin(), pads_.end(), pad) != pads_.end()) {
    SDL_GameControllerClose(pad);  // already open: the open above only counted a reference
    return;
  }
  pads_.push_back(pad);
}

void SdlInput::handle(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    addController(event.cdevice.which);
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
      if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == event.cdevice.which) {
        SDL_GameControllerClose(*it);
        pads_.erase(it);
        break;
      }
    }
  }
}

void SdlInput::keyboardState(std::uint8_t* keys256) const {
  std::memset(keys256, 0, 256);
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (state == nullptr) return;
  for (int i = 0; i < count; ++i)
    if (state[i] != 0) {
      const int code = ScanCodeFromSdl(static_cast<SDL_Scancode>(i));
      if (code != 0) keys256[code] = 1;
    }
}

int SdlInput::PadBits(SDL_GameController* controller) {
  if (controller == nullptr) return 0;
  auto down = [controller](SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) != 0;
  };
  const Sint16 x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
  const Sint16 y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
  int bits = 0;
  if (down(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > kStickThreshold) bits |= KIT_PAD_DOWN;
  if (down(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -kStickThreshold) bits |= KIT_PAD_LEFT;
  if (down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > kStickThreshold) bits |= KIT_PAD_RIGHT;
  if (down(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -kStickThreshold) bits |= KIT_PAD_UP;
  for (const auto& entry : kButtons)
    if (down(entry.button)) bits |= entry.bit;
  if (SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kStickThreshold) bits |= KIT_PAD_11;
  if (SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kStickThreshold) bits |= KIT_PAD_12;
  return bits;
}

int SdlInput::padState(int pad) const {
  if (pad < 1 || pad > static_cast<int>(pads_.size())) return 0;
  return PadBits(pads_[static_cast<std::size_t>(pad - 1)]);
}

bool SdlInput::anyPressed(int devices) const {
  if ((devices & 1) != 0) {
    std::uint8_t keys[256];
    keyboardState(keys);
    for (std::uint8_t key : keys)
      if (key != 0) return true;
  }
  if ((devices & 2) != 0)
    for (std::size_t i = 0; i < pads_.size(); ++i)
      if (PadBits(pads_[i]) != 0) return true;
  if ((devices & 4) != 0 && SDL_GetMouseState(nullptr, nullptr) != 0) return true;
  return false;
}

}  // namespace YMB
