#pragma once
// The game kit: window, drawing, text, 3D, sound, input, timer, log and random
// numbers, as the game calls them (KitDrawImagePart, KitRandom, ...).
//
// IKit is the one interface behind every operation. The game installs one
// implementation at start-up (SdlKit for the real game, RecordingKit in tests)
// and calls the free Kit... functions, which forward to it. No SDL, GL or AL
// header is seen outside src/platform.

#include <cstdarg>
#include <cstdint>
#include <utility>

#include "platform/KitOperations.h"
#include "platform/KitTypes.h"

namespace YMB {

class IKit {
 public:
  virtual ~IKit() = default;

#define YMB_KIT_DECLARE_VIRTUAL(Result, Name, Params, Args) virtual Result Name Params = 0;
  YMB_KIT_OPERATIONS(YMB_KIT_DECLARE_VIRTUAL)
#undef YMB_KIT_DECLARE_VIRTUAL

  // Width and height of a graph; -1 for an unknown handle.
  virtual int GetImageSize(int graph, int* width, int* height) = 0;
  // 256 bytes indexed by scan code (see platform/ScanCodes.h), 1 = down.
  virtual int GetKeyboardState(std::uint8_t* keys256) = 0;
  virtual int GetLocalDateTime(KitDateTime* out) = 0;
  // Runs after the user toggles window and full screen (enable 0 forbids the toggle).
  virtual int SetModeToggleCallback(int enable, KitCallback callback) = 0;
  // Runs after the kit has re-created its graphics and lost every image.
  virtual int SetRestoreCallback(KitCallback callback) = 0;
};

// The kit the free functions call. Installing nullptr restores "no kit"; calling
// a Kit... function with no kit installed is a programming error and aborts.
void InstallKit(IKit* kit);
IKit& CurrentKit();
bool HasKit();

// Installs a kit for the lifetime of a scope (tests, tools).
class ScopedKit {
 public:
  explicit ScopedKit(IKit& kit) : previous_(HasKit() ? &CurrentKit() : nullptr) { InstallKit(&kit); }
  ~ScopedKit() { InstallKit(previous_); }
  ScopedKit(const ScopedKit&) = delete;
  ScopedKit& operator=(const ScopedKit&) = delete;

 private:
  IKit* previous_;
};

#define YMB_KIT_DECLARE_FREE(Result, Name, Params, Args) \
  inline Result Kit##Name Params { return CurrentKit().Name Args; }
YMB_KIT_OPERATIONS(YMB_KIT_DECLARE_FREE)
#undef YMB_KIT_DECLARE_FREE

inline int KitGetImageSize(int graph, int* width, int* height) {
  return CurrentKit().GetImageSize(graph, width, height);
}
inline int KitGetKeyboardState(std::uint8_t* keys256) { return CurrentKit().GetKeyboardState(keys256); }
inline int KitGetLocalDateTime(KitDateTime* out) { return CurrentKit().GetLocalDateTime(out); }
inline int KitSetModeToggleCallback(int enable, KitCallback callback) {
  return CurrentKit().SetModeToggleCallback(enable, std::move(callback));
}
inline int KitSetRestoreCallback(KitCallback callback) {
  return CurrentKit().SetRestoreCallback(std::move(callback));
}
inline KitColor KitGetColor(int red, int green, int blue) { return KitMakeColor(red, green, blue); }

// Text formatted by the program's own format strings; outside text must go
// through KitDrawText as data, never as a format.
int KitDrawFormattedText(int x, int y, KitColor color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int KitDrawFormattedTextWithFont(int x, int y, KitColor color, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

// The viewport matrix that maps the 3D view volume onto a screen rectangle of the
// given size centred at (centerX, centerY). Pure arithmetic, the same for every kit.
KitMatrix KitMakeViewportMatrix(float centerX, float centerY, float width, float height);

}  // namespace YMB
