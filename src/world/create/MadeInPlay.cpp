/*
 * Tells the stage's resources which scripted kind was made and by whom, wording the maker's name
 * from its task type and number.
 */
#include "world/create/MadeInPlay.h"

#include "world/ITask.h"
#include "world/TaskSystemImpl.h"
#include "world/map/StageMap.h"
#include "world/resources/StageResources.h"

namespace YMB::Spawn {

std::string TaskKindName(const ITask& task) {
  if (task.isPlayer()) return "the player";
  // The first test that holds picks the word, so an enemy numbered 205 gives "enemy 205".
  const char* word = task.isEnemy()        ? "enemy"
                     : task.isEnemyShot()  ? "shot"
                     : task.isPlayerShot() ? "weapon"
                     : task.isParticle()   ? "effect"
                     : task.isBg()         ? "bg"
                     : task.isItem()       ? "item"
                                           : "task";
  return std::string(word) + " " + std::to_string(task.c_num);
}

void NoteScriptTaskMade(TaskSystem::Impl& world, ScriptKind kind, int id, const TaskParent& parent) {
  StageResources* resources = world.stageMap().resources();
  if (resources == nullptr) return;
  const ITask* maker = parent.lock().get();
  // With no living parent the maker's name is empty, and the task is still reported.
  resources->noteTaskMadeInPlay(kind, id, maker != nullptr ? TaskKindName(*maker) : std::string());
}

}  // namespace YMB::Spawn
