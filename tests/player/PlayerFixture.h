#pragma once
// A world with a map in memory and the player task of character 0, run frame
// by frame: the player's main routine, then the update pass.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/state/GameState.h"
#include "app/input/InputButtons.h"
#include "player/PlayerRoutines.h"
#include "player/PlayerTask.h"
#include "world/GameConstants.h"
#include "world/StageData.h"
#include "../world/WorldFixture.h"

namespace YMB::Testing {

class PlayerFixture : public WorldFixture {
 protected:
  static constexpr int kWidth = 60;
  static constexpr int kHeight = 15;
  // The row most tests lay their floor on, and where the feet then rest.
  static constexpr int kFloorRow = 10;
  static constexpr double kStandY = kFloorRow * 32 - 95;  // 225

  void SetUp() override {
    WorldFixture::SetUp();
    world.stageData().header.width = kWidth;
    world.stageData().header.height = kHeight;
    world.stageMap().memory().allocateMapMemory(kHeight, kWidth);
    world.stageMap().memory().clear();
    State().stage.drawValues.scrollX = 0.0;
    State().stage.drawValues.scrollY = 0;
  }

  PlayerRecord& record() { return State().player.record; }

  void setCell(int column, int row, int code) {
    world.stageMap().memory().layerData(0)[row * kWidth + column] = code;
  }
  void fillRow(int row, int from, int to, int code) {
    for (int column = from; column <= to; ++column) setCell(column, row, code);
  }

  // The player of `character` created on the ground at (x, y) in play mode.
  PlayerTask* makePlayer(int character, double x, double y) {
    State().player.kind = static_cast<PlayerKind>(character);
    State().player.tuning = PlayerKindTuning(character);
    record() = PlayerRecord{};
    record().width = 96;
    record().height = 96;
    record().x = x;
    record().y = y;
    record().life = 28;
    record().moveState = Player::MoveState::Ground;
    record().vy = 1.0;
    record().inJumpF = false;
    record().landSilentF = true;
    State().stage.gameMode = GameMode::Play;
    world.createPlayer(character);
    return dynamic_cast<PlayerTask*>(world.player());
  }

  static Player::Tuning PlayerKindTuning(int character) {
    Player::Tuning tuning;
    if (character == 1) {
      tuning.waterGravity = 0.18;
      tuning.slideSpeed = 7;
      tuning.slideFrames = 31;
      tuning.slideEdgeMargin = 3;
    } else if (character == 2) {
      tuning.waterGravity = 0.18;
    }
    return tuning;
  }

  // One world frame with the given buttons held (pushed on their first frame).
  void frame(std::initializer_list<int> held = {}) { frame(std::vector<int>(held)); }
  void frame(const std::vector<int>& held) {
    auto& buttons = State().input.buttons;
    for (int button = 0; button < Input::kButtonCount; ++button) {
      bool down = false;
      for (int wanted : held) down = down || wanted == button;
      int& state = buttons[static_cast<std::size_t>(button)];
      if (down) state = state == Input::KEY_FREE || state == Input::KEY_PULL ? Input::KEY_PUSH : Input::KEY_HOLD;
      else state = state == Input::KEY_PUSH || state == Input::KEY_HOLD ? Input::KEY_PULL : Input::KEY_FREE;
    }
    world.runWorldStep();
  }
};

}  // namespace YMB::Testing
