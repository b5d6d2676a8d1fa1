/*
 * Creates the off-screen images and fonts and stores their handles in the shared graphics state,
 * where the drawing code finds them. Only the extra work screen has an in-use flag and deletes the
 * picture it replaces; the other functions just overwrite their handles.
 */
#include "app/draw/WorkScreens.h"

#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Graphic {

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
  State().graphics.capturedScreen = KitMakeScreenImage(kScreenWidth, kScreenHeight, 0);
  State().graphics.secondWorkScreen = KitMakeScreenImage(kScreenWidth, kScreenHeight, 0);
  State().graphics.talkTextCanvas = KitMakeScreenImage(kScreenWidth, kScreenHeight, 0);
}

void AcquireExtraWorkScreen() {
  // While the screen is in use a further call keeps both handle and contents, so a picture already
  // captured there survives.
  if (State().graphics.extraWorkScreenInUse) return;
  // A handle of -1 means that no picture exists yet, so there is nothing to delete.
  if (State().graphics.extraWorkScreen != -1) KitDeleteImage(State().graphics.extraWorkScreen);
  State().graphics.extraWorkScreen = KitMakeScreenImage(kScreenWidth, kScreenHeight, 0);
  // Nothing here clears the flag again; until it is cleared elsewhere, later calls do nothing.
  State().graphics.extraWorkScreenInUse = 1;
}

void CreatePlayerSheetBuffer() {
  State().graphics.playerSheetBuffer = KitMakeScreenImage(288, State().player.kind == PlayerKind::Third ? 1440 : 672, 0);
}

void CreateFonts() {
  State().graphics.fontEdged18 = MakeFont(18, 6, kFontTypeEdged);
  State().graphics.font18 = MakeFont(18, 6, kFontTypePlain);
  State().graphics.font14 = MakeFont(14, 4, kFontTypePlain);
  State().graphics.fontEdged14 = MakeFont(14, 4, kFontTypeEdged);
}

}  // namespace YMB::Graphic
