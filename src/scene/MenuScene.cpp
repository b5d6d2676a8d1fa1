/*
 * Runs the weapon menu over the stage, using the player's current weapon itself as the cursor. An
 * update either refills life or moves the cursor, depending on whether the stage's stopWord is
 * set, and then notes a START push in closeRequest_. postDraw acts on that request: on a weapon it
 * fades out, releases the pictures and returns to the stage, while on the tank entry it may raise
 * stopWord, so that the following updates refill life until the tank is spent.
 */
#include "scene/MenuScene.h"

#include <algorithm>
#include <memory>

#include "app/FrameTiming.h"
#include "app/draw/Cursor.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/Graphic.h"
#include "app/draw/ScreenTransition.h"
#include "app/input/InputButtons.h"
#include "app/resources/CommonResources.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "scene/MenuCursor.h"

namespace YMB {
namespace {

constexpr int kFullLife = 28;
constexpr int kTransitionSpeed = 10;
constexpr int kRepeatDelay = 20;
constexpr int kRepeatInterval = 2;
constexpr PlayerKind kSingleRowCharacter = PlayerKind::Second;
constexpr int kSingleRowWeapon = 5;  // the one row of character 1 shows its energy
constexpr int kDigitWidth = 12;
constexpr int kDigitHeight = 13;
constexpr int kCursorBarMode = 2;

struct MenuPictures {
  const char* background;
  const char* gauges;
};

// First leaves the switch by break and shares the last return with any value that has no case, so
// both picture paths are set for every input.
MenuPictures PicturesOf(PlayerKind character) {
  switch (character) {
    case PlayerKind::First:
      break;
    case PlayerKind::Second:
      return {"data/common/graphic/system/menu_g.bmp", "data/common/graphic/system/menugauge_g.bmp"};
    case PlayerKind::Third:
      return {"data/graphic/system/menu.bmp", "data/graphic/system/menugauge.bmp"};
  }
  return {"data/common/graphic/system/menu.bmp", "data/common/graphic/system/menugauge.bmp"};
}

// A width x height cell of the picture at (left, top), drawn at (x, y).
void DrawCell(int graph, int left, int top, int width, int height, int x, int y, int transparent = 1) {
  // RectGraph takes the right and bottom edges of the source, so the size is added to the corner
  // here. The default draws with transparency; the full-screen background passes 0 instead.
  Draw::RectGraph(left, top, left + width, top + height, x, y, graph, transparent, 0, 0);
}

// Gauges are 4 pixels per point of life or energy.
int GaugeWidth(double amount) { return std::max(0, static_cast<int>(amount * 4)); }

Menu::OwnedWeapons OwnedFlags(const PlayerState& player) {
  Menu::OwnedWeapons owned{};
  for (int weapon = 0; weapon < Menu::kWeaponCount; ++weapon)
    owned[static_cast<unsigned>(weapon)] = player.weaponRecords[static_cast<unsigned>(weapon)].owned != 0;
  return owned;
}

void PlayCursorSound() { Sound::PlayEffect(-1, &State().sound.cursorSound, -1.0f); }

}  // namespace

MenuScene::MenuScene() : SceneBase(std::make_shared<Impl>()) {}

void MenuScene::Impl::load() {
  const MenuPictures pictures = PicturesOf(State().player.kind);
  background_.load(pictures.background);
  gauges_.load(pictures.gauges);
}

void MenuScene::Impl::update(int& result) {
  result = 0;
  GameState& state = State();
  // stopWord doubles as the refill flag: postDraw raises it and refillStep clears it. While it is
  // set the cursor does not move.
  if (state.stage.drawValues.stopWord != 0) {
    refillStep();
  } else {
    moveCursor();
  }
  // A search may stop below 0 or above 12, and the drawing code derives rows and columns from this
  // value, so it is brought back into 0..12 before anything else uses it.
  state.player.currentWeapon = std::clamp(state.player.currentWeapon, 0, Menu::kTankEntry);

  closeRequest_ = false;
  // The frameCounter test keeps the START push that opened the menu from closing it on its first
  // frame. stopWord is tested after the refill step, so START is ignored until the refill has
  // ended.
  if (State().input.buttons[Input::kStart] == Input::KEY_PUSH && frameCounter > 0 && state.stage.drawValues.stopWord == 0) {
    closeRequest_ = true;
    State().shell.frameSkipFlag = 0;
  }
}

// One point of life per frame; the frame after life is full spends the tank.
void MenuScene::Impl::refillStep() {
  GameState& state = State();
  // From life 25 three frames give 26, 27 and 28, and the fourth takes the tank and clears
  // stopWord, which gives control back to the cursor.
  if (state.player.record.life >= kFullLife) {
    --state.player.lifeTanks;
    state.stage.drawValues.stopWord = 0;
    return;
  }
  Sound::PlayEffect(-1, &State().sound.lifeSound, -1.0f);
  System::ShortWait();
  ++state.player.record.life;
}

void MenuScene::Impl::moveCursor() {
  const auto& buttons = State().input.buttons;
  // A push moves at once; a held button only when the repeat counter is 0.
  const auto acts = [&](int button) {
    return buttons[button] == Input::KEY_PUSH || (repeatCounter_ == 0 && buttons[button] != Input::KEY_FREE);
  };
  PlayerState& player = State().player;
  const Menu::OwnedWeapons owned = OwnedFlags(player);
  // A reference, so each move changes the weapon at once, and a second direction in the same frame
  // starts from where the first one ended.
  int& cursor = player.currentWeapon;
  if (acts(Input::kUp)) {
    cursor = Menu::MoveCursor(cursor, Menu::CursorMove::Up, owned, player.kind);
    PlayCursorSound();
  }
  if (acts(Input::kDown)) {
    cursor = Menu::MoveCursor(cursor, Menu::CursorMove::Down, owned, player.kind);
    PlayCursorSound();
  }
  if (acts(Input::kLeft) || acts(Input::kRight)) {
    // The tank entry and the single row have no other column, so the cursor stays, but the sound
    // plays all the same.
    if (cursor < Menu::kTankEntry && player.kind != kSingleRowCharacter)
      cursor = Menu::MoveCursor(cursor, Menu::CursorMove::OtherColumn, owned, player.kind);
    PlayCursorSound();
  }

  const bool pushed = buttons[Input::kLeft] == Input::KEY_PUSH || buttons[Input::kRight] == Input::KEY_PUSH ||
                      buttons[Input::kUp] == Input::KEY_PUSH || buttons[Input::kDown] == Input::KEY_PUSH;
  // The counter is set and lowered in the same frame: a push leaves 19, so a held button moves
  // again 20 frames later. From then on 0 becomes 2 and drops to 1, which gives one move every two
  // frames.
  if (pushed) {
    repeatCounter_ = kRepeatDelay;
  } else if (repeatCounter_ == 0) {
    repeatCounter_ = kRepeatInterval;
  }
  if (repeatCounter_ > 0) --repeatCounter_;
}

void MenuScene::Impl::draw() {
  const PlayerState& player = State().player;
  const int cursor = player.currentWeapon;
  const int gauges = gauges_.handle();
  DrawCell(background_.handle(), 0, 0, 640, 480, 0, 0, 0);
  DrawCell(gauges, 0, 194, GaugeWidth(player.record.life), 14, 331, 366);
  drawWeapons();

  if (player.kind == kSingleRowCharacter) {
    DrawCell(gauges, 0, 788, 231, 116, 80, 312);
  } else if (cursor < Menu::kTankEntry) {
    // Weapon 8 is column 1, row 2, so its picture is cut from (231, 440). The tank entry has no
    // picture and leaves this area to the background.
    DrawCell(gauges, 231 * (cursor / 6), 116 * (cursor % 6) + 208, 231, 116, 80, 312);
  }

  drawCounter(player.lives, 350);
  drawCounter(player.lifeTanks, 396);

  if (cursor < Menu::kTankEntry) {
    Draw::CursorBar(38, 36 * (cursor % 6) + 76, 250 * (cursor / 6) + 77, 234, kCursorBarMode);
  } else {
    Draw::CursorBar(38, 375, 460, 50, kCursorBarMode);
  }

  // Runs only on the first frame, after the whole menu has been drawn.
  if (frameCounter == 0) Draw::ScreenTransition(Draw::kFadeFromBlack, *this, kTransitionSpeed);
}

void MenuScene::Impl::drawWeapons() {
  const PlayerState& player = State().player;
  const int gauges = gauges_.handle();
  if (player.kind == kSingleRowCharacter) {
    DrawCell(gauges, 0, 150, 156, 30, 107, 80);
    // This row always shows the energy of weapon record 5, whatever the cursor is on.
    DrawCell(gauges, 0, 180, GaugeWidth(player.weaponRecords[kSingleRowWeapon].energy), 14, 147, 94);
    return;
  }
  for (int weapon = 0; weapon < Menu::kWeaponCount; ++weapon) {
    const auto& record = player.weaponRecords[static_cast<unsigned>(weapon)];
    // Weapons keep fixed places, so one that is not owned leaves a gap and the others do not move
    // up.
    if (record.owned == 0) continue;
    const int column = weapon / 6, row = weapon % 6;
    // Weapon 8 is cut from (156, 60) and drawn at (357, 152); its energy gauge starts at (397,
    // 166).
    DrawCell(gauges, 156 * column, 30 * row, 156, 30, 250 * column + 107, 36 * row + 80);
    DrawCell(gauges, 0, 180, GaugeWidth(record.energy), 14, 250 * column + 147, 36 * row + 94);
  }
}

// Two digits; the value is held to 0..99 so every digit has its cell.
void MenuScene::Impl::drawCounter(int value, int y) {
  const int shown = std::clamp(value, 0, 99);
  DrawCell(State().graphics.numberPicture, kDigitWidth * (shown / 10), 0, kDigitWidth, kDigitHeight, 518, y);
  DrawCell(State().graphics.numberPicture, kDigitWidth * (shown % 10), 0, kDigitWidth, kDigitHeight, 534, y);
}

void MenuScene::Impl::postDraw(int& result) {
  result = 0;
  if (!closeRequest_) return;
  GameState& state = State();
  if (state.player.currentWeapon < Menu::kTankEntry) {
    Sound::PlayEffect(-1, &State().sound.menuSound, -1.0f);
    // An interrupted fade leaves the menu in place, still drawing its pictures.
    if (Draw::ScreenTransition(Draw::kFadeToBlack, *this, kTransitionSpeed) == 1) return;
    // The pictures are released only once the fade has run through, because the menu goes on
    // drawing them if it is interrupted.
    Graphic::Release(background_.variable());
    Graphic::Release(gauges_.variable());
    finish(SceneId::None, true, false);
    state.stage.loadState = StageLoadState::BackFromMenu;
    return;
  }
  // A request is made only while stopWord is 0, so this sets it to 1. With full life or no tank
  // left START does nothing here, and no tank is wasted.
  if (state.player.record.life < kFullLife && state.player.lifeTanks > 0) ++state.stage.drawValues.stopWord;
}

}  // namespace YMB
