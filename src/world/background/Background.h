#pragma once
// The three scrolling background layers (long, middle, short) and the room
// gimmicks their commands switch. The state lives in the world's background
// layer record (app/stagedraw/StageDrawFields.h, read by the drawing routines) and in
// the stage data record's gimmick fields; these operations write it when the
// view enters a room or a room transition starts.

#include <string>

#include "app/stagedraw/StageDrawFields.h"
#include "world/TaskSystem.h"


namespace YMB::Background {

enum class Layer : int { Long = 0, Middle = 1, Short = 2 };

// Room directions: 0 the room under the view; 1..4 the rooms to the left,
// right, above and below (the transitions of game modes 7, 8, 9, 10).
inline constexpr int kHere = 0;
inline constexpr int kLeft = 1;
inline constexpr int kRight = 2;
inline constexpr int kUp = 3;
inline constexpr int kDown = 4;

// Reads the commands under the view (direction 0) or in the neighbouring room
// and applies them; reload reads the pictures from files (stage start,
// restart, room reset) instead of swapping in the ones a transition loaded.
void SelectForRoom(TaskSystem::Impl& world, int direction, bool reload);
// Decodes and applies one command to one layer; the graphic number it names.
int ApplyCommand(TaskSystem::Impl& world, int value, int direction, Layer layer, bool reload);
// Reads the picture sizes and, unless stop is set, derives each layer's
// divisor and offsets from its command divisor and picture width.
void ComputeLayerRates(BackgroundLayerRecord& record, int stop);
void SyncLayerNumbers(BackgroundLayerRecord& record);
// The file of background picture number.
std::string GraphicFileName(int number);
// A player task exists and it is not the default character.
bool IsAltCharacter(TaskSystem::Impl& world);
// Gives back the layers' pictures and forgets their graph variables, before
// the record is reset or goes.
void ReleaseGraphics(BackgroundLayerRecord& record);

// Particle fields on the visible screen, moved toward the room being entered.
void SpawnSnowField(TaskSystem::Impl& world, int direction, int mode, int particleKind);
void SpawnParticleField109(TaskSystem::Impl& world, int direction);
void SpawnParticleField110(TaskSystem::Impl& world, int direction, int mode);

// The effect code of one command pass (the table of room gimmicks).
struct EffectPass {
  TaskSystem::Impl& world;
  int value;  // the command
  int direction;
  Layer layer;
  bool reload;
  int code;
  int graphic;
  bool here() const { return direction == kHere; }
};
// The code's own entry, or the room reset for a code without one on the
// long layer.
void ApplyEffectCode(const EffectPass& pass);

// The scroll events every task receives when a transition starts or ends.
void NotifyStartScroll(TaskSystem::Impl& world, int direction);
void NotifyEndScroll(TaskSystem::Impl& world);

}  // namespace YMB::Background
