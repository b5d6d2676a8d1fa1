#pragma once
// The default sprite draws of the tasks that do not draw themselves through a
// script: cull against the screen, pick picture, facing and flips, apply the
// task's brightness and blend, and draw its current cell by its draw type.

#include "app/draw/DrawPrimitives.h"
#include "app/stagedraw/SpriteFields.h"
#include "app/stagedraw/StageDrawContext.h"

namespace YMB::Draw {

// An enemy that shakes with the screen (c_SyncQuakeF) is drawn shifted by
// the world's quake offsets.
void EnemySprite(SpriteFields& enemy, StageDrawContext& world, bool shakesWithScreen = false);
// `kind` is the shot's c_num (the basic shot's deflection shows as a spark)
// and `count` its c_count (a screen-layer shot scrolls by it).
void PlayerShotSprite(SpriteFields& shot, int kind, int count);
void EnemyShotSprite(SpriteFields& shot, int count);
// The particle's inner step, on a frame known to be drawn, through the
// caller's pen; its caller sets brightness and flips and resets brightness
// and blend afterwards.
void ParticleSprite(Pen& pen, const SpriteFields& particle, int graph, int flipX, int flipY);

// Tasks with c_BackEffectF: their cell as a screen layer; the rotating type
// scrolls by the task's c_count.
void LayerEffect(const SpriteFields& task, int count);
void LayerEffectScroll(const SpriteFields& task, int offset);

}  // namespace YMB::Draw
