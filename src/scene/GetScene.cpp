#include "scene/GetScene.h"

#include <cstdio>
#include <memory>
#include <span>

#include "app/FrameTiming.h"
#include "app/Log.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/ScreenTransition.h"
#include "app/input/InputButtons.h"
#include "app/resources/CommonResources.h"
#include "app/resources/ResourceRegistries.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"

namespace YMB {
namespace {

constexpr int kPlayerVoices = 1;
constexpr int kStandX = 152;
constexpr int kStandY = 172;
constexpr int kWorldStopsAt = 251;
constexpr int kBlinkEnd = 133;
constexpr int kTypingEnd = 1000;
constexpr int kSecondWordColumn = 20;
constexpr int kPictureWidth = 443;
constexpr int kPictureX = 197;

struct Demonstration {
  const char* caption;
  std::array<int, 5> triggers;
};

// By weapon 1 to 8; the third character's names, then the others'.
constexpr Demonstration kThirdKind[] = {
    {"MULDATREVEN                ", {170, 195, -1, -1, -1}}, {"MULDASORVEN                ", {180, -1, -1, -1, -1}},
    {"DENVAHORMALT               ", {180, 220, -1, -1, -1}}, {"UBATRENK                   ", {150, 200, -1, -1, -1}},
    {"UBADALMUTH                 ", {180, 220, -1, -1, -1}}, {"BAVOPRASEK                 ", {150, 195, 220, 245, -1}},
    {"TALMERN             MASPERT", {150, -1, -1, -1, -1}},  {"GORMELPANDUKE              ", {170, -1, -1, -1, -1}},
};
constexpr Demonstration kOtherKinds[] = {
    {"TALMERN             QUINSEL", {150, -1, -1, -1, -1}},   {"KESSRA              GLUMM", {150, -1, -1, -1, -1}},
    {"DUSKA               GRIMBOLT", {150, 195, -1, -1, -1}}, {"KEVO                SNAR", {160, 180, 200, 220, 240}},
    {"WIDRA               DALMUTH", {167, 187, 207, 227, 247}}, {"DIE VESLAMOR        HOBRANK", {150, 195, 220, 245, -1}},
    {"NARVOS              FASKO", {240, -1, -1, -1, -1}},     {"XANTHEL             VIRN", {150, -1, -1, -1, -1}},
};
// The special items: weapon 10 after stage 5, weapon 9 after stage 9.
constexpr Demonstration kThirdKindItem10 = {"GOLVANDS            MELBIK", {150, -1, -1, -1, -1}};
constexpr Demonstration kOtherItem10 = {"DROMENWASKEL        -ZWEI-", {162, -1, -1, -1, -1}};
constexpr Demonstration kThirdKindItem9 = {"GOLVANDSxKARB              ", {150, -1, -1, -1, -1}};
constexpr Demonstration kOtherItem9 = {"DROMENWASKEL        -EINS-", {170, -1, -1, -1, -1}};

bool ThirdKind() { return State().player.kind == PlayerKind::Third; }
PlayerRecord& Record() { return State().player.record; }
void Own(int weapon) { State().player.weaponRecords[static_cast<std::size_t>(weapon)].owned = 1; }

// The weapon a stage's boss gives, and the special item after it.
int ItemAfter(int weapon) { return weapon == 4 ? 10 : weapon == 8 ? 9 : -1; }

const Demonstration& DemonstrationOf(int weapon, bool secondPass) {
  const bool third = ThirdKind();
  if (secondPass) {
    if (weapon == 10) return third ? kThirdKindItem10 : kOtherItem10;
    return third ? kThirdKindItem9 : kOtherItem9;
  }
  return (third ? kThirdKind : kOtherKinds)[weapon - 1];
}

// A fixed line per weapon for the third character; the others speak the
// table entry of the weapon.
void PlayWeaponVoice(int weapon) {
  const std::span<int> voices = Sound::VoiceGroup(kPlayerVoices);
  if (weapon < 0 || weapon >= static_cast<int>(voices.size())) return;
  Sound::PlayVoice(&voices[static_cast<std::size_t>(weapon)], -1, -1.0f);
}

void SetButton(int button, int state) { State().input.buttons[static_cast<std::size_t>(button)] = state; }

}  // namespace

GetScene::GetScene() : SceneBase(std::make_shared<Impl>()) {}

int GetScene::Impl::ShotKindOf(PlayerKind kind, int weapon) {
  if (kind != PlayerKind::Third) return weapon;
  if (weapon == 3 || weapon == 5 || weapon == 9) return weapon + 10;
  if (weapon == 10) return 110;
  return weapon;
}

void GetScene::Impl::load() {
  secondPass = false;
  const int stage = State().stage.number;
  weapon = stage - 1;
  Record().frame = 0;
  System::ReleaseStageResources();
  if (!GivesWeapon(stage)) {
    // Only the bosses of stages 2 to 9 carry a weapon.
    Log::Info("GetScene", "stage %d gives no weapon", stage);
    return;
  }
  if (ThirdKind()) Sound::PlayBgm("new_weapon", -1, -1.0f);
  background_.load("data/common/graphic/get/get_bg.bmp");
  character_.load("data/common/graphic/get/get00.bmp");
  char path[64];
  std::snprintf(path, sizeof path, "data/common/graphic/get/get%02d.bmp", weapon);
  weaponPicture_.load(path);
  Own(weapon);
  world_->startDemoWorld();
}

// The shots read the demonstration flag for as long as the world runs (the
// stream keeps throwing, the bomb's fuse stays short), so it stays raised
// until the scene is left; the next stage must not inherit it.
void GetScene::Impl::leave() {
  Record().weaponDemoF = false;
  leaveWorldScene();
}

bool GetScene::Impl::setUpPass() {
  world_->spawner().addPlayerForDisplay(ToInt(State().player.kind));
  world_->spawner().addDemoPlayerEventDefault();
  caption.clear();
  shownLength = 0;
  if (Draw::ScreenTransition(Draw::kFadeToBlack, *this, 5) == 1) return false;
  PlayerRecord& record = Record();
  record.x = kStandX;
  record.y = kStandY;
  record.way = 0;
  record.life = 28;
  record.actionTimer = 0;
  record.modeCount = record.modeCount2 = 0;
  record.weaponDemoF = true;
  State().stage.drawValues.scrollX = 0.0;
  State().stage.drawValues.scrollY = 0;
  State().player.currentWeapon = 0;
  State().stage.gameMode = GameMode::Play;
  if (State().player.kind != PlayerKind::Second) Player::LoadSpriteVariant(0);
  if (secondPass) {
    weapon = ItemAfter(weapon);
    Own(weapon);
    weaponPicture_.load("data/common/graphic/get/get09.bmp");
    if (ThirdKind()) {
      character_.load("data/common/graphic/get/get09.bmp");
      record.hidden = true;
    }
  }
  const Demonstration& shown = DemonstrationOf(weapon, secondPass);
  caption = shown.caption;
  triggers = shown.triggers;
  char path[64];
  std::snprintf(path, sizeof path, "data/common/graphic/get/name%02d.bmp", weapon);
  nameSheet_.load(path);
  // Every character stands on the floor row, not only the third as the
  // demonstration was first laid out: without it the first character's bomb
  // falls through the painted floor and goes off far below the picture, so
  // its demonstration showed nothing.
  world_->makeDemoFloor();
  State().shell.frameSkipFlag = 0;
  return true;
}

void GetScene::Impl::update(int& result) {
  result = 0;
  const int stage = State().stage.number;
  if (!GivesWeapon(stage)) {
    finish(SceneId::ClearScene, true, false);
    return;
  }
  if (State().player.kind == PlayerKind::Second) {
    Own(weapon);
    if (ItemAfter(weapon) != -1) Own(ItemAfter(weapon));
    finish(SceneId::ClearScene, true, false);
    return;
  }
  if (counter == 0 && !setUpPass()) {
    result = 1;
    return;
  }
  demonstrate();
  typeCaption();
  if (counter < kWorldStopsAt) stepWorld();
  if (counter > kLastFrame) {
    if (ItemAfter(weapon) == -1 || secondPass) {
      finish(SceneId::ClearScene, true, false);
    } else {
      counter = -1;
      secondPass = true;
    }
    State().shell.frameSkipFlag = 0;
  }
}

void GetScene::Impl::demonstrate() {
  // The character stands facing left while the weapon is fired.
  SetButton(Input::kLeft, Input::KEY_HOLD);
  for (int button : {Input::kRight, Input::kUp, Input::kDown, Input::kShot}) SetButton(button, Input::KEY_FREE);
  if (counter == 46) counter = 80;
  if (counter >= 80 && counter <= 119) State().player.currentWeapon = counter % 4 >= 2 ? weapon : 0;
  if (counter == 120) counter = kBlinkEnd;
  // The second pass held no weapon change, so the item's platform, which
  // leaves when the weapon differs from the one the last change saw, met the
  // first pass's weapon and left on its first frame. Once the blink is over
  // the item is the weapon held, and the change sees it.
  if (!secondPass || counter >= kBlinkEnd) world_->onWeaponChanged();
  if (counter == triggers[0]) PlayWeaponVoice(weapon);
  for (int k = 0; k < kTriggerCount; ++k) {
    if (triggers[static_cast<std::size_t>(k)] != counter || counter < 0) continue;
    aimShot(k);
    const PlayerRecord& record = Record();
    const int kind = ShotKindOf(State().player.kind, State().player.currentWeapon);
    fired.push_back({counter, kind});
    world_->spawner().fireWeaponForDemo(kind, {static_cast<int>(record.x), static_cast<int>(record.y)},
                                        record.way == 1 ? Facing::Right : Facing::Left);
    Record().firing = true;
    Record().shotMotion = 1;
  }
  if (counter < kWorldStopsAt) ++Record().actionTimer;
}

// Some weapons are shown aimed: the third character's first weapon up on
// its second shot; the fourth weapon of the others down and up, level and
// then slanted.
void GetScene::Impl::aimShot(int triggerIndex) {
  const auto push = [](int button) { SetButton(button, Input::KEY_PUSH); };
  if (ThirdKind()) {
    if (weapon == 1 && triggerIndex == 1) {
      push(Input::kLeft);
      push(Input::kUp);
    }
    return;
  }
  if (weapon != 4 || secondPass) return;
  switch (triggerIndex) {
    case 1: push(Input::kDown); SetButton(Input::kLeft, Input::KEY_FREE); break;
    case 2: push(Input::kUp); SetButton(Input::kLeft, Input::KEY_FREE); break;
    case 3: push(Input::kDown); push(Input::kLeft); break;
    case 4: push(Input::kUp); push(Input::kLeft); break;
    default: break;
  }
}

// One letter every fifth frame; a run of blanks in the first word jumps to
// the second.
void GetScene::Impl::typeCaption() {
  if (counter <= kWorldStopsAt - 1 || counter % 5 != 0 || shownLength >= kCaptionLength || counter >= kTypingEnd) return;
  if (shownLength >= static_cast<int>(caption.size())) {
    counter = kTypingEnd;
    return;
  }
  const char letter = caption[static_cast<std::size_t>(shownLength)];
  ++shownLength;
  if (letter != ' ') Sound::PlayEffect(-1, Start::CommonSoundVariable(Start::CommonSound::Button1), -1.0f);
  else if (shownLength >= 2 && caption[static_cast<std::size_t>(shownLength - 2)] == ' ' && shownLength - 1 < 19)
    shownLength = kSecondWordColumn;
}

void GetScene::Impl::draw() {
  Draw::RectGraph(0, 0, 640, 480, 0, 0, background_.handle(), 0, 0, 0);
  drawWorldTasks();
  const bool settled = counter > 40 || counter == -1;
  const int picture = settled && State().player.currentWeapon == weapon ? weaponPicture_.handle() : character_.handle();
  const int x = settled ? kPictureX : 637 - 11 * counter;
  Draw::RectGraph(0, 0, kPictureWidth, 480, x, 0, picture, 1, 0, 0);
  drawCaption();
  if (counter == 0) Draw::ScreenTransition(Draw::kFadeFromBlack, *this, 5);
}

void GetScene::Impl::drawCaption() {
  for (int i = 0; i < shownLength && i < static_cast<int>(caption.size()); ++i) {
    if (caption[static_cast<std::size_t>(i)] == ' ') continue;
    const int row = i / 20;
    const int column = i - 14 * row;
    Draw::RectGraph(24 * column, 40 * row, 24 * column + 24, 40 * row + 40, 30 + 12 * column, 253 + 26 * row,
                    nameSheet_.handle(), 1, 0, 0);
  }
}

// The second pass starts on an emptied world.
void GetScene::Impl::postDraw(int& result) {
  result = 0;
  const bool passEnded = counter == -1;
  ++counter;
  if (passEnded) world_->killAllTasks();
}

}  // namespace YMB
