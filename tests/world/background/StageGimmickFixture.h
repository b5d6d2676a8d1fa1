#pragma once
// A fresh world with a small map whose command layers a test fills, a
// recording kit that answers every picture with a known size, and helpers
// that list what the world created.

#include <string>
#include <vector>

#include "effect/BgScript.h"
#include "effect/ParticleScript.h"
#include "enemy/EnemyStatic.h"
#include "effect/ParticleStatic.h"
#include "world/WorldFixture.h"
#include "support/TaskContainerProbe.h"

namespace YMB::Testing {

struct Made {
  int kind;
  int x;
  int y;
  int parameter;
  friend bool operator==(const Made&, const Made&) = default;
};

class StageGimmickFixture : public WorldFixture {
 protected:
  StageGimmickFixture() {
    makeMap(60, 48);
    for (int handle = 0; handle < 400; ++handle) kit.setImageSize(handle, 1280, 480);
  }

  void makeMap(int width, int height) {
    world.stageData().header.width = width;
    world.stageData().header.height = height;
    world.stageMap().memory().allocateMapMemory(height, width);
    world.stageMap().memory().clear();
  }
  void setCell(int layer, int column, int row, int value) {
    world.stageMap().memory().layerData(layer)[row * world.stageData().header.width + column] = value;
  }
  // The view's top-left cell.
  void view(int column, int row) {
    State().stage.drawValues.scrollX = -32.0 * column;
    State().stage.drawValues.scrollY = -32 * row;
  }

  // What the world created so far, by kind of task; a built-in enemy whose
  // kind has no code yet ends as it enters, and is listed all the same.
  std::vector<Made> made(bool (ITask::*test)() const) {
    std::vector<Made> found;
    TaskContainerProbe::forEachUnswept(world.container(), TaskIndexId::Update, [&](ITask& task) {
          if (!(task.*test)()) return;
          if (task.isDead() && dynamic_cast<EnemyStatic*>(&task) == nullptr) return;
          if (auto* enemy = dynamic_cast<EnemyStatic*>(&task)) {
            // Where the world placed it; its kind may centre itself after.
            found.push_back({enemy->c_num, enemy->home.x, enemy->home.y, enemy->fields.numArg});
          } else if (auto* bg = dynamic_cast<BgScript*>(&task)) {
            found.push_back({bg->c_num, bg->sprite.x, bg->sprite.y, -1});
          } else if (auto* builtIn = dynamic_cast<ParticleStatic*>(&task)) {
            found.push_back({builtIn->c_num, builtIn->origin().x, builtIn->origin().y, builtIn->c_param});
          } else if (auto* particle = dynamic_cast<ParticleScript*>(&task)) {
            found.push_back({particle->c_num, particle->sprite.x, particle->sprite.y, 0});
          }
        });
    return found;
  }
  std::vector<Made> enemies() { return made(&ITask::isEnemy); }
  std::vector<Made> particles() { return made(&ITask::isParticle); }
  std::vector<Made> backgroundObjects() { return made(&ITask::isBg); }

  StageGimmicks& gimmicks() { return world.stageData().gimmicks; }
  BackgroundLayerRecord& layers() { return world.backgroundLayers(); }
};

}  // namespace YMB::Testing
