// The built-in kinds' toolbox: set-up, placement, aiming, spawning, map and
// screen tests, and the homing search.
#include <cmath>
#include <cstdint>

#include "app/state/GameState.h"
#include "enemy/EnemyScriptFields.h"
#include "player/shot/PlayerShotTask.h"
#include "player/shot/ShotClock.h"
#include "world/ICtxShot.h"
#include "world/Scroll.h"

namespace YMB {

namespace {

constexpr int kEffectAtCentre = 22;
constexpr int kCompanionWeapon = 11;
constexpr int kUntouchable = 1000;
constexpr int kNoGuard = -1000;
constexpr int kGuardedExceptionKind = 12500;

// Way 1 keeps the sign and way 0 flips it: speed 6 gives 6 or -6.
double ForwardSpeed(double speed, int way) { return speed * way - speed * (1 - way); }

const ITaskNPC* AsNpc(const ITask& task) { return dynamic_cast<const ITaskNPC*>(&task); }

// {left, top, right, bottom} inclusive, from the raw fields.
struct InclusiveBox {
  std::int64_t left, top, right, bottom;
};
// The stored right and bottom edges are exclusive, hence the -1: x 100 with edges 4 and 28 covers
// 104 to 127. The 64-bit sums can't overflow for extreme positions.
InclusiveBox RawHitBox(const ITaskNPC& npc) {
  return {std::int64_t{npc.sprite.x} + npc.c_hit_l, std::int64_t{npc.sprite.y} + npc.c_hit_u,
          std::int64_t{npc.sprite.x} + npc.c_hit_r - 1, std::int64_t{npc.sprite.y} + npc.c_hit_d - 1};
}

// The best distance of the running homing search; -1 while none is found.
struct HomingSearch {
  PlayerShotTask& shot;
  double best = -1.0;
  int playerX;
  int playerY;
};

// Decides from the enemy's two table entries for weapon 11. With guard -1000, a defence of 1000
// refuses, and so does -1000 except for kind 12500. With any other guard, only 1000 in both
// refuses, so defence 1000 with guard 0 can still be touched. A task without these fields counts
// as touchable.
bool WeaponElevenCannotTouch(const ITask& enemy) {
  auto* holder = dynamic_cast<const Enemy::IScriptFieldsHolder*>(&enemy);
  if (holder == nullptr) return false;
  auto& fields = const_cast<Enemy::IScriptFieldsHolder*>(holder)->enemyFields();
  const int defence = fields.defence[kCompanionWeapon];
  const int guard = fields.defence2[kCompanionWeapon];
  if (guard == kNoGuard) {
    if (defence == kUntouchable) return true;
    if (defence == kNoGuard && enemy.c_num != kGuardedExceptionKind) return true;
  }
  return defence == kUntouchable && guard == kUntouchable;
}

void VisitHomingCandidate(ITask& task, HomingSearch& search) {
  if (!task.isEnemy() || task.isDead() || task.c_status == 0) return;
  const ITaskNPC* enemy = AsNpc(task);
  if (enemy == nullptr || enemy->c_life <= 0 || enemy->c_attack == 0) return;
  const std::int64_t sx = Scroll::XInt();
  const std::int64_t sy = Scroll::Y();
  const bool onScreen = enemy->left() + sx < Const::SCREEN_X && enemy->right() + sx >= 0 &&
                        enemy->top() + sy < Const::SCREEN_Y && enemy->bottom() + sy >= 0;
  if (!onScreen || WeaponElevenCannotTouch(task)) return;
  const double dx = static_cast<double>(enemy->centerX()) - search.playerX;
  const double dy = static_cast<double>(enemy->hitCenterY()) - search.playerY;
  // Distance is measured from the player, not from the shot. On a tie the enemy visited first
  // stays.
  const double distance = std::sqrt(dx * dx + dy * dy);
  if (search.best != -1.0 && !(distance < search.best)) return;
  search.best = distance;
  // Overwritten whenever a nearer enemy turns up, so the nearest remains at the end. If none
  // qualifies the old entry stays, and callers must go by the returned bool.
  search.shot.children()[0] = task.self();
}

}  // namespace

void PlayerShotTask::setUp(ICtxPlayerShot& face, bool centre, const Box& hit, int attack, const int* picture,
                           bool wall, bool fly, double speed, double vy, int sizeX, int sizeY) {
  // The caller must have set sprite.way, which gives the speed its sign. The water check follows
  // because it needs the finished hit box and fly flag; it is silent, so a shot created in water
  // starts with water gravity but no splash.
  setUpBody(centre, hit, attack, picture, wall, fly, ForwardSpeed(speed, sprite.way), vy, sizeX, sizeY);
  checkWater(face, false);
  sprite.notDraw = 0;
}

void PlayerShotTask::setUpAtPlayer(ICtxPlayerShot& face, bool centre, int facing, int dx, int dy, int sizeX,
                                   int sizeY, const Box& hit, int attack, const int* picture, bool wall, bool fly,
                                   double speed, double vy) {
  const PlayerRecord& player = State().player.record;
  sprite.way = facing;
  // With the player at x 100, width 96 and dx 20, facing 1 gives 176 and facing 0 gives 120. The
  // shot's own width is not subtracted, so the offset differs between the sides unless the caller
  // allows for it or centres the shot.
  sprite.x = static_cast<int>(player.x) + (facing == 1 ? player.width - dx : dx);
  sprite.y = static_cast<int>(player.y) + (player.reversedGravityF ? player.height - dy : dy);
  setUp(face, centre, hit, attack, picture, wall, fly, speed, vy, sizeX, sizeY);
}

void PlayerShotTask::placeAtPlayerCentre(int dx, int dy) {
  const PlayerRecord& player = State().player.record;
  sprite.way = player.way;
  // Needs sizeX and sizeY already set. With the player at x 100, width 96, dx 20 and sizeX 32, way
  // 1 gives 148 + 20 - 16 = 152 and way 0 gives 112. Vertically the middle of the hit box counts,
  // not that of the picture.
  sprite.x = static_cast<int>(player.x) + player.width / 2 + dx * (2 * sprite.way - 1) - sprite.sizeX / 2;
  sprite.y = static_cast<int>(player.y) + player.hitTop + (player.hitBottom - player.hitTop) / 2 + dy - sprite.sizeY / 2;
  c_move_x = sprite.x;
  c_move_y = sprite.y;
}

void PlayerShotTask::setFrontVx(double speed) { c_vx = ForwardSpeed(speed, sprite.way); }

void PlayerShotTask::aimAtPoint(double speed, int px, int py) {
  // The angle runs from the centre of the shot's picture. A point 30 right and 40 below at speed
  // 10 gives about vx 6 and vy 8. A point exactly on the centre gives angle 0, so the shot flies
  // right.
  const float angle = static_cast<float>(std::atan2(static_cast<double>(py) - sprite.sizeY / 2 - sprite.y,
                                                    static_cast<double>(px) - sprite.sizeX / 2 - sprite.x));
  sprite.angle = angle;
  c_vx = static_cast<float>(std::cos(angle)) * speed;
  c_vy = static_cast<float>(std::sin(angle)) * speed;
}

void PlayerShotTask::aimAtTaskCentre(const ITask& target, int dx, int dy, double speed) {
  int px = 0;
  int py = 0;
  auto* holder = dynamic_cast<const Enemy::IScriptFieldsHolder*>(&target);
  const Enemy::ScriptFields* fields =
      holder ? &const_cast<Enemy::IScriptFieldsHolder*>(holder)->enemyFields() : nullptr;
  const ITaskNPC* npc = AsNpc(target);
  if (npc == nullptr) return;
  // A second hit box takes precedence, but only when both its right and bottom edges are non-zero.
  // A target that is no NPC leaves the velocity untouched.
  if (fields != nullptr && fields->hit2R != 0 && fields->hit2D != 0) {
    px = npc->sprite.x + fields->hit2L + (fields->hit2R - fields->hit2L) / 2;
    py = npc->sprite.y + fields->hit2U + (fields->hit2D - fields->hit2U) / 2;
  } else {
    px = npc->sprite.x + npc->c_hit_l + (npc->c_hit_r - npc->c_hit_l) / 2;
    py = npc->sprite.y + npc->c_hit_u + (npc->c_hit_d - npc->c_hit_u) / 2;
  }
  aimAtPoint(speed, px + dx, py + dy);
}

// Takes radians and, unlike aimAtPoint, leaves sprite.angle alone.
void PlayerShotTask::setVelocityByAngle(double angle, double speed) {
  c_vx = static_cast<float>(std::cos(angle)) * speed;
  c_vy = static_cast<float>(std::sin(angle)) * speed;
}

void PlayerShotTask::scaleSizeByAlpha() {
  // Scales from orgX and orgY rather than the current size, so repeated calls don't add up: alpha
  // 0.5 on 64 stays 32.
  sprite.sizeX = Shot::TruncPosition(sprite.alpha * static_cast<double>(sprite.orgX));
  sprite.sizeY = Shot::TruncPosition(sprite.alpha * static_cast<double>(sprite.orgY));
}

// Steps 0 to 4 show picture 0, steps 5 to 9 picture 1. The blink pauses whenever c_count does.
void PlayerShotTask::blinkAnime() { sprite.anime = (c_count / 5) % 2; }

ITask* PlayerShotTask::spawnChildAtFront(ICtxPlayerShot& face, int dx, int kind, int dy, int priority,
                                         const std::weak_ptr<ITask>& parent) {
  const int x = sprite.x + (sprite.way == 1 ? sprite.sizeX - dx : dx);
  return face.createPlayerShot(kind, {x, sprite.y + dy}, FacingOf(sprite.way), priority, parent);
}

ITask* PlayerShotTask::spawnChildOnCircle(ICtxPlayerShot& face, int kind, double angle, int distance) {
  // The circle's centre is the top corner on the facing side: x + sizeX for way 1, x for way 0.
  const int x = sprite.x + sprite.sizeX * sprite.way + Shot::TruncPosition(static_cast<float>(std::cos(angle)) * distance);
  const int y = sprite.y + Shot::TruncPosition(static_cast<float>(std::sin(angle)) * distance);
  ITask* made = face.createPlayerShot(kind, {x, y}, FacingOf(sprite.way), 1, self());
  auto* child = dynamic_cast<IShotTask*>(made);
  if (child == nullptr) return made;
  child->sprite.angle = static_cast<float>(angle);
  child->c_radius = static_cast<float>(distance);
  // Here orgX and orgY hold the spawn point, not a picture size as in scaleSizeByAlpha. Values the
  // child already has are kept.
  if (child->sprite.orgX == 0) child->sprite.orgX = x;
  if (child->sprite.orgY == 0) child->sprite.orgY = y;
  // Hidden last, after creation, so the child stays unseen until something clears the flag, as
  // setUp does.
  child->sprite.notDraw = 1;
  return made;
}

void PlayerShotTask::fireEffectsAtCentre(ICtxPlayerShot& face, int count) {
  face.fireEffects(kEffectAtCentre, {sprite.x + sprite.sizeX / 2, sprite.y + sprite.sizeY / 2}, count, sprite.way,
                   self());
}

int PlayerShotTask::checkMapOffset(ICtx& ctx, int dx, int dy, int dleft, int dright, int dup, int ddown,
                                   int checkType) {
  // Narrows the sides by one pixel like blocksAt, but answers the raw map code and takes the
  // caller's check type instead of c_MapCheckType.
  return ctx.checkMapRect(this, sprite.x + dx, sprite.y + dy, c_hit_l + dleft + 1, c_hit_r + dright - 1,
                          c_hit_u + dup, c_hit_d + ddown, 1, checkType);
}

bool PlayerShotTask::isFarOffScreen() const {
  const std::int64_t sx = Scroll::XInt();
  const std::int64_t sy = Scroll::Y();
  const std::int64_t x = sprite.x;
  const std::int64_t y = sprite.y;
  // More lenient than isBoxOffScreen: a shot may be up to one screen height above the top, and a
  // box flush with the left edge still counts as near.
  return x + sprite.sizeX + sx < 0 || x + sx >= Const::SCREEN_X || y + sprite.sizeY + sy < -Const::SCREEN_Y ||
         y + sy >= Const::SCREEN_Y;
}

bool PlayerShotTask::hitBoxesTouch(const ITask& task, const ITask& other) {
  if (task.isDead()) return false;
  const ITaskNPC* a = AsNpc(task);
  const ITaskNPC* b = AsNpc(other);
  if (a == nullptr || b == nullptr) return false;
  const InclusiveBox p = RawHitBox(*a);
  const InclusiveBox q = RawHitBox(*b);
  // Boxes that only adjoin don't touch: one ending at 131 and one starting at 132 fail the test.
  // Only the first task is checked for death.
  return p.left <= q.right && q.left <= p.right && p.top <= q.bottom && q.top <= p.bottom;
}

bool PlayerShotTask::containsPoint(const ITask& task, int px, int py) {
  const ITaskNPC* npc = AsNpc(task);
  if (npc == nullptr) return false;
  const InclusiveBox box = RawHitBox(*npc);
  return box.left + 1 <= px && px <= box.right && box.top + 1 <= py && py <= box.bottom;
}

bool PlayerShotTask::findHomingTarget(PlayerShotTask& shot, ICtx& ctx) {
  const PlayerRecord& player = State().player.record;
  if (ctx.isScrolling() || Shot::PlayerEventLocked() || player.life <= 0) return false;
  if (shot.children().empty()) return false;  // the caller makes entry 0 first
  // The search starts from the middle of the player's hit box. A real distance can't be negative,
  // so -1 clearly means nothing was found.
  HomingSearch search{shot, -1.0, static_cast<int>(player.x) + player.width / 2,
                      static_cast<int>(player.y) + player.hitTop + (player.hitBottom - player.hitTop) / 2};
  ctx.forEachTask([&search](ITask& task) { VisitHomingCandidate(task, search); }, &shot);
  return search.best != -1.0;
}

}  // namespace YMB
