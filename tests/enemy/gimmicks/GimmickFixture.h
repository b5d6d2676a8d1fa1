#pragma once
// A world with the real script host, in play, where built-in gimmicks are
// made by kind and run frame by frame; the player record stands at a known
// place with the default 96 x 96 frame.

#include <gtest/gtest.h>

#include <string>

#include "../../binding/BindingWorldFixture.h"
#include "app/state/GameState.h"
#include "enemy/EnemyStatic.h"
#include "world/StageData.h"

namespace YMB::Testing {

class GimmickFixture : public BindingWorldFixture {
 protected:
  void SetUp() override {
    BindingWorldFixture::SetUp();
    State().stage.gameMode = GameMode::Play;
    State().player.record.overlayFade = 0.0f;
    PlayerRecord& player = State().player.record;
    player.width = 96;
    player.height = 96;
    player.life = 28;
    writeScript("/enemy/Enemy_common", probeSource("return 0"));
  }

  EnemyStatic* gimmick(int kind, int x, int y, int way = 0) {
    return static_cast<EnemyStatic*>(
        world->createEnemy({.kind = kind, .at = {x, y}, .facing = FacingOf(way)}, Const::PRIORITY_NONE));
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }

  // The player's frame placed so its hit box (34..62 x 50..95) has its left
  // edge at `left` and its feet (the open bottom edge) at `feet`.
  static void placePlayer(int left, int feet) {
    PlayerRecord& player = State().player.record;
    player.x = left - player.hitLeft;
    player.y = feet - player.hitBottom;
  }

  int attribute(int column, int row) {
    return world->stageMap().attributeAt(world->stageData().header, column, row);
  }
};

}  // namespace YMB::Testing
