/*
 * Rebuilds the graphics by loading both registries' images again from their recorded paths, then
 * making the work screens, fonts and player sheet. The sheet buffer is created before
 * RefreshPlayerSheet asks for the variant that fits the current player and boss.
 */
#include "app/GraphicRestore.h"

#include <algorithm>

#include "app/FrameTiming.h"
#include "app/GameStateStandIns.h"
#include "app/Graphic.h"
#include "app/WorkScreens.h"
#include "platform/Kit.h"

namespace YMB::Draw {

namespace {

constexpr int kFinalBossKind = 12600;

void ReloadSlot(const GraphicRegistry& registry, int index) {
  // A slot without a variable is skipped; otherwise the new handle replaces the old one in place.
  if (int* variable = registry.variableAt(index)) *variable = KitLoadImage(registry.pathAt(index), 0);
}

}  // namespace

void RecreateGraphics() {
  System::frameSkipFlag = 0;
  KitSetDrawTarget(KIT_BACK_BUFFER);
  for (int index = 0; index < GraphicRegistry::kSlotCount; ++index) {
    ReloadSlot(Graphic::sceneRegistry, index);
    ReloadSlot(Graphic::persistentRegistry, index);
  }
  Graphic::CreateWorkScreens();
  Graphic::CreateFonts();
  if (Graphic::extraWorkScreenInUse)
    Graphic::extraWorkScreen = KitMakeScreenImage(Graphic::kScreenWidth, Graphic::kScreenHeight, 0);
  Graphic::CreatePlayerSheetBuffer();
  RefreshPlayerSheet();
}

int PlayerSheetVariant() {
  if (Player::kind == 1) {
    const Enemy::BossView& boss = Enemy::currentBoss;
    if (!boss.present || boss.dead || boss.kind != kFinalBossKind || !boss.alive) return 0;
    // Variant 2 is passed over: forms 0, 1, 2, 3 give 0, 1, 3, 4.
    return boss.form > 1 ? boss.form + 1 : boss.form;
  }
  if (Player::currentWeapon < 0) return 0;
  // Weapons 10 and 11 share variant 9.
  return std::min(Player::currentWeapon, 9);
}

void RefreshPlayerSheet() { Player::LoadSpriteVariant(PlayerSheetVariant()); }

}  // namespace YMB::Draw
