/*
 * Runs a pickup from set-up to removal. The constructor decodes the id into a kind and a position,
 * and onAttach runs the first update, which fills in size, hit box and picture. From then on
 * c_status says whether the item lies in the stage (1) or is taken and still working (2), and
 * c_life 0 means it is done. Refills and the new weapon spread their effect over several updates
 * in runTaken, while lives, coins and points finish at the touch. Movement comes last in an
 * update.
 */
#include "player/item/ItemTask.h"

#include <algorithm>
#include <cstdint>

#include "app/state/BossPhase.h"
#include "app/FrameTiming.h"
#include "app/Log.h"
#include "app/resources/CommonResources.h"
#include "app/sound/Music.h"
#include "app/sound/SoundFade.h"
#include "app/sound/SoundVoice.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "player/PlayTaskEffect.h"
#include "player/item/ItemKinds.h"
#include "player/shot/PlayerShotTask.h"
#include "player/weapon/WeaponRecords.h"
#include "scene/talk/TalkDriver.h"
#include "world/ICtxDraw.h"
#include "world/ICtxItem.h"
#include "world/Scroll.h"
#include "world/StageData.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB {

namespace {

using Item::ItemId;

constexpr int kItemLayer = 41;
constexpr int kWaterCode = 9;
constexpr int kItemMapCheck = Const::MAPCHECK_OUT_SCREEN_SPACE + Const::MAPCHECK_NOT_MOVE_WALL;
constexpr int kMaxLives = 9;
constexpr int kCoinsForALife = 100;
constexpr int kBlinkFrom = 251;
// The talk that follows the new weapon's pick-up in story mode.
constexpr int kNewWeaponTalk = 20000;
constexpr int kGoneAt = 351;
constexpr int kFarScreens = 10;
constexpr int kSplashEffect = 35;
constexpr int kSplashCount = 50;

// The new weapon's sequence: the player warps out upward and the stage
// restarts with the weapon owned.
constexpr int kWarpFlashFrame = 301;
constexpr int kWarpFlashEffect = 7;
constexpr int kWarpSoundFrame = 310;
constexpr int kRiseFrom = 319;
constexpr int kRiseSpeed = 16;
constexpr int kLeaveFrame = 400;
// The two item voices follow the 27 entries every character's table shares;
// a character whose table stops short plays nothing.
constexpr int kItemVoiceFirst = 27;

int Id(ItemId id) { return static_cast<int>(id); }

void PlayItemVoice() {
  const std::size_t entry = static_cast<std::size_t>(kItemVoiceFirst + KitRandom(1));
  const auto voices = Sound::VoiceGroup(1);
  if (entry < voices.size()) Sound::PlayVoice(&voices[entry], 1, -1.0f);
}

const int* CommonSound(Start::CommonSound sound) { return Start::CommonSoundVariable(sound); }

void PlaySound(const ITask& task, Start::CommonSound sound) {
  Sound::PlayTaskEffect(task, CommonSound(sound), -1.0f);
}

void AddLives(int count) { State().player.lives = std::min(State().player.lives + count, kMaxLives); }

}  // namespace

ItemTask::ItemTask(int x, int id, ICtx& ctx, int cellId, int y, bool farKeep, const std::weak_ptr<ITask>& parent)
    : ITaskNPC(parent, Const::PRIORITY_ITEM, id, kItemLayer, 0, x, y),
      createdDuringScroll_(ctx.isScrolling()),
      cellId_(cellId),
      farKeep_(farKeep) {
  // Ids carry a position offset besides the kind. From 100 to 150, ExtraLife aside, the item moves
  // 16 right; below 190, a last digit of 4 to 9 moves it 16 left and is rounded off. Id 107 stays
  // at x as kind 100, id 15 lands at x - 16 as kind 10.
  if (id >= 100 && id <= 150 && id != Id(ItemId::ExtraLife)) sprite.x += 16;
  const int lastDigit = id % 10;
  if (id < 190 && lastDigit >= 4 && lastDigit <= 9) {
    sprite.x -= 16;
    c_num = id / 10 * 10;
  }
  c_move_x = sprite.x;
  c_move_y = sprite.y;
  c_wallF = true;
}

// The slot is marked before the first update, because that update may already kill an item it
// cannot use, and onDispose gives the slot back.
void ItemTask::onAttach(ICtx& ctx) {
  if (!isDropped()) ctx.itemContext().markItemSlotSpawned(cellId_);
  update(ctx);
}

void ItemTask::onDispose(ICtx& ctx) {
  if (!isDropped()) ctx.itemContext().releaseItemSlot(cellId_);
}

// Clearing c_life makes an item inert, as update, draw and the end of a scroll all test it. A map
// item is not killed here, so its slot is not released.
void ItemTask::finish(ICtx& ctx) {
  c_life = 0;
  if (isDropped()) kill(ctx);
}

void ItemTask::clearAndKill(ICtx& ctx) {
  c_life = 0;
  sprite.graphic = 0;
  c_num = 0;
  c_count = 0;
  kill(ctx);
}

void ItemTask::update(ICtx& ctx) {
  ICtxItem& face = ctx.itemContext();
  const std::int64_t sx = Scroll::XInt();
  const std::int64_t sy = Scroll::Y();
  const std::int64_t left = sprite.x + sx;
  const std::int64_t right = std::int64_t{sprite.x} + sprite.sizeX + sx;
  const std::int64_t top = sprite.y + sy;
  const std::int64_t bottom = std::int64_t{sprite.y} + sprite.sizeY + sy;

  // A scroll holds an item except for its first update, so one created during a scroll still gets
  // set up. The kill at the scroll's end passes over items with c_life 0, which keep their slot.
  if (!firstUpdateF_ && ctx.isScrolling()) {
    if (ctx.isScrollEnding() && c_count >= 1 && c_life >= 1 &&
        !(farKeep_ && State().stage.gameMode == GameMode::TransitionDown)) {
      kill(ctx);
    }
    return;
  }
  // Only c_status 1 expires. A refill touched at count 350 has c_status 2 by the next update, so
  // it lives on to give its points and lower the stop word.
  if (isDropped() && c_num != Id(ItemId::FullRefill) && c_status == 1) {
    if (right <= 0 || left >= Const::SCREEN_X || bottom < 1 || top > Const::SCREEN_Y - 1 || c_count >= kGoneAt) {
      clearAndKill(ctx);
      return;
    }
    // Blinks from count 251 to 350: 251 is hidden as 251 % 8 is 3, 252 to 255 are shown, 256 to
    // 259 hidden, and so on.
    if (c_count >= kBlinkFrom) sprite.notDraw = c_count % 8 < 4 ? 1 : 0;
  }
  // Count 0 skips this test, as the size is not set yet. Out of range the item is only held: its
  // count and position stand still.
  if (c_count > 0) {
    const std::int64_t wide = farKeep_ ? kFarScreens : 0;
    const bool away = right <= -wide * Const::SCREEN_X || left >= Const::SCREEN_X + wide * Const::SCREEN_X ||
                      bottom <= -wide * Const::SCREEN_Y || top >= Const::SCREEN_Y + wide * Const::SCREEN_Y;
    if (away) return;
  }
  if (c_life < 1) return;
  if (c_count == 0 && !firstUpdate(face)) return;

  animate();
  const bool stopWord = State().stage.drawValues.stopWord != 0;
  if (!stopWord && c_status == 1 && State().stage.gameMode == GameMode::Play && State().player.record.life > 0) {
    pickUp(face);
    if (isDead() || c_life < 1) return;
  }
  if (c_status == 2) {
    runTaken(face);
    if (isDead() || c_life < 1) return;
  }
  if (Item::IsCheckpoint(c_num)) {
    takeCheckpoint(ctx);
    if (c_life < 1) return;
  }
  // The stop word is read again here because pickUp may have raised it or runTaken lowered it in
  // this same update.
  if (State().stage.drawValues.stopWord == 0) fall(face);
  if (!(c_num == Id(ItemId::Coin) && State().stage.timeStopped != 0)) ++c_count;
}

bool ItemTask::firstUpdate(ICtxItem& face) {
  ICtx& ctx = face;
  firstUpdateF_ = false;
  if (c_num < 190) {
    sprite.y += 1;
    c_move_y = sprite.y;
  }
  sprite.notDraw = 0;
  c_jump = false;
  c_flyF = false;
  c_wallF = true;
  sprite.anime = 0;
  sprite.graphic = 0;
  c_status = 1;
  sequence_ = 0;
  c_gravity = Shot::kNormalGravity;
  c_vx = 0.0;
  c_vy = 0.0;

  const bool refillForSwordsman = (c_num == Id(ItemId::SmallRefill) || c_num == Id(ItemId::LargeRefill)) &&
                                  State().player.kind == PlayerKind::Second;
  const Item::ItemLook* look = Item::FindLook(c_num);
  if (look == nullptr || refillForSwordsman) {
    // Stage files come from outside: an id no table lists goes with one line.
    if (look == nullptr && !Item::IsSilentlyRemoved(c_num))
      Log::Info("item", "item id %d at cell %d is not an item; removed", c_num, cellId_);
    c_life = 0;
    kill(ctx);
    return false;
  }
  sprite.sizeX = sprite.sizeY = look->size;
  c_hit_l = look->hitLeft;
  c_hit_r = look->hitRight;
  c_hit_u = look->hitUp;
  c_hit_d = look->hitDown;
  sprite.graphic = look->row;
  c_flyF = look->floats;
  sprite.picture = look->picture != nullptr ? Start::SystemPictureVariable(look->picture) : nullptr;
  if (c_num == Id(ItemId::FullRefill)) {
    c_vx = -6.0;
    c_vy = -15.0;
  }
  c_overlapF = sprite.notDraw == 0;
  // A dropped item is created at its bottom centre: with size 32, x 100 becomes 84. The vertical
  // speed set here replaces the FullRefill's -15, while its vx stays.
  if (isDropped()) {
    sprite.y -= sprite.sizeY;
    sprite.x -= sprite.sizeX / 2;
    c_move_x = sprite.x;
    c_move_y = sprite.y;
    c_vy = c_num == Id(ItemId::Points) ? -10.0 : -1.55;
  }
  c_count = 1;
  const std::int64_t sy = Scroll::Y();
  const bool verticallyOnScreen =
      sprite.y + std::int64_t{c_hit_u} + sy >= 0 && sprite.y + std::int64_t{c_hit_d} + sy <= Const::SCREEN_Y;
  // An item that starts in water gets water gravity here without a splash, so checkWater sees no
  // change of state and does not count the start as an entry.
  if (!c_flyF && verticallyOnScreen &&
      (inWaterBand(ctx, c_hit_d - 1, c_hit_d) || inWaterBand(ctx, c_hit_u, c_hit_u + 1))) {
    c_gravity = Shot::kWaterGravity;
  }
  return true;
}

void ItemTask::animate() {
  if (c_num >= 1 && c_num <= 150) {
    sprite.anime = (c_count / 10) % 2;
  } else if (c_num == Id(ItemId::Coin)) {
    // Frames change at the listed counts and hold in between, giving 0, 1, 2, 3, 2, 1, 0. Frame 0
    // then lasts from 35 to count 5 of the next round.
    switch (c_count % 50) {
      case 1: sprite.anime = 0; break;
      case 5: sprite.anime = 1; break;
      case 10: sprite.anime = 2; break;
      case 15: sprite.anime = 3; break;
      case 25: sprite.anime = 2; break;
      case 30: sprite.anime = 1; break;
      case 35: sprite.anime = 0; break;
      default: break;
    }
  }
}

void ItemTask::pickUp(ICtxItem& face) {
  ICtx& ctx = face;
  const PlayerRecord& player = State().player.record;
  const std::int64_t playerLeft = static_cast<std::int64_t>(player.x) + player.hitLeft;
  const std::int64_t playerRight = static_cast<std::int64_t>(player.x) + player.hitRight;
  const std::int64_t playerTop = static_cast<std::int64_t>(player.y) + player.hitTop;
  const std::int64_t playerBottom = static_cast<std::int64_t>(player.y) + player.hitBottom;
  const std::int64_t left = std::int64_t{sprite.x} + c_hit_l;
  const std::int64_t right = std::int64_t{sprite.x} + c_hit_r;
  const std::int64_t top = std::int64_t{sprite.y} + c_hit_u;
  const std::int64_t bottom = std::int64_t{sprite.y} + c_hit_d;
  // Edges that only meet do not overlap: with the item's right at 100, a player's left of 100
  // misses and 99 is inside.
  if (!(playerLeft <= right - 1 && left <= playerRight - 1 && playerTop <= bottom - 1 && top <= playerBottom - 1)) return;

  switch (static_cast<ItemId>(c_num)) {
    case ItemId::SmallRefill:
    case ItemId::LargeRefill:
    case ItemId::FullRefill:
      State().stage.drawValues.stopWord = 1;
      State().stage.gameMode = GameMode::Play;
      c_status = 2;
      return;
    case ItemId::NewWeapon:
      // In the air the touch is ignored and tested again on the next update, so the scene starts
      // once the player is out of the jump.
      if (player.inJumpF) return;
      c_status = 2;
      State().player.record.shotHoldSaveF = true;
      Talk::RequestTalk(kNewWeaponTalk);
      return;
    case ItemId::ThirdLife:
      if (State().player.kind == PlayerKind::Third) {
        PlaySound(*this, Start::CommonSound::OneUp);
        AddLives(7);
      } else {
        PlaySound(*this, Start::CommonSound::Dead);
        if (State().player.lives > 0) State().player.lives = 0;
      }
      break;
    case ItemId::ExtraLife:
      PlaySound(*this, Start::CommonSound::OneUp);
      AddLives(1);
      break;
    case ItemId::Coin: {
      int& coins = ctx.stageData().drawFields.coins;
      if (++coins >= kCoinsForALife) {
        coins = 0;
        PlaySound(*this, Start::CommonSound::OneUp);
        AddLives(1);
      } else {
        PlaySound(*this, Start::CommonSound::Coin);
      }
      break;
    }
    case ItemId::Points:
      PlaySound(*this, Start::CommonSound::Score);
      break;
    default:
      return;  // checkpoints are never taken
  }
  finish(ctx);
}

void ItemTask::runTaken(ICtxItem& face) {
  ICtx& ctx = face;
  switch (static_cast<ItemId>(c_num)) {
    case ItemId::SmallRefill:
    case ItemId::LargeRefill: {
      const int points = c_num == Id(ItemId::SmallRefill) ? 2 : 10;
      WeaponRecord* record = Weapons::Current();
      // Gives one point per update. A LargeRefill taken at 3 below full adds three points, and the
      // fourth update lowers the stop word; with no current weapon that happens at once.
      if (record != nullptr && sequence_ < points && record->energy < Weapons::kFullEnergy) {
        PlaySound(*this, Start::CommonSound::Life);
        System::ShortWait();
        record->energy = std::min(record->energy + 1.0, Weapons::kFullEnergy);
        ++sequence_;
      } else {
        State().stage.drawValues.stopWord = 0;
        finish(ctx);
      }
      return;
    }
    case ItemId::FullRefill:
      if (State().player.record.life < 28) {
        PlaySound(*this, Start::CommonSound::Life);
        System::ShortWait();
        ++State().player.record.life;
      } else {
        State().stage.drawValues.stopWord = 0;
        finish(ctx);
        SetBossPhase(BossPhase::RefillDone);
      }
      return;
    case ItemId::NewWeapon:
      runNewWeaponSequence(face);
      return;
    default:
      return;
  }
}

void ItemTask::runNewWeaponSequence(ICtxItem& face) {
  ICtx& ctx = face;
  PlayerRecord& player = State().player.record;
  // Control is taken on each call, also while the talk is open. sequence_ stands still until then,
  // so frame 0 is the first update without an active talk.
  player.controlStop = 1;
  if (State().talk.active) return;
  const int frame = sequence_++;
  switch (frame) {
    case 0:
      player.bossEntryF = true;
      player.vx = 0.0;
      player.walkAnime = 0;
      player.moveState = Player::MoveState::Ground;
      player.landedF = false;
      State().stage.gameMode = GameMode::Play;
      sprite.notDraw = 1;
      PlayItemVoice();
      Sound::CancelFade(Sound::kMusicFadeKey);
      Sound::PlayBgm("new_item", 0, -1.0f);
      return;
    case kWarpFlashFrame:
      face.fireEffects(kWarpFlashEffect,
                       {static_cast<int>(player.x) + player.width / 2,
                        static_cast<int>(player.y) + player.hitTop + (player.hitBottom - player.hitTop) / 2},
                       1, 0, self());
      return;
    case kWarpSoundFrame:
      PlaySound(*this, Start::CommonSound::ClearWarp);
      player.modeCount2 = 8;
      return;
    case kWarpSoundFrame + 4:
      player.modeCount2 = 4;
      return;
    case kWarpSoundFrame + 8:
      player.modeCount2 = 1;
      return;
    case kLeaveFrame:
      player.bossEntryF = false;
      State().stage.loadState = StageLoadState::LeaveRequested;
      return;
    case kLeaveFrame + 1:
      if (WeaponRecord* weapon = Weapons::Find(Weapons::kCompanionWeapon)) weapon->owned = 1;
      finish(ctx);
      ctx.requestStageRestart();
      player.modeCount2 = 0;
      return;
    default:
      // Frames 319 to 399 lift the player 81 times by 16, 1296 pixels in all, before the leave
      // request at 400.
      if (frame >= kRiseFrom && frame < kLeaveFrame) player.y -= kRiseSpeed;
      return;
  }
}

// Needs no touch: the checkpoint counts once its whole sprite is on screen. It stores the scroll
// position, not its own, and the last digit as the row, so 3 gives row 3 and 0 gives -1.
void ItemTask::takeCheckpoint(ICtx& ctx) {
  const std::int64_t sx = Scroll::XInt();
  const std::int64_t sy = Scroll::Y();
  const bool onScreen = sprite.x + sx > 0 && std::int64_t{sprite.x} + sprite.sizeX + sx <= Const::SCREEN_X &&
                        sprite.y + sy >= 1 && std::int64_t{sprite.y} + sprite.sizeY + sy <= Const::SCREEN_Y;
  if (!onScreen) return;
  StageData& stage = ctx.stageData();
  stage.header.startX = Scroll::XInt();
  stage.header.startY = Scroll::Y() + 16;
  stage.entryLandingRow = c_num % 10 == 0 ? -1 : c_num % 10;
  finish(ctx);
}

bool ItemTask::blockedAt(ICtx& ctx, int x, int y) {
  return MapCheck::IsBlockingCode(ctx.checkMapRect(this, x, y, c_hit_l, c_hit_r, c_hit_u, c_hit_d, 1, kItemMapCheck)) == 1;
}

// Moves one axis as far as the map allows, trying the full step first and then one pixel less each
// time. From 100.0 at speed 2.5 the targets are 102.5, 101.5 and 100.5, and the first acceptable
// one is taken.
void ItemTask::stepAxis(ICtx& ctx, bool vertical) {
  double& exact = vertical ? c_move_y : c_move_x;
  double& speed = vertical ? c_vy : c_vx;
  int& shown = vertical ? sprite.y : sprite.x;
  bool moved = false;
  if (speed != 0.0) {
    const int direction = speed > 0.0 ? 1 : -1;
    const int current = shown;
    const double full = exact + speed;
    auto blocked = [&](int at) { return vertical ? blockedAt(ctx, sprite.x, at) : blockedAt(ctx, at, sprite.y); };
    for (int n = 0; n < Shot::kMaxStepTries && n < std::abs(speed); ++n) {
      const double target = full - n * direction;
      const int pixel = Shot::TruncPosition(target);
      if (target == exact || blocked(pixel)) continue;
      // A target on the current pixel counts as movement only if the pixel beyond the full step is
      // free. At 100.0 with speed 0.3 above a floor, 101 is blocked and the item is treated as
      // stopped.
      if (pixel == current && blocked(Shot::TruncPosition(full) + direction)) continue;
      exact = target;
      shown = pixel;
      moved = true;
      break;
    }
  }
  if (!moved && !c_flyF) {
    // A vertical stop also ends the sideways drift. The speed becomes 1, not 0, so the item drops
    // away from a ceiling and keeps pressing on the floor below.
    if (vertical) {
      c_vx = 0.0;
      c_vy = 1.0;
    } else {
      c_vx = 0.0;
    }
  }
}

void ItemTask::pushOutOfWalls(ICtx& ctx) {
  if (!blockedAt(ctx, sprite.x, sprite.y)) return;
  const int height = c_hit_d - c_hit_u;
  const int width = c_hit_r - c_hit_l;
  // Moves by a whole hit box are tried up, down, left, right, and the first free place wins. If
  // none is free, the item shifts 32 right and 1 down.
  const int moves[4][2] = {{0, -height}, {0, height}, {-width, 0}, {width, 0}};
  int dx = 32;
  int dy = 1;
  for (const auto& move : moves) {
    if (!blockedAt(ctx, sprite.x + move[0], sprite.y + move[1])) {
      dx = move[0];
      dy = move[1];
      break;
    }
  }
  sprite.x += dx;
  sprite.y += dy;
  c_move_x = sprite.x;
  c_move_y = sprite.y;
}

// Water is checked before moving, so its speed limit holds for this step. The vertical step comes
// first, so a landing clears c_vx before the sideways step.
void ItemTask::fall(ICtxItem& face) {
  ICtx& ctx = face;
  if (!c_flyF) c_vy = std::min(c_vy + c_gravity, Shot::kMaxFallSpeed);
  checkWater(face);
  stepAxis(ctx, true);
  stepAxis(ctx, false);
  if (!c_flyF) pushOutOfWalls(ctx);
}

bool ItemTask::inWaterBand(ICtx& ctx, int top, int bottom) {
  return MapCheck::CheckWaterForTask(ctx.enemyContext(), this, sprite.x, sprite.y, c_hit_l, c_hit_r, top, bottom) ==
         kWaterCode;
}

// c_gravity doubles as the in-water state. Entering needs only the top or bottom pixel row of the
// hit box in water, leaving needs both out. Beyond the top or bottom of the screen the state is
// kept.
void ItemTask::checkWater(ICtxItem& face) {
  ICtx& ctx = face;
  const std::int64_t sy = Scroll::Y();
  if (sprite.y + std::int64_t{c_hit_u} + sy < 0 || sprite.y + std::int64_t{c_hit_d} + sy > Const::SCREEN_Y) return;
  if (c_gravity == Shot::kNormalGravity) {
    if (inWaterBand(ctx, c_hit_d - 1, c_hit_d) || inWaterBand(ctx, c_hit_u, c_hit_u + 1)) {
      c_vy = std::min(c_vy, 10.0);
      c_gravity = Shot::kWaterGravity;
      splash(face, true);
    }
  } else if (!inWaterBand(ctx, c_hit_u, c_hit_u + 1) && !inWaterBand(ctx, c_hit_d - 1, c_hit_d)) {
    c_gravity = Shot::kNormalGravity;
    splash(face, false);
  }
}

// The height follows the edge that meets the surface: the lower one when falling in or rising out,
// the upper one when rising in or falling out.
void ItemTask::splash(ICtxItem& face, bool entering) {
  int line = 0;
  if (c_vy == 0.0) {
    line = c_hit_u + (c_hit_d - c_hit_u) / 2;
  } else if ((entering && c_vy > 0.0) || (!entering && c_vy < 0.0)) {
    line = c_hit_d + 8;
  } else {
    line = c_hit_u + 32;
  }
  face.fireEffects(kSplashEffect, {hitCenterX(), sprite.y + line}, kSplashCount, c_hit_r - c_hit_l, self());
  PlaySound(*this, Start::CommonSound::Water);
}

void ItemTask::draw(ICtxDraw& ctx) {
  if (ctx.isScrolling()) return;
  if (State().stage.gameMode == GameMode::Ready && !ctx.stageData().bossRoomF) return;
  if (c_life < 1 || sprite.notDraw != 0 || sprite.picture == nullptr || *sprite.picture <= 0) return;
  if (sprite.sizeX == 0 || sprite.sizeY == 0 || isOutOfScreen() || !System::IsFrameDrawn()) return;
  // Picture rows are 32 apart whatever the item's size, while columns are one item width: row 3,
  // frame 1 of a 16-pixel item starts at 16, 96.
  KitDrawImagePart(sprite.x + Scroll::XInt(), sprite.y + Scroll::Y(), sprite.anime * sprite.sizeX,
                   sprite.graphic * 32, sprite.sizeX, sprite.sizeY, *sprite.picture, 1, 0);
}

}  // namespace YMB
