#pragma once
// The implementation base of the scenes that own a stage world of their own
// (the title, the boss presentation, the weapon get and the story scenes).
// The world lives as long as the scene; the scene is the context the world's
// scene requests reach.

#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"
#include "world/TaskSystemImpl.h"

namespace YMB {

class WorldSceneImpl : public SceneBase::Impl {
 public:
  WorldSceneImpl();

  TaskSystem::Impl& world() { return world_.impl(); }

 protected:
  // The shared update of the story scenes: the quake, one update pass and
  // its post-update, then the world's request for the story successor.
  void updateWorldScene(int& result);
  // Kills every task of the world (each gets its dispose call).
  void leaveWorldScene();
  // One update pass, its post-update and the display step, without the quake
  // or the request.
  void stepWorld();
  // Both draw passes of the world's tasks.
  void drawWorldTasks();

  TaskSystem world_;
};

}  // namespace YMB
