// The title menu's drawing: background and world, the logo and petals, the
// entries with their slides and pulses, the help line and the stage-jump
// page, as the frame's animation step left them; nothing here changes state.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/draw/DrawPrimitives.h"
#include "app/draw/GraphicsState.h"
#include "app/draw/ScreenTransition.h"
#include "app/FrameTiming.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "platform/ShiftJis.h"
#include "scene/TitleScene.h"

namespace YMB {
namespace {

constexpr int kEntryCentreX = 320;
constexpr int kEntryCentreY = 323;
constexpr int kEntryRow = 24;
constexpr int kEntryWidth = 128;
constexpr int kSubEntryOffsetY = 30;
constexpr int kPetalSize = 64;
constexpr int kHelpLineY = 468;
constexpr int kHelpBandTop = 464;
constexpr float kHelpBandOpacity = 0.7f;
constexpr KitColor kHelpBandColour = KitMakeColor(8, 8, 24);
constexpr KitColor kHelpTextColour = KitMakeColor(255, 255, 240);

// The help lines by page (0, or a sub-menu) and entry.
const char* const kMainHelp[TitleScene::Impl::kEntryCount] = {
    "オープニングステージを飛ばしてLIFE1でゲームを開始します。",
    "オープニングステージからLIFE1でゲームを開始します。",
    "パスワードを入力して続きから始めます。",
    "保存したリプレイを再生します。",
    "設定を変更します。難易度や残機は変更できないぞ！甘ったれんな！",
    "ここでセレクトボタンを押せばステージセレクトでーす。",
};
const char* const kSubHelp[2] = {"通常のLIFE1モードです。", "会話デモありのLIFE1モードです。"};

// The 128 x 24 cell of one entry, centred on its row, level as alpha and size.
void DrawEntry(int sheet, int index, float level, float alphaScale, int xOffset, int yOffset) {
  Draw::SetTextureFilter(Draw::kFilterBilinear);
  Draw::SetBlendAlpha(ALPHA_NORMAL, std::clamp(level * alphaScale, 0.0f, 1.0f));
  const int top = kEntryRow * index;
  const double width = 64 + std::floor(kEntryWidth * level);
  Draw::RotatedStretchRectGraph(kEntryCentreX + xOffset, kEntryCentreY + kEntryRow * index + yOffset, 0, top,
                                kEntryWidth, top + kEntryRow, 0.0, sheet, width, 0);
  Draw::ResetBlend();
  Draw::SetTextureFilter(Draw::kFilterNearest);
}

}  // namespace

// The help line's x: right-aligned, clear of the window's edge. Its width is
// what the font measures, or 10 pixels a character pair where nothing is
// measured; a font wider than that still ends inside the margin.
int TitleHelpX(const std::string& shiftJisText, int measuredWidth) {
  const int byLength = static_cast<int>(shiftJisText.size() / 2) * 10;
  return 640 - kTitleHelpMargin - std::max(byLength, measuredWidth);
}

void TitleScene::Impl::draw() {
  Draw::RectGraph(0, 0, 640, 480, 0, 0, background_.handle(), 1, 0, 0);
  drawWorldTasks();
  if (frameCounter == 0 && Draw::ScreenTransition(Draw::kFadeFromBlack, *this, 5) == 1) return;
  // The logo with its falling petals goes under the entries and the help
  // line: petals drifting over the words made them hard to read.
  drawLogo();
  drawEntries();
  drawHelp();
  if (page == kStageJumpPage) drawStageJumpPage();
}

void TitleScene::Impl::drawEntries() {
  switch (entriesShown) {
    case EntriesShown::Hidden:
      return;
    case EntriesShown::FadingIn:
      for (int entry = 0; entry < kEntryCount; ++entry)
        DrawEntry(entrySheets_[0].handle(), entry, itemLevels[static_cast<std::size_t>(entry)], 1.0f, 0, 0);
      return;
    case EntriesShown::Menu:
      break;
  }
  const int shift = static_cast<int>(std::floor((1.0f - slidePosition) * 100.0f));
  const int xOffset = slideState > 0 ? -shift : shift;
  if (mainEntriesShown()) drawMainEntries(xOffset, slidePosition);
  else drawSubMenu(xOffset, slidePosition);
}

void TitleScene::Impl::drawMainEntries(int xOffset, float alphaScale) {
  const int heading = closedSubMenuHeading();
  for (int entry = 0; entry < kEntryCount; ++entry) {
    if (entry == heading && slideState != 0) {
      const int yOffset = static_cast<int>(std::floor((1 - previousPage) * (1.0f - slideProgress) * kEntryRow));
      DrawEntry(entrySheets_[0].handle(), entry, subEntryLevel, 1.0f, 0, yOffset);
      continue;
    }
    DrawEntry(entrySheets_[0].handle(), entry, itemLevels[static_cast<std::size_t>(entry)], alphaScale, xOffset, 0);
  }
}

void TitleScene::Impl::drawSubMenu(int xOffset, float alphaScale) {
  // The entry that heads the sub-menu stays drawn (the second moves up a row).
  const int heading = subMenuHeading();
  if (heading == 0) {
    DrawEntry(entrySheets_[0].handle(), 0, subEntryLevel, 1.0f, 0, 0);
  } else if (heading == 1) {
    const int yOffset = slideState == 0 ? -kEntryRow : -static_cast<int>(std::floor(slideProgress * kEntryRow));
    DrawEntry(entrySheets_[0].handle(), 1, subEntryLevel, 1.0f, 0, yOffset);
  }
  for (int entry = 0; entry < 2; ++entry)
    DrawEntry(entrySheets_[1].handle(), entry, itemLevels[static_cast<std::size_t>(entry)], alphaScale, xOffset,
              kSubEntryOffsetY);
}

void TitleScene::Impl::drawLogo() {
  const auto logoLayer = [&](const OwnedPicture& picture) {
    Draw::SetBlendAlpha(ALPHA_NORMAL, logoAlpha);
    Draw::RectGraph(0, 0, 540, 240, 50, 0, picture.handle(), 1, 0, 0);
    Draw::ResetBlend();
  };
  switch (State().player.kind) {
    case PlayerKind::First:
      logoLayer(logoUnder_);
      drawPetals();
      logoLayer(logoAdd_);
      logoLayer(logo_);
      break;
    case PlayerKind::Second:
      break;
    case PlayerKind::Third:
      logoLayer(logoUnder_);
      logoLayer(logo_);
      break;
  }
}

void TitleScene::Impl::drawPetals() {
  Draw::SetTextureFilter(Draw::kFilterBilinear);
  Draw::SetBlend(127, ALPHA_ADD);
  for (int index = 0; index < kPetalCount; ++index) {
    const Petal& petal = petals[static_cast<std::size_t>(index)];
    const int picture = index / (kPetalCount / kPetalPictures);
    Draw::RotatedRectGraph(petal.x + 32, petal.y + 32, 0, 0, kPetalSize, kPetalSize, petal.angle,
                           petalPictures_[static_cast<std::size_t>(picture)].handle(), 0);
  }
  Draw::ResetBlend();
  Draw::SetTextureFilter(Draw::kFilterNearest);
}

void TitleScene::Impl::drawHelp() {
  if (helpLineOpacity <= 0.0f) return;
  const char* text = nullptr;
  if (page == kMainPage) text = kMainHelp[cursor];
  else if (page == kFirstSubMenu || page == kSecondSubMenu) text = kSubHelp[cursor];
  if (text == nullptr || !System::IsFrameDrawn()) return;
  const std::string shiftJis = ShiftJisFromUtf8(text);
  KitSetDefaultFont(nullptr, 10, 2, 2);
  // Light letters on a dark band along the bottom read over any backdrop
  // and any petal beneath them.
  Draw::SetBlendAlpha(ALPHA_NORMAL, helpLineOpacity * kHelpBandOpacity);
  KitDrawBox(0, kHelpBandTop, 640, 480, kHelpBandColour, 1);
  Draw::SetBlendAlpha(ALPHA_NORMAL, helpLineOpacity);
  KitDrawText(TitleHelpX(shiftJis, KitGetTextWidth(shiftJis.c_str(), -1)), kHelpLineY, shiftJis.c_str(), kHelpTextColour);
  Draw::ResetBlend();
}

void TitleScene::Impl::drawStageJumpPage() {
  Draw::SetBlendAlpha(ALPHA_NORMAL, 127 / 255.0f);
  Draw::StretchGraph(0, 0, 640, 480, fade_.handle(), 0, 0, 0);
  Draw::ResetBlend();
  if (!System::IsFrameDrawn()) return;
  const KitColor white = KitMakeColor(255, 255, 255);
  const int font = State().graphics.fontEdged18;
  KitDrawFormattedTextWithFont(100, 180, white, font, "STAGE SELECT");
  KitDrawFormattedTextWithFont(100, 200, white, font,
                               storyToggle != 0 ? "\x81\xa9\x81\xa8/STORY MODE  \x81\xaa\x81\xab/STAGE %d"
                                                : "\x81\xa9\x81\xa8/ARCADE MODE \x81\xaa\x81\xab/STAGE %d",
                               jumpStage);
}

}  // namespace YMB
