/*
 * Copies the enemy's current fight state into its sprite record just before drawing, because the
 * shared draw is handed that record and not the enemy.
 */
#include "enemy/EnemySpriteDraw.h"

#include "app/stagedraw/SpriteDraw.h"
#include "enemy/EnemyTask.h"
#include "world/ICtxDraw.h"

namespace YMB::Enemy {

void DrawSprite(EnemyTask& enemy, ICtxDraw& ctx) {
  SpriteFields& sprite = enemy.sprite;
  // A removed enemy (its alive byte cleared) is not drawn.
  if (sprite.notDraw != 0 || enemy.isDead()) return;
  const ScriptFields& fields = enemy.fields;
  // Refreshed on each drawn frame, so values written to these sprite members elsewhere last only
  // until here.
  sprite.life = enemy.c_life;
  sprite.boss = fields.bossF ? 1 : 0;
  sprite.explosion = fields.explosion;
  sprite.blink = fields.blink;
  sprite.damage = fields.damF ? 1 : 0;
  sprite.damageCount = fields.damageCount;
  sprite.damageX = fields.damageX;
  sprite.damageY = fields.damageY;
  sprite.notBlink = fields.notBlinkF ? 1 : 0;
  sprite.blinkPicture = fields.damagePicture;
  Draw::EnemySprite(sprite, ctx, fields.syncQuakeF);
}

}  // namespace YMB::Enemy
