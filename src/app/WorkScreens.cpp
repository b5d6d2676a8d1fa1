/*
 * Holds the handles of the off-screen images and fonts, each -1 until its creating function has
 * run. The extra work screen is made on request and guarded by an in-use flag.
 */
#include "app/WorkScreens.h"

#include "app/GameState.h"
#include "platform/Kit.h"

namespace YMB::Graphic {

int capturedScreen = -1;
int secondWorkScreen = -1;
int extraWorkScreen = -1;
std::uint8_t extraWorkScreenInUse = 0;
int playerSheetBuffer = -1;

int fontEdged18 = -1;
int font18 = -1;
int font14 = -1;

namespace {

// "ＭＳ ゴシック" in Shift-JIS.
constexpr char kFontFace[] = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";
constexpr int kKitDefault = -1;
constexpr int kFontTypePlain = 2;
constexpr int kFontTypeEdged = 3;

int MakeFont(int size, int thickness, int fontType) {
  return KitCreateFont(kFontFace, size, thickness, fontType, kKitDefault, kKitDefault, 0);
}

}  // namespace

void CreateWorkScreens() {
  capturedScreen = KitMakeScreenImage(kScreenWidth, kScreenHeight, 0);
  secondWorkScreen = KitMakeScreenImage(kScreenWidth, kScreenHeight, 0);
}

void AcquireExtraWorkScreen() {
  // While the flag is set the call does nothing, so the image in use keeps its contents.
  if (extraWorkScreenInUse) return;
  // An image left from an earlier use is deleted before its handle is overwritten and lost.
  if (extraWorkScreen != -1) KitDeleteImage(extraWorkScreen);
  extraWorkScreen = KitMakeScreenImage(kScreenWidth, kScreenHeight, 0);
  extraWorkScreenInUse = 1;
}

void CreatePlayerSheetBuffer() {
  // Only the height depends on the player kind, which must therefore be set before this call.
  playerSheetBuffer = KitMakeScreenImage(288, State().player.kind == PlayerKind::Third ? 1440 : 672, 0);
}

void CreateFonts() {
  fontEdged18 = MakeFont(18, 6, kFontTypeEdged);
  font18 = MakeFont(18, 6, kFontTypePlain);
  font14 = MakeFont(14, 4, kFontTypePlain);
}

}  // namespace YMB::Graphic
