#pragma once
// The particle helpers enemies, shots and gimmicks fire: defeat bursts, hit
// sparks, dust, fans, floor sweeps and the edge's snow field.

#include "world/faces/WorldFaces.h"

namespace YMB {

class EffectFace : public virtual WorldFaces {
 public:
  explicit EffectFace(TaskSystem::Impl& world) : world_(world) {}

  int fireDefeatBurst(ITask& task, int a) override;
  void spawnAmbientEffects(int a) override;
  void fireHitSpark(ITask& task) override;
  void fireDust(ITask& task, bool atFoot, int parameter, int count, const TaskParent& parent) override;
  void fireEffectFan(const FanRequest& request) override;
  void fireKindDefeatEffect(ITask& task) override;
  void fireLandingDust(ITask& task) override;
  void spawnFloorDustSweep(int x, int width, Facing side, const TaskParent& parent) override;
  void spawnFloorSparkles(int parameter, const TaskParent& parent) override;
  void spawnFloorDustSweepWithWalls(int x, int width, Facing side, const TaskParent& parent) override;

 private:
  TaskSystem::Impl& world_;
};

}  // namespace YMB
