#pragma once
// The world's spawner: every create, fire and add operation the faces offer,
// the demo scenes' placements and the entry of the map's objects into the
// world. It builds the tasks; the world attaches and indexes them. Each
// concern is a class of its own; the spawner is all of them, so its callers
// reach every creation through one object.

#include "world/TaskSystem.h"
#include "world/create/EffectSpawner.h"
#include "world/create/EnemySpawner.h"
#include "world/create/MapSpawner.h"
#include "world/create/PlayerSpawner.h"
#include "world/create/ShotSpawner.h"
#include "world/layer/LayerSpawner.h"

namespace YMB {

class Spawner final : public EnemySpawner,
                      public ShotSpawner,
                      public EffectSpawner,
                      public MapSpawner,
                      public PlayerSpawner,
                      public LayerSpawner {
 public:
  explicit Spawner(TaskSystem::Impl& world)
      : EnemySpawner(world),
        ShotSpawner(world),
        EffectSpawner(world),
        MapSpawner(world),
        PlayerSpawner(world),
        LayerSpawner(world) {}
  Spawner(const Spawner&) = delete;
  Spawner& operator=(const Spawner&) = delete;
};

}  // namespace YMB
