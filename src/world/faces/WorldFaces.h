#pragma once
// Every face of the world, each once. The classes that answer a share of the
// faces' operations derive from this virtually, and the world derives from
// all of them: it stays one object behind every face, so an operation that
// several faces declare is still one operation, and a task reaches the same
// world whichever face it holds.

#include "world/ICtxDraw.h"
#include "world/ICtxEnemy.h"
#include "world/ICtxItem.h"
#include "world/ICtxParticle.h"
#include "world/ICtxPlayer.h"
#include "world/ICtxShot.h"
#include "world/TaskSystem.h"

namespace YMB {

class WorldFaces : public virtual ICtxDraw,
                   public virtual ICtxEnemy,
                   public virtual ICtxEnemyShot,
                   public virtual ICtxPlayerShot,
                   public virtual ICtxItem,
                   public virtual ICtxParticle,
                   public virtual ICtxPlayer {
 public:
  // Operations several faces declare: named once here, so that a call on
  // the world or on one of its parts finds one name, whichever class of the
  // world answers it.
  using ICtxDraw::backgroundScroll;
  using ICtxDraw::fireEffects;
  using ICtxDraw::isBossAlive;
  using ICtxDraw::isScrolling;
  using ICtxDraw::quakeOffsetX;
  using ICtxDraw::quakeOffsetY;
  using ICtxDraw::recordShotTrail;
  using ICtxEnemy::createEffect;
  using ICtxEnemy::createEnemy;
  using ICtxEnemy::createItem;
  using ICtxEnemy::createPlayerShot;
  using ICtxEnemy::fireEffectFan;
  using ICtxEnemy::firePlayerShot;
  using ICtxEnemy::firePlayerWeapon;
  using ICtxEnemy::pushPlayer;
  using ICtxEnemy::refreshBackground;
  using ICtxEnemy::spawnAmbientEffects;
};

}  // namespace YMB
