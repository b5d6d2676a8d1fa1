#pragma once
// A scripted task made while the stage runs takes the pictures and sounds
// its script's header declared, loaded with the stage. The stage's resources
// hear of every such task, so a kind whose header no stage load read (its
// pictures never loaded, the task drawn as nothing) is named in the log.

#include "binding/ScriptKind.h"
#include "world/CreationRequests.h"
#include "world/TaskSystem.h"

namespace YMB {

class ITask;

namespace Spawn {

// The task's kind as a header's "@ref" line or a log line names it ("shot
// 31071", "the player"), for telling who made a task.
std::string TaskKindName(const ITask& task);

void NoteScriptTaskMade(TaskSystem::Impl& world, ScriptKind kind, int id, const TaskParent& parent);

}  // namespace Spawn

}  // namespace YMB
