#pragma once
// What the stage gimmicks share: their set-up rows, their pictures and
// sounds by file name, and the player's hit box as they test it.

#include "app/state/Square.h"
#include "enemy/EnemyStatic.h"

namespace YMB {

class ICtx;
class ICtxEnemy;
struct PlayerRecord;

namespace Gimmick {

using Result = EnemyStatic::KindResult;

// One set-up row: a gimmick has life 1, no attack, defence type 1, no drop
// and flies, unless its row says otherwise.
struct Row {
  const int* image = nullptr;  // none: not drawn
  int sizeX = 32;
  int sizeY = 32;
  int hitLeft = 0;
  int hitRight = 32;
  int hitTop = 0;
  int hitBottom = 32;
  int life = 1;
  bool moveWall = false;
  int firstStep = 1;
};
void SetUpRow(EnemyStatic& enemy, ICtx& ctx, const Row& row);

// A picture by its path under "data/common/graphic/" ("enemy/e700.bmp").
const int* Picture(const char* path);
// The stage's floor picture (the chip set's "floor_NNN.bmp" the preload loads).
const int* FloorPicture();
// A sound of "data/common/sound/" for the enemy at the default volume.
void PlaySound(const EnemyStatic& enemy, const char* fileName);
// The same, heard everywhere alike (no task's place).
void PlayFlatSound(const char* fileName, float factor = -1.0f);

// The player's hit box in world pixels (right and bottom open).
Square PlayerHitBox(const PlayerRecord& player);
bool PlayerAlive();
// The map's answer (moving walls included) for the player's hit box, moved
// by (dx, dy).
int CheckPlayerRect(ICtx& ctx, int dx = 0, int dy = 0);
// The map's answer for the enemy's hit box, mirrored by its facing.
int CheckOwnRect(EnemyStatic& enemy, ICtx& ctx);

}  // namespace Gimmick
}  // namespace YMB
