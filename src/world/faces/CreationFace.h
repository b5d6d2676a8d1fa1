/*
 * Declares the overrides by which scripts and other tasks bring new tasks into the world, from the
 * simple fire calls up to requests that carry their settings in one struct. Kind and place come
 * from the caller, and in most calls a TaskParent names the task the new one belongs to. Nearly
 * every call hands back the created task as an ITask pointer. The class keeps no list or count of
 * what it made: its one member is the reference to the world in which the tasks are created.
 */
#pragma once
// Every create and fire operation the faces offer, handed to the spawner.

#include "world/faces/WorldFaces.h"

namespace YMB {

// The virtual base lets several faces be joined in one object that still holds a single WorldFaces
// part, so a call through WorldFaces reaches whichever face overrides it.
class CreationFace : public virtual WorldFaces {
 public:
  // Only binds the reference and reads nothing through it, so this may run while the world object
  // is itself still being constructed.
  explicit CreationFace(TaskSystem::Impl& world) : world_(world) {}

  // ---- the scripts' fire natives ----------------------------------------
  ITask* fireEnemyOld(int kind, Point at, Facing facing, const TaskParent& parent) override;
  // Differs from the Old form by the script argument at the end; the shot and weapon pairs below
  // follow the same pattern.
  ITask* fireEnemy(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument) override;
  ITask* fireShotOld(int kind, Point at, Facing facing, const TaskParent& parent) override;
  ITask* fireShot(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument) override;
  ITask* fireWeaponOld(int kind, Point at, Facing facing, const TaskParent& parent) override;
  ITask* fireWeapon(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument) override;
  // Unlike the other Old forms, this one takes an int parameter, where fireEffect takes a
  // moss::Any in its place.
  ITask* fireEffectOld(int kind, Point at, Facing facing, const TaskParent& parent, int parameter) override;
  ITask* fireEffect(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument) override;
  // Takes no facing, and has no Old form beside it.
  ITask* fireBg(int kind, Point at, const TaskParent& parent, const moss::Any& argument) override;

  // ---- enemies, shots, particles, items, background objects, the player --
  ITask* createEnemy(const EnemyRequest& request, int priority) override;
  ITask* createEnemyScript(const EnemyRequest& request, const moss::Any& argument, int parameter) override;
  ITask* fireEnemyWithPriority(int kind, Point at, Facing facing, int priority, const TaskParent& parent) override;
  ITask* createEnemyShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) override;
  ITask* createEnemyShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                               const moss::Any& argument) override;
  ITask* fireEnemyShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) override;
  ITask* createPlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) override;
  ITask* createPlayerShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                const moss::Any& argument) override;
  ITask* firePlayerWeapon(int kind, const TaskParent& parent) override;
  ITask* firePlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) override;
  ITask* createEffect(const EffectRequest& request) override;
  ITask* createEffectScript(int kind, Point at, Facing facing, const TaskParent& parent,
                            const moss::Any& argument) override;
  ITask* fireEffects(int kind, Point at, int count, int parameter, const TaskParent& parent) override;
  // One particle of the kind at a map position, with no parent.
  void fireEffects(int kind, Point at, int parameter) override;
  ITask* createItem(int kind, Point at, int cellId, bool roomFlag, const TaskParent& parent) override;
  ITask* createBgScriptAtCell(int kind, MapCell cell) override;
  ITask* createBgScript(int kind, Point at, int cellId, const TaskParent& parent, const moss::Any& argument) override;
  ITask* createPlayer(int character) override;

 private:
  // Held by reference, not owned: the world must outlive this face, and the face cannot be
  // reassigned to another world.
  TaskSystem::Impl& world_;
};

}  // namespace YMB
