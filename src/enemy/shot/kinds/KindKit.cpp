/*
 * Helpers through which a shot's frame code looks at its surroundings: its parent task, the
 * player's record and other shots lying over its hit box. Nothing is stored here between calls, so
 * each answer holds for the moment of the call. A missing or dead parent comes back as null or an
 * empty pair, which callers must test before use. The fuse functions are plain arithmetic, and the
 * cell from one feeds the other.
 */
#include "enemy/shot/kinds/KindKit.h"

#include "app/state/GameState.h"
#include "player/PlayTaskEffect.h"
#include "player/PlayerGeometry.h"
#include "player/PlayerRoutines.h"
#include "world/ICtxShot.h"

namespace YMB::EnemyShotKinds {

ParentEnemy GetParentEnemy(const ITask& shot) {
  ITask* parent = ITask::getParent(shot);
  // Asked by many kinds every frame: the class tree is searched only for
  // the fields holder, the NPC base is known by its kind question.
  if (parent == nullptr || parent->isDead() || !parent->isEnemy() || !parent->isNPC()) return {};
  // Unchecked at run time: it rests on the isNPC() test above.
  auto* npc = static_cast<ITaskNPC*>(parent);
  auto* holder = dynamic_cast<Enemy::IScriptFieldsHolder*>(parent);
  if (holder == nullptr) return {};
  return {npc, &holder->enemyFields()};
}

ITaskNPC* GetParentNpc(const ITask& shot) {
  ITask* parent = ITask::getParent(shot);
  if (parent == nullptr || parent->isDead()) return nullptr;
  return dynamic_cast<ITaskNPC*>(parent);
}

bool ParentAlive(const ITask& shot) {
  const ITaskNPC* parent = GetParentNpc(shot);
  return parent != nullptr && parent->c_life >= 1;
}

void PlaySound(const EnemyShotStatic& shot, const char* fileName) {
  Sound::PlayTaskEffect(shot, EnemyShot::Sound(fileName), -1.0f);
}

void Particles(ICtxEnemyShot& face, const EnemyShotStatic& shot, int kind, int x, int y, int count, int parameter) {
  face.fireEffects(kind, {x, y}, count, parameter, shot.self());
}

int PlayerX() { return PlayerGeometry::PosX(State().player.record); }
int PlayerY() { return PlayerGeometry::PosY(State().player.record); }
int PlayerFrameWidth() { return State().player.record.width; }
int PlayerHitCentreY() {
  const PlayerRecord& record = State().player.record;
  return PlayerY() + record.hitTop + (record.hitBottom - record.hitTop) / 2;
}

bool TouchesPlayer(const EnemyShotStatic& shot) { return Player::OverlapsRect(shot.hitRect()); }

bool BombExplosionOver(ICtxEnemyShot& face, EnemyShotStatic& shot) {
  return IShotTask::findAttackingShotOver(face, Const::LAYER_UNIQUE_BOMB_EXPLOSION, shot.hitRect(), &shot) != nullptr;
}

// Worked: 30 gives (30 - 24) / 6 = 1, 50 gives 3, 84 gives 3 - 12 / 6 = 1, 95 gives 0, and 96
// starts over.
int FuseCell(int count) {
  int m = count % 96;
  // The remainder of a negative count is negative in C++; this brings it back into 0 to 95.
  if (m < 0) m += 96;
  int cell = 0;
  if (m < 24) {
    cell = 0;
  } else if (m < 48) {
    cell = (m - 24) / 6;
  } else if (m < 72) {
    cell = 3;
  } else {
    cell = 3 - (m - 72) / 6;
  }
  return cell < 0 ? 0 : cell > 3 ? 3 : cell;
}

int FuseSparkHeight(int cell) {
  constexpr int kHeights[] = {8, 5, 4, 3};
  return kHeights[cell < 0 ? 0 : cell > 3 ? 3 : cell];
}

}  // namespace YMB::EnemyShotKinds
