#pragma once
// What the story's event enemies share: the directors that a scene (or a
// map) creates and the figures they spawn as their children. A figure never
// attacks and cannot be hurt; it follows its director by reading the
// director's fields each frame, and returns from its step when the director
// is gone.

#include "enemy/EnemySetUp.h"
#include "enemy/EnemyStatic.h"

namespace YMB {

class ICtx;

namespace Event {

// The priority of every director and figure.
inline constexpr int kPriority = 22;

// A figure's own set-up values; the rest are those every event figure
// shares (no walls, flying, no attack, shots pass through, no drop).
struct FigureValues {
  const int* image = nullptr;
  int sizeX = 0;
  int sizeY = 0;
  int hitLeft = 0;
  int hitRight = 0;
  int hitTop = 0;
  int hitBottom = 0;
  int life = 1;
  int row = 0;
  int column = 0;
  int firstStep = 1;
};
void SetUpFigure(EnemyTask& enemy, ICtx& ctx, const FigureValues& values);

// Moves to `step` with its frame count back at 0.
void GoTo(EnemyTask& enemy, int step);
// One frame of a waiting step: true once c_count has reached `frames`.
bool WaitFrames(EnemyTask& enemy, int frames);

// Asks for a talk (refused outside story mode); TalkOver is true while no
// talk runs or waits, so a refused talk's wait ends at once.
void AskTalk(int id);
bool TalkOver();

// The director of a figure, or null when it is gone.
EnemyTask* Director(const EnemyTask& figure);
// A child at the mirrored offset (dx, dy) from the director's facing edge.
ITask* SpawnFigure(EnemyTask& director, ICtx& ctx, int kind, int dx, int dy, int priority = kPriority);

// The graph and sound variables of a file. The hosting scene (or the stage
// preload) loads the file into the same variable; until then it holds -1 and
// nothing is drawn or heard.
const int* Picture(const char* path);
// The width and height of the picture in a variable; 0 x 0 for an empty or
// unreadable one.
struct PictureSize {
  int width = 0;
  int height = 0;
};
PictureSize SizeOf(const int* picture);

// A figure that loads its own picture: into the same variable.
void LoadPicture(const char* path);
int* SoundVariable(const char* path);
void PlaySound(const char* path);

}  // namespace Event
}  // namespace YMB
