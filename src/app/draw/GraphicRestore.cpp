/*
 * Rebuilds the images and fonts from what the state remembers, and picks the variant of the
 * player's sheet. Registered pictures come back from their stored paths, the work screens and
 * fonts from their creation functions, and the sheet's content last, once its buffer exists again.
 */
#include "app/draw/GraphicRestore.h"

#include <algorithm>

#include "app/FrameTiming.h"
#include "app/draw/Graphic.h"
#include "app/draw/WorkScreens.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Draw {

namespace {

constexpr int kFinalBossKind = 12600;

// This kit keeps its images across a change of screen mode, so the old ones are
// released before their replacements are made; a kit that has already dropped
// them answers the delete with -1 and nothing else happens.
void ReleaseImage(int& graph) {
  if (graph != -1) KitDeleteImage(graph);
}

void ReleaseFont(int& font) {
  if (font != -1) KitDeleteFont(font);
}

void ReloadSlot(const GraphicRegistry& registry, int index) {
  // The new handle goes through the stored address into the variable itself, so code that reads
  // the variable needs no notice. A failed load keeps the slot and its path.
  if (int* variable = registry.variableAt(index)) {
    ReleaseImage(*variable);
    *variable = KitLoadImage(registry.pathAt(index), 0);
  }
}

void ReleaseWorkScreensAndFonts() {
  ReleaseImage(State().graphics.capturedScreen);
  ReleaseImage(State().graphics.secondWorkScreen);
  ReleaseImage(State().graphics.talkTextCanvas);
  ReleaseFont(State().graphics.fontEdged18);
  ReleaseFont(State().graphics.font18);
  ReleaseFont(State().graphics.font14);
  ReleaseFont(State().graphics.fontEdged14);
  // This flag is tested here and again when the screen is remade; it must not change in between,
  // or the screen would be lost or made needlessly.
  if (State().graphics.extraWorkScreenInUse) ReleaseImage(State().graphics.extraWorkScreen);
  ReleaseImage(State().graphics.playerSheetBuffer);
}

}  // namespace

void RecreateGraphics() {
  State().shell.frameSkipFlag = 0;
  // With the back buffer as target, none of the images released below is being drawn into.
  KitSetDrawTarget(KIT_BACK_BUFFER);
  for (int index = 0; index < GraphicRegistry::kSlotCount; ++index) {
    ReloadSlot(State().graphics.sceneRegistry, index);
    ReloadSlot(State().graphics.persistentRegistry, index);
  }
  ReleaseWorkScreensAndFonts();
  Graphic::CreateWorkScreens();
  Graphic::CreateFonts();
  if (State().graphics.extraWorkScreenInUse)
    State().graphics.extraWorkScreen = KitMakeScreenImage(Graphic::kScreenWidth, Graphic::kScreenHeight, 0);
  Graphic::CreatePlayerSheetBuffer();
  RefreshPlayerSheet();
}

int PlayerSheetVariant() {
  if (State().player.kind == PlayerKind::Second) {
    const Enemy::BossView& boss = State().enemy.currentBoss;
    if (!boss.present || boss.dead || boss.kind != kFinalBossKind || !boss.alive) return 0;
    // Variant 2 is skipped: forms 0 and 1 map to themselves, form 2 gives 3 and form 3 gives 4.
    return boss.form > 1 ? boss.form + 1 : boss.form;
  }
  if (State().player.currentWeapon < 0) return 0;
  // Weapons above 9 share the last variant, so weapon 11 gives 9.
  return std::min(State().player.currentWeapon, 9);
}

void RefreshPlayerSheet() { Player::LoadSpriteVariant(PlayerSheetVariant()); }

}  // namespace YMB::Draw
