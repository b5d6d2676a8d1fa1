// The title menu's animation: the entries' fade-in, pulses and slides, the
// logo's fade, the petals, the second character's drifting backdrop and the
// help line's fade. It runs once a frame after the update's input and world
// step, whether the frame is drawn or not; the drawing only reads it.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/state/GameState.h"
#include "scene/TitleScene.h"

namespace YMB {
namespace {

constexpr int kFadeInFrom = 30;
constexpr float kFadeInStep = 0.025f;
constexpr float kRestLevel = 0.5f;
constexpr float kDecayStep = 0.04f;
constexpr float kPulseStep = 0.005f;
constexpr float kSlideStep = 0.1f;
constexpr float kHeadingLevel = 0.7f;
constexpr int kSlideFrames = 20;
constexpr float kLogoFadeStep = 0.02f;
constexpr float kHelpFadeStep = 0.05f;
constexpr int kBackdropDrift = 5;
constexpr int kPetalReseedAbove = -64;
constexpr int kPetalReseedAt = 480;

float Toward(float level, float target, float step) {
  if (level < target) return std::min(target, level + step);
  return std::max(target, level - step);
}

// A highlighted entry pulses between 0.9 and 1, the others sink to rest.
void StepLevel(float& level, bool highlighted, int pulseCounter) {
  if (highlighted) {
    const bool rising = pulseCounter % 40 > 19;
    level = rising ? std::min(1.0f, level + kPulseStep) : std::max(0.9f, level - kPulseStep);
  } else {
    level = std::max(kRestLevel, level - kDecayStep);
  }
}

}  // namespace

void TitleScene::Impl::stepAnimation() {
  stepEntries();
  logoAlpha = std::min(1.0f, logoAlpha + kLogoFadeStep);
  if (State().player.kind == PlayerKind::First) stepPetals();
  if (State().player.kind == PlayerKind::Second) State().stage.drawValues.scrollX += kBackdropDrift;
  stepHelp();
  ++entryCounter;
}

bool TitleScene::Impl::mainEntriesShown() const {
  // The main entries while they rest, arrive or leave for a sub-menu.
  return (page == kMainPage && slideState >= -1 && slideState <= 1) || slideState == 2;
}

void TitleScene::Impl::stepEntries() {
  if (entryCounter >= kFadeInFrom && entryCounter < kEntryFrames) {
    entriesShown = EntriesShown::FadingIn;
    for (float& level : itemLevels) level = std::min(kRestLevel, level + kFadeInStep);
    return;
  }
  if (entryCounter < kEntryFrames) {
    entriesShown = EntriesShown::Hidden;
    return;
  }
  entriesShown = EntriesShown::Menu;
  stepSlide();
  slideProgress = std::min(1.0f, static_cast<float>(slideCounter) / kSlideFrames);
  if (mainEntriesShown()) stepMainEntries();
  else stepSubMenu();
  ++pulseCounter;
  ++slideCounter;
}

void TitleScene::Impl::stepSlide() {
  if (slideState == 2 || slideState == -2) {
    slidePosition -= kSlideStep;
    if (slidePosition < 0.0f) {
      slidePosition = 0.0f;
      itemLevels.fill(kRestLevel);
      originEntry = 0;
      slideState = slideState == 2 ? -1 : 1;
    }
  } else {
    slidePosition += kSlideStep;
    if (slidePosition > 1.0f) {
      slidePosition = 1.0f;
      slideState = 0;
    }
  }
}

void TitleScene::Impl::stepMainEntries() {
  const int highlighted = slideState != 0 ? originEntry : cursor;
  const int heading = closedSubMenuHeading();
  for (int entry = 0; entry < kEntryCount; ++entry) {
    float& level = itemLevels[static_cast<std::size_t>(entry)];
    StepLevel(level, entry == highlighted && page == kMainPage, pulseCounter);
    // A sub-menu that closed puts its heading back on its row.
    if (entry == heading && slideState != 0) subEntryLevel = Toward(subEntryLevel, level, kDecayStep);
  }
}

void TitleScene::Impl::stepSubMenu() {
  const int heading = subMenuHeading();
  if (heading == 0) {
    if (slideState != 0) subEntryLevel = std::max(kHeadingLevel, subEntryLevel - kDecayStep);
  } else if (heading == 1) {
    subEntryLevel = std::max(kHeadingLevel, subEntryLevel - kFadeInStep);
  }
  const int highlighted = slideState != 0 ? originEntry : cursor;
  for (int entry = 0; entry < 2; ++entry)
    StepLevel(itemLevels[static_cast<std::size_t>(entry)], entry == highlighted, pulseCounter);
}

int TitleScene::Impl::closedSubMenuHeading() const {
  return previousPage != kMainPage && page == kMainPage ? previousPage - 1 : -1;
}

int TitleScene::Impl::subMenuHeading() const { return page == kMainPage ? previousPage - 1 : page - 1; }

void TitleScene::Impl::stepPetals() {
  constexpr double kTurn = 2 * std::numbers::pi;
  for (int index = 0; index < kPetalCount; ++index) {
    Petal& petal = petals[static_cast<std::size_t>(index)];
    petal.angle += static_cast<float>(petal.spin * 0.001 * std::numbers::pi * 0.5);
    if (petal.angle > kTurn) petal.angle -= static_cast<float>(kTurn);
    if (petal.angle < 0) petal.angle += static_cast<float>(kTurn);
    petal.y -= petal.rise;
    if (petal.y < kPetalReseedAbove) {
      seedPetal(petal, index / (kPetalCount / kPetalPictures), kPetalReseedAt);
    }
  }
}

void TitleScene::Impl::stepHelp() {
  // The line shows once the logo is whole and its own fade has begun.
  helpLineOpacity = logoAlpha >= 1.0f && helpAlpha > 0.0f ? helpAlpha : 0.0f;
  helpAlpha = std::min(1.0f, helpAlpha + kHelpFadeStep);
}

}  // namespace YMB
