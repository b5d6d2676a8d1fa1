/*
 * Gives the story's directors and figures one common set-up, step counter, talk wait and lookup of
 * pictures and sounds. A director spawns its figures with itself as parent, and a figure reaches
 * back through that link each time it needs the director. Pictures and sounds live in shared
 * variables found by path, so whoever loads a file fills the variable that the drawing or playing
 * side reads.
 */
#include "enemy/events/EventSupport.h"

#include <cstring>

#include "app/draw/Graphic.h"
#include "app/resources/CommonResources.h"
#include "app/sound/SoundEffect.h"
#include "app/state/GameState.h"
#include "enemy/EnemyFire.h"
#include "enemy/EnemyTask.h"
#include "platform/Kit.h"
#include "scene/talk/TalkDriver.h"

namespace YMB::Event {
namespace {

// Shots pass through every figure.
constexpr int kPassThroughDefence = 1;
constexpr const char* kCommonGraphicFolder = "data/common/graphic/";

}  // namespace

void SetUpFigure(EnemyTask& enemy, ICtx& ctx, const FigureValues& values) {
  Enemy::SetUp(enemy, ctx,
               {.image = values.image,
                .sizeX = values.sizeX,
                .sizeY = values.sizeY,
                .hitLeft = values.hitLeft,
                .hitRight = values.hitRight,
                .hitTop = values.hitTop,
                .hitBottom = values.hitBottom,
                .life = values.life,
                .wall = false,
                .fly = true,
                .attack = 0,
                .defenceType = kPassThroughDefence,
                .itemPercent = 0,
                .row = values.row,
                .column = values.column,
                .firstStep = values.firstStep});
}

void GoTo(EnemyTask& enemy, int step) {
  enemy.c_status = step;
  enemy.c_count = 0;
}

// Counts before it compares: with frames at 3 and a count of 0, the third call returns true. The
// caller must not advance c_count as well.
bool WaitFrames(EnemyTask& enemy, int frames) { return ++enemy.c_count >= frames; }

void AskTalk(int id) { Talk::RequestTalk(id); }

bool TalkOver() { return Talk::CurrentTalk() == -1; }

EnemyTask* Director(const EnemyTask& figure) {
  ITask* parent = ITask::getParent(figure);
  // The parent may be dead or no enemy at all; both tests must pass before the cast is valid.
  if (ITask::isNullOrDead(parent) || !parent->isEnemy()) return nullptr;
  return static_cast<EnemyTask*>(parent);
}

ITask* SpawnFigure(EnemyTask& director, ICtx& ctx, int kind, int dx, int dy, int priority) {
  return Enemy::FireEnemyFront(director, ctx, kind, dx, dy, priority, director.self());
}

const int* Picture(const char* path) {
  const std::size_t folder = std::strlen(kCommonGraphicFolder);
  // A path in the common folder is tried first, without that prefix, as a system picture; if none
  // is found it falls through to the stage's variables like other paths.
  if (std::strncmp(path, kCommonGraphicFolder, folder) == 0)
    if (const int* variable = Start::SystemPictureVariable(path + folder)) return variable;
  return &State().stage.fixedResources.variable(path);
}

PictureSize SizeOf(const int* picture) {
  PictureSize size;
  if (picture == nullptr || *picture == -1) return size;
  int width = 0;
  int height = 0;
  // A failed query leaves its outputs as they were: trust only a success.
  if (KitGetImageSize(*picture, &width, &height) != 0) return size;
  return {width, height};
}

void LoadPicture(const char* path) { Graphic::Load(path, &State().stage.fixedResources.variable(path)); }

int* SoundVariable(const char* path) { return &State().stage.fixedResources.variable(path); }

void PlaySound(const char* path) {
  // No blocking sound, the default volume.
  Sound::PlayEffect(-1, SoundVariable(path), -1.0f);
}

}  // namespace YMB::Event
