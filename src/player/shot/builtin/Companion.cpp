// The weapon-11 companion (11): summoned beside the player, it hovers at her
// back, flies at the nearest enemy it can touch and circles it, comes back
// when the target is gone, and flies back into the player and fades when
// the weapon's energy runs low or the weapon is put away. Kind 13 is a
// look-alike, set up at the player as kind 11 is, that stays while the
// companion flag is 1; kind 14 the companion of the player's
// scripted sequences, which flies to points the sequence chooses.
#include <cmath>

#include "app/sound/SoundVoice.h"
#include "platform/Kit.h"
#include "player/shot/builtin/Families.h"
#include "player/shot/builtin/KindKit.h"
#include "player/weapon/WeaponRecords.h"
#include "world/Scroll.h"

namespace YMB::ShotKinds {

namespace {

using Memory = PlayerShotStatic::CompanionMemory;

constexpr int kWeapon = 11;
constexpr int kCompanionPriority = Const::PRIORITY_UNIQUE_WIBBE_PS;
// Used twice: below this energy no companion is set up, and one already out begins to leave.
constexpr double kLeastEnergy = 2.0;
constexpr int kLookAlike = 13;
constexpr int kSequenceCompanion = 14;
constexpr int kCompanionVoices = 29;
constexpr int kSummonVoice = 27;
constexpr int kGreetingDelay = 80;
constexpr int kLowLifeDelay = 40;
constexpr int kDownDelay = 80;
constexpr int kLowLife = 14;
// The state of kind 14's director enemy in which it sends the companion away.
constexpr int kDirectorSendsAway = 9;

// The usual round is hover, attack, return, brake and hover again. Leave can be entered from any
// of these and leads on to fade, from which there is no way back.
enum Step : int { kSetUp = 0, kHover = 1, kAttack = 2, kReturn = 5, kBrake = 7, kLeave = 9, kFade = 13 };

struct Offset {
  int dx, dy;
};
// Where it circles its target, by (c_count / 2) mod 8.
constexpr Offset kRing[8] = {{0, -32}, {-32, -24}, {-32, 0}, {-24, 24}, {0, 32}, {24, 24}, {32, 0}, {24, -24}};

// An entry outside the voice group plays nothing, though with stopFirst the voices already playing
// have been stopped by then.
void PlayCompanionVoice(int entry, bool stopFirst) {
  if (stopFirst) Sound::StopVoiceGroup(kCompanionVoices);
  const auto voices = Sound::VoiceGroup(kCompanionVoices);
  if (entry < 0 || static_cast<std::size_t>(entry) >= voices.size()) return;
  Sound::PlayVoice(&voices[static_cast<std::size_t>(entry)], kCompanionVoices, -1.0f);
}

// Changes step and restarts c_count, from which the hover's bobbing and the circling of the target
// are timed.
void Go(PlayerShotStatic& shot, int step) {
  shot.c_status = step;
  shot.c_count = 0;
}

// The point 48 pixels behind the player's frame centre.
void Anchor(int& x, int& y) {
  const PlayerRecord& player = Player();
  // Way 1 subtracts 48 and way 0 adds it. With player.x 100 and width 32, the centre is 116 and
  // the point lies at 68 or 164.
  x = static_cast<int>(player.x) + player.width / 2 + 48 - 96 * player.way;
  y = static_cast<int>(player.y) + player.height / 2;
}

// Kind 14 flies where the sequence wants it.
void TargetPoint(const PlayerShotStatic& shot, int& x, int& y) {
  // Anchor fills both coordinates first, so a phase that replaces only x keeps the height of the
  // player's middle.
  Anchor(x, y);
  if (shot.c_num != kSequenceCompanion) return;
  const BossPhase phase = CurrentBossPhase();
  // Subtracting the scroll turns screen column 320 into a world position.
  if (phase == BossPhase::SequenceJumpBack || phase == BossPhase::SequenceHoldChange) x = 320 - Scroll::XInt();
  if (phase == BossPhase::CompanionBeside) x = PlayerCentreX() - 96;
  // On stage 0 the sequence's director sends it far off to the upper left.
  const ITask* director = ITask::getParent(shot);
  if (State().stage.number == 0 && director != nullptr && director->isEnemy() &&
      director->c_status == kDirectorSendsAway) {
    x = -1920 - Scroll::XInt();
    y = -2880 - Scroll::Y();
  }
}

void SetUp(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const int kind = shot.c_num;
  // The look-alike carries no attack, while kinds 11 and 14 strike with 8.
  const int attack = kind == kLookAlike ? 0 : 8;
  shot.setUpAtPlayer(face, true, Player().way, 64, 56, 32, 32, {4, 28, 4, 28}, attack, Picture("weapon11.bmp"), false,
                     true, 0.0, 0.0);
  shot.sprite.alpha = 1.0f;
  shot.sprite.blend = 2;
  shot.c_ScrollDrawF = true;
  if (kind != kLookAlike) {
    shot.sprite.drawType = 1;
    shot.c_StrongF = true;
    shot.c_NotDeleteF = true;
    shot.c_NoWayF = true;
    shot.sprite.notDrawWay = 1;
  }
  shot.c_org_v = 0.0;
  // One empty slot for the target, which Target reads as the last child.
  shot.children().assign(1, std::weak_ptr<ITask>());
  shot.companion = Memory{};
  // Starts from the present life, so the first TickVoices sees no drop that happened before the
  // summoning.
  shot.companion.previousLife = Player().life;
  if (kind == kWeapon) {
    PlaySound(shot, Start::CommonSound::Wibbe);
    if (!WeaponDemo()) {
      PlayPlayerVoice(kSummonVoice);
      // The greeting waits 80 steps, leaving room for the player's own summoning voice.
      shot.companion.greetingTimer = kGreetingDelay;
    }
  }
  Go(shot, kHover);
}

// The companion's voices: a greeting after the summoning, and remarks when
// the player's life runs low or out.
void TickVoices(PlayerShotStatic& shot) {
  Memory& memory = shot.companion;
  const int life = Player().life;
  if (memory.previousLife > kLowLife && life <= kLowLife) memory.lowLifeTimer = kLowLifeDelay;
  if (memory.previousLife > 0 && life < 1) memory.downTimer = kDownDelay;
  memory.previousLife = life;
  if (memory.greetingTimer > 0 && --memory.greetingTimer == 0) PlayCompanionVoice(KitRandom(1), true);
  if (memory.lowLifeTimer > 0 && --memory.lowLifeTimer == 0) PlayCompanionVoice(2, true);
  if (memory.downTimer > 0 && --memory.downTimer == 0) PlayCompanionVoice(3 + KitRandom(1), true);
}

// Each kind has its own reason to go. The weapon's companion leaves on low energy, a change of
// weapon, a cleared stage, or a late boss phase of stage 13.
bool LeavesNow(const PlayerShotStatic& shot) {
  switch (shot.c_num) {
    case kLookAlike:
      // The look-alike stays only once the companion has been met: the one
      // flag the encounter and the opening talk raise.
      return State().shell.progressFlags.prologue != 1;
    case kSequenceCompanion:
      return CurrentBossPhase() == BossPhase::CompanionLeaves;
    default:
      return Energy(kWeapon) < kLeastEnergy || CurrentWeapon() != kWeapon || CurrentGameMode() == GameMode::StageClear ||
             (State().stage.number == 13 && CurrentBossPhase() > BossPhase::GaugeLast);
  }
}

// Sets the limit from the normal weapon's value instead of raising its own, so calling it on each
// step does not make it grow: a normal limit of 3 gives 4 every time. If either record is missing,
// nothing changes.
void GiveWeaponSlot() {
  WeaponRecord* companion = Weapons::Find(kWeapon);
  const WeaponRecord* normal = Weapons::Find(0);
  if (companion != nullptr && normal != nullptr) companion->maxblid = normal->maxblid + 1;
}

// Gives null when there is no child, when the target has expired or when it is no ITaskNPC. The
// raw pointer does not keep the target alive, so fetch it anew in each step and never store it.
ITaskNPC* Target(PlayerShotStatic& shot) {
  if (shot.children().empty()) return nullptr;
  return dynamic_cast<ITaskNPC*>(shot.children().back().lock().get());
}

// Without a target the current step simply goes on. With one, the attack starts at speed 1 and not
// yet touching.
void Search(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.children().empty()) shot.children().assign(1, std::weak_ptr<ITask>());
  if (PlayerShotTask::findHomingTarget(shot, face)) {
    shot.c_org_v = 1.0;
    shot.companion.touching = false;
    Go(shot, kAttack);
  }
}

// Two phases share this step: a straight approach until the hit boxes touch, then circling until
// they part.
void Attack(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  ICtx& ctx = face;
  ITaskNPC* target = Target(shot);
  // The null test stands first because the later ones read through the pointer.
  const bool lost = target == nullptr || target == &shot || target->isDead() || target->c_life < 1 ||
                    target->isOutOfScreen();
  if (Player().controlStop != 0 || ctx.isScrolling() || Player().life < 1 || lost) {
    shot.companion.touching = false;
    Go(shot, kReturn);
    return;
  }
  if (!shot.companion.touching) {
    // From 1 the speed climbs by 0.2 a step and reaches 10 after 45 steps.
    shot.c_org_v += 0.2;
    if (shot.c_org_v > 10.0) shot.c_org_v = 10.0;
    shot.aimAtTaskCentre(*target, 0, 0, shot.c_org_v);
    if (PlayerShotTask::hitBoxesTouch(shot, *target)) shot.companion.touching = true;
    return;
  }
  // Circling runs at a steady 6, and an approach after losing touch speeds up from there.
  shot.c_org_v = 6.0;
  // The aim moves to the next ring point every two counts, so a lap takes 16. At c_count 6 the
  // index is 3, the point 24 left of and 24 below the target's centre.
  const Offset& offset = kRing[(shot.c_count / 2) % 8];
  shot.aimAtTaskCentre(*target, offset.dx, offset.dy, shot.c_org_v);
  if (!PlayerShotTask::hitBoxesTouch(shot, *target)) shot.companion.touching = false;
}

// The goal is worked out anew on each step, since it moves with the player.
void Return(PlayerShotStatic& shot) {
  int ax = 0;
  int ay = 0;
  TargetPoint(shot, ax, ay);
  shot.c_org_v += 0.1;
  const double dx = static_cast<double>(ax) - shot.centerX();
  const double dy = static_cast<double>(ay) - shot.centerY();
  const double distance = std::sqrt(dx * dx + dy * dy);
  // Stays negative at 256 pixels or more, meaning no limit. Nearer in, the limit falls with the
  // distance, so the companion slows before arriving: at 100 pixels a speed of 7.5 is cut to 6,
  // and under 32 pixels to 2.
  double cap = -1.0;
  if (distance < 32.0) {
    cap = 2.0;
  } else if (distance < 64.0) {
    cap = 4.0;
  } else if (distance < 128.0) {
    cap = 6.0;
  } else if (distance < 256.0) {
    cap = 8.0;
  }
  if (cap > 0.0 && shot.c_org_v > cap) shot.c_org_v = cap;
  shot.aimAtPoint(shot.c_org_v, ax, ay);
  if (PlayerShotTask::containsPoint(shot, ax, ay)) Go(shot, kBrake);
}

double TowardZero(double value) {
  if (value > 0.0) return value > 0.1 ? value - 0.1 : 0.0;
  if (value < 0.0) return value < -0.1 ? value + 0.1 : 0.0;
  return 0.0;
}

// A companion already off the screen ends without a fade.
int Leave(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  if (shot.isBoxOffScreen()) return shot.end(face);
  const PlayerRecord& player = Player();
  // Aims 8 pixels behind the player's centre, on the side away from her facing.
  const int px = static_cast<int>(player.x) + player.width / 2 + 8 - 16 * player.way;
  const int py = PlayerCentreY() + 4;
  shot.c_org_v += 0.1;
  if (shot.c_org_v > 5.0) shot.c_org_v = 5.0;
  shot.aimAtPoint(shot.c_org_v, px, py);
  if (PlayerShotTask::containsPoint(shot, px, py)) {
    // Fade adds these offsets to the player's position, so the companion stays fixed to her while
    // it vanishes.
    shot.companion.offsetX = shot.sprite.x - static_cast<int>(player.x);
    shot.companion.offsetY = shot.sprite.y - static_cast<int>(player.y);
    shot.c_vx = 0.0;
    shot.c_vy = 0.0;
    shot.c_NotMoveF = true;
    Go(shot, kFade);
  }
  return kActed;
}

int Fade(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const PlayerRecord& player = Player();
  shot.sprite.x = static_cast<int>(player.x) + shot.companion.offsetX;
  shot.sprite.y = static_cast<int>(player.y) + shot.companion.offsetY;
  shot.c_move_x = shot.sprite.x;
  shot.c_move_y = shot.sprite.y;
  shot.sprite.alpha -= 0.02f;
  if (shot.sprite.alpha < 0.0f) return shot.end(face);
  return kActed;
}

}  // namespace

// The first call sets up or refuses; later calls settle leaving before anything else and only then
// run the current step.
int Companion(PlayerShotStatic& shot, ICtxPlayerShot& face) {
  const int kind = shot.c_num;
  if (shot.c_status == kSetUp) {
    if (kind == kWeapon) {
      shot.c_priority = kCompanionPriority;
      // Only one holder of this priority may be out. Otherwise this shot is replaced by a normal
      // one at the player's position and ends itself.
      if (OtherByPriority(face, shot, kCompanionPriority) != nullptr || Energy(kWeapon) < kLeastEnergy) {
        // Weapon 11 fires the normal shot while its companion is out or tired.
        const PlayerRecord& player = Player();
        face.createPlayerShot(0, {static_cast<int>(player.x), static_cast<int>(player.y)}, FacingOf(player.way),
                              Const::PRIORITY_NONE, shot.self());
        return shot.end(face);
      }
    }
    // Sharing the priority makes a weapon-11 shot find the sequence's companion too and fire the
    // normal shot.
    if (kind == kSequenceCompanion) shot.c_priority = kCompanionPriority;
    SetUp(shot, face);
    return kActed;
  }
  if (kind == kWeapon) TickVoices(shot);
  // Fade and leave return before the LeavesNow test, which would otherwise restart the leaving on
  // each step and put the speed back to 0.
  if (shot.c_status == kFade) return Fade(shot, face);
  if (shot.c_status == kLeave) return Leave(shot, face);

  if (KitRandom(99) < 15) EffectsAtCentre(shot, face, 8, 1);
  if (kind != kLookAlike) GiveWeaponSlot();
  const bool second = shot.c_count % 2 == 1;
  shot.sprite.picture = Picture(second ? "weapon11_2.bmp" : "weapon11.bmp");
  shot.sprite.blend = second ? 1 : 2;
  if (LeavesNow(shot)) {
    // The remark is for running out of energy only, not for the other reasons to leave.
    if (kind == kWeapon && Energy(kWeapon) < kLeastEnergy) PlayCompanionVoice(5, false);
    shot.c_org_v = 0.0;
    Go(shot, kLeave);
    return kActed;
  }

  switch (shot.c_status) {
    case kHover: {
      const double bob = kind == kLookAlike ? 0.125 : 0.25;
      shot.c_vx = 0.0;
      // Rises for 30 counts and sinks for 30, a swing of 7.5 pixels, or 3.75 for the look-alike.
      shot.c_vy = shot.c_count % 60 < 30 ? -bob : bob;
      int ax = 0;
      int ay = 0;
      TargetPoint(shot, ax, ay);
      if (!PlayerShotTask::containsPoint(shot, ax, ay)) {
        shot.c_org_v = 1.0;
        Go(shot, kReturn);
      } else {
        Search(shot, face);
      }
      break;
    }
    case kAttack:
      Attack(shot, face);
      break;
    case kReturn:
      Return(shot);
      break;
    case kBrake:
      shot.c_vx = TowardZero(shot.c_vx);
      shot.c_vy = TowardZero(shot.c_vy);
      if (shot.c_vx == 0.0 && shot.c_vy == 0.0) Go(shot, kHover);
      // Comes after the change to hover, so a target found in this step overrides it with the
      // attack.
      Search(shot, face);
      break;
    default:
      break;
  }
  return kActed;
}

}  // namespace YMB::ShotKinds
