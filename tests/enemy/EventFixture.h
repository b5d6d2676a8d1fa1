#pragma once
// A world for the story's event enemies: the real script host (the built-in
// enemies carry the common script), a 20 x 15 map, the player standing at a
// known place, and helpers that create directors and figures as their scenes
// and maps do, count the tasks of a kind and set the talk state.

#include <gtest/gtest.h>

#include <memory>

#include "app/state/GameState.h"
#include "binding/BindingWorldFixture.h"
#include "enemy/EnemyStatic.h"
#include "scene/talk/TalkDriver.h"
#include "world/ICtx.h"

namespace YMB::Testing {

class EventFixture : public BindingWorldFixture {
 protected:
  void SetUp() override {
    BindingWorldFixture::SetUp();
    State().stage.gameMode = GameMode::Play;
    State().player.kind = PlayerKind::First;
    PlayerRecord& player = State().player.record;
    player.width = 96;
    player.height = 96;
    player.life = 28;
    player.moveState = Player::MoveState::Ground;
    writeScript("/enemy/Enemy_common", probeSource("return 0"));
  }

  // A director or a map event as its creator makes it: facing left, priority 22.
  EnemyStatic* createEvent(int kind, int x = 0, int y = 0, int cellId = -1) {
    return static_cast<EnemyStatic*>(
        world->createEnemy({.kind = kind, .at = {x, y}, .facing = Facing::Left, .cellId = cellId}, 22));
  }

  // The world's update pass and sweep alone: what a scene reads right after.
  void update() {
    world->updateTasks();
    world->container().sweep();
  }

  int countKind(int kind, bool playerShots = false) {
    int found = 0;
    world->forEachTask(
        [&](ITask& task) {
          if (task.c_num == kind && !task.isDead() && task.isPlayerShot() == playerShots) ++found;
        },
        nullptr);
    return found;
  }

  // A talk granted as story mode grants it; ending it clears the talk state.
  static void grantTalks() { State().shell.progressFlags.storyMode = 1; }
  static void endTalk() {
    State().talk.active = false;
    State().talk.id = -1;
  }
};

}  // namespace YMB::Testing
