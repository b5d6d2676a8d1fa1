/*
 * Loads the common pictures, sounds and player sheets, finds their handle variables by name, and
 * swaps in the extra files of the current player kind. A picture name leads to a place in the list
 * and from there to a variable in the game state. The kind lists in CommonResourceState record
 * what has to be released when the kind goes, and its replaced list names the common pictures that
 * now hold a kind's own file. ChangePlayerKind first returns to kind 0, then loads the wanted set,
 * and runs LoadSystemGraphics last, which passes over the replaced pictures. Loading is done under
 * a CommonLoad guard.
 */
#include "app/resources/CommonResources.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/Log.h"
#include "app/draw/Graphic.h"
#include "app/draw/GraphicRestore.h"
#include "app/draw/SystemPictures.h"
#include "app/draw/WorkScreens.h"
#include "app/sound/SoundEffect.h"
#include "app/sound/SoundVoice.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::Start {

namespace {

constexpr char kCommonGraphic[] = "data/common/graphic/";
constexpr int kPlayerVoiceCategory = 1;

// The system pictures in load order, under "data/common/graphic/". The last
// three are not in the original list: nothing else loads the shutter passage,
// the gauges and the extra-life icon for player kind 0.
constexpr const char* kSystemPictures[] = {
    "system/number.bmp", "system/cursor.bmp", "effect/damage_effect.bmp", "effect/sliding_effect.bmp",
    "effect/sweat.bmp", "effect/effect_dead_001.bmp", "effect/effect_dead_002.bmp", "effect/effect_dead_003.bmp",
    "effect/effect_dead_004.bmp", "effect/effect_dead_005.bmp", "effect/effect_dead_006.bmp",
    "effect/effect_dead_007.bmp", "effect/effect_dead_008.bmp", "effect/effect_dead_009.bmp",
    "effect/effect_dead_010.bmp", "effect/smash.bmp", "effect/bubble.bmp", "system/bossgauge.bmp",
    "system/item_life.bmp", "system/item_weapon.bmp", "system/item_eb.bmp", "system/item_lb.bmp",
    "mapchip/shutter.bmp", "system/bar.bmp", "shot/weapon00.bmp", "shot/s200.bmp", "shot/weapon11.bmp",
    "shot/weapon11_2.bmp", "shot/s500.bmp", "shot/weapon04.bmp", "shot/weapon04_effect.bmp", "shot/weapon06.bmp",
    "shot/s700.bmp", "shot/weapon09.bmp", "shot/weapon09_wing.bmp", "shot/weapon10.bmp", "shot/weapon10_wing.bmp",
    "effect/sf_square.bmp", "effect/cross_light.bmp", "shot/s300.bmp", "shot/s301.bmp", "shot/s310.bmp",
    "shot/s311.bmp", "effect/zb_black.bmp", "effect/zb_red.bmp", "shot/weapon03a.bmp", "shot/weapon03b.bmp",
    "shot/s901.bmp", "shot/s600.bmp", "shot/s620.bmp", "shot/s001.bmp", "system/menu_sel01.bmp",
    "system/menu_sel02.bmp", "system/menu_sel03.bmp", "system/menu_sel04.bmp", "system/menu_sel_normal01.bmp",
    "system/menu_sel_normal02.bmp", "system/menu_sel_normal03.bmp", "system/menu_sel_normal04.bmp",
    "effect/fade.bmp", "effect/white.bmp", "effect/explosion.bmp", "effect/fire_effect.bmp",
    "effect/fire_effect_2.bmp", "effect/fire_effect_blue.bmp", "effect/wind_effect.bmp", "effect/shot_light.bmp",
    "effect/charge_fire.bmp", "effect/charge_light.bmp", "effect/change_light.bmp", "effect/cruel_light.bmp",
    "effect/emerald.bmp", "effect/wing.bmp", "effect/rain_particle.bmp", "effect/white_light.bmp",
    "mapchip/shutter_up.bmp", "system/gauge.bmp", "system/item_1up.bmp",
    // The items' pictures (the life, weapon and energy ones are above).
    "system/item_wibbe.bmp", "system/item_life2.bmp", "system/item_coin.bmp", "system/item_point.bmp",
    // The built-in particles' pictures no other list loads.
    "effect/dirt.bmp", "effect/dirt_yellow.bmp", "effect/note.bmp", "effect/jump_effect.bmp",
    "effect/e240_fragment.bmp", "effect/e250_fragment.bmp", "effect/e3600_fragment.bmp",
    "effect/kolve_warp_light.bmp", "effect/warp_bat.bmp", "effect/shadow.bmp", "effect/glass_light.bmp",
    "effect/red_light.bmp", "effect/yeldra_shot_effect.bmp", "effect/ombrea_effect.bmp", "effect/selk_effect.bmp",
    "effect/fennrik_effect.bmp", "effect/pirwen_effect.bmp", "effect/small_flash.bmp", "effect/zerla_ball.bmp",
    "effect/zerla_shard.bmp", "effect/zerla_flash.bmp", "effect/zerla_erec_circle.bmp",
    "effect/zerla_shot_circle.bmp", "effect/zerla_laser_circle_1.bmp", "effect/zerla_laser_circle_2.bmp",
    "effect/zerla_machine_blood.bmp", "effect/zerla_debris.bmp", "shot/gw00.bmp", "shot/gw01.bmp",
    "shot/gw02.bmp", "shot/gw03.bmp", "shot/gw04.bmp", "shot/gw05.bmp",
    // Enemy shots that hurt yet had no picture anywhere: the long bullet,
    // the wavy bullet and the tornado.
    "shot/s004.bmp", "shot/s012w.bmp", "shot/s850.bmp",
    // The final boss's pictures of its particles (floating pieces, debris,
    // laser beams) and two particle pictures no set loads.
    "effect/zerla_piece_1.bmp", "effect/zerla_piece_2.bmp", "effect/zerla_piece_3.bmp", "effect/zerla_piece_4.bmp",
    "effect/zerla_debris_1.bmp", "effect/zerla_debris_2.bmp", "effect/zerla_debris_3.bmp",
    "effect/zerla_debris_4.bmp", "effect/s2160a_1.bmp", "effect/s2160a_2.bmp", "effect/s2160a_3.bmp",
    "effect/s2160a_4.bmp", "effect/s2160b_1.bmp", "effect/s2160b_2.bmp", "effect/s2160b_3.bmp",
    "effect/s2160b_4.bmp", "effect/ghost.bmp", "effect/cross.bmp",
};
// A picture's place in this list also indexes systemPictures and the table of NamedSlots, so the
// list and the array size must change together.
static_assert(std::size(kSystemPictures) == kSystemPictureCount);

// System pictures that only the edition folder "data/graphic/" holds, loaded
// for every player kind. Weapon 0's full-charged shot (kinds 100, 120 and 130)
// belongs to player kind 0, yet only kind 1's set names its picture, so kind 0
// would fire it invisible.
constexpr char kEditionGraphic[] = "data/graphic/";
constexpr const char* kEditionPictures[] = {"shot/yvorde_shot_p.bmp"};
static_assert(std::size(kEditionPictures) == kEditionPictureCount);

// LoadSounds casts a name's position to CommonSound, so this order and the enum's must agree; a
// name inserted in the middle would shift every later sound to the wrong variable.
constexpr const char* kCommonSounds[] = {
    "pause", "dec", "jump", "jumpend", "dead", "menu", "warp", "clear_warp", "shot", "charge",
    "charge_max", "chargeshot", "button1", "cursor", "damage", "break", "nodamage", "life", "1up", "item",
    "shutter", "s001", "s003", "burn", "kevosnar", "don00", "ken02", "metal00", "storm", "icicle",
    "bom_set", "duska", "duska_charge", "dalmuth", "s002", "xanthel", "xanthel_charge", "wibbe", "water",
    "coin", "score",
};

// Pictures the shell's own routines draw have their own variables, resolved
// on every use: the variables live in the current game state.
struct NamedPicture {
  const char* name;
  int* (*variable)();
};

// The names must be spelled exactly as in kSystemPictures. One that differs matches nothing in
// NamedSlots, and its picture would be loaded into the general array while the drawing code reads
// a variable left unset.
constexpr NamedPicture kNamedPictures[] = {
    {"system/number.bmp", [] { return &State().graphics.numberPicture; }},
    {"system/cursor.bmp", [] { return &State().graphics.cursor; }},
    {"effect/damage_effect.bmp", [] { return &State().graphics.damageEffect; }},
    {"effect/sliding_effect.bmp", [] { return &State().graphics.slidingEffect; }},
    {"effect/sweat.bmp", [] { return &State().graphics.sweat; }},
    {"effect/smash.bmp", [] { return &State().graphics.smash; }},
    {"effect/bubble.bmp", [] { return &State().graphics.bubble; }},
    {"system/bossgauge.bmp", [] { return &State().graphics.bossGauge; }},
    {"mapchip/shutter.bmp", [] { return &State().graphics.shutter; }},
    {"mapchip/shutter_up.bmp", [] { return &State().graphics.shutterUp; }},
    {"system/bar.bmp", [] { return &State().graphics.seekBar; }},
    {"system/gauge.bmp", [] { return &State().graphics.gaugeSheet; }},
    {"shot/weapon00.bmp", [] { return &State().graphics.weapon00; }},
    {"shot/weapon06.bmp", [] { return &State().graphics.cursorBox; }},
    {"system/menu_sel01.bmp", [] { return &State().graphics.menuSelected[0]; }},
    {"system/menu_sel02.bmp", [] { return &State().graphics.menuSelected[1]; }},
    {"system/menu_sel03.bmp", [] { return &State().graphics.menuSelected[2]; }},
    {"system/menu_sel04.bmp", [] { return &State().graphics.menuSelected[3]; }},
    {"system/menu_sel_normal01.bmp", [] { return &State().graphics.menuNormal[0]; }},
    {"system/menu_sel_normal02.bmp", [] { return &State().graphics.menuNormal[1]; }},
    {"system/menu_sel_normal03.bmp", [] { return &State().graphics.menuNormal[2]; }},
    {"system/menu_sel_normal04.bmp", [] { return &State().graphics.menuNormal[3]; }},
    {"effect/fade.bmp", [] { return &State().graphics.fadePanel; }},
    {"effect/white.bmp", [] { return &State().graphics.whitePicture; }},
};

// Fetched anew on each call, since the tables that outlive a game state must not keep addresses
// inside it.
CommonResourceState& Held() { return State().common; }

// Where each system picture's variable is: its entry among the named
// pictures, or one of the two below. Worked out once: particles and shots
// look their pictures up by name every frame.
constexpr int kOwnSlot = -1;
// Negative like kOwnSlot, so that neither can be taken for an index into kNamedPictures, which
// starts at 0.
constexpr int kExtraLifeSlot = -2;

// Built on the first call and kept. It holds only slot numbers, no addresses, so it stays right
// when the game state is replaced. For example "effect/smash.bmp" stands at place 15 of the
// picture list and 5 of the named ones, so found[15] is 5, while place 5,
// "effect/effect_dead_001.bmp", has no named entry and gets kOwnSlot.
const std::array<int, kSystemPictureCount>& NamedSlots() {
  static const std::array<int, kSystemPictureCount> slots = [] {
    std::array<int, kSystemPictureCount> found{};
    for (std::size_t index = 0; index < found.size(); ++index) {
      found[index] = std::strcmp(kSystemPictures[index], "system/item_1up.bmp") == 0 ? kExtraLifeSlot : kOwnSlot;
      for (std::size_t named = 0; named < std::size(kNamedPictures); ++named) {
        if (std::strcmp(kNamedPictures[named].name, kSystemPictures[index]) == 0) {
          found[index] = static_cast<int>(named);
          break;
        }
      }
    }
    return found;
  }();
  return slots;
}

// The index must lie below kSystemPictureCount; nothing is checked here. Loading and lookup by
// name both come through this method, which is what makes them agree on the variable.
int* PictureVariable(std::size_t index) {
  const int slot = NamedSlots()[index];
  if (slot >= 0) return kNamedPictures[slot].variable();
  if (slot == kExtraLifeSlot) return &Held().item1Up;
  return &Held().systemPictures[index];
}

// A name's first place in the list (a name listed twice answers its first).
// Hashed: every built-in particle's set-up looks its picture up here.
const std::unordered_map<std::string_view, std::size_t>& SystemPictureIndex() {
  static const std::unordered_map<std::string_view, std::size_t> index = [] {
    std::unordered_map<std::string_view, std::size_t> places;
    // emplace leaves a key that is already present alone, which is how the first place wins. The
    // string_view keys point into string literals and so stay valid for the whole run.
    for (std::size_t place = 0; place < std::size(kSystemPictures); ++place) places.emplace(kSystemPictures[place], place);
    return places;
  }();
  return index;
}

std::string CommonGraphic(const char* name) { return std::string(kCommonGraphic) + name; }

// Every loader of this file loads into the persistent registries.
class CommonLoad {
 public:
  // The guard ends by writing 0, not the earlier value, so guards must not be nested: an inner one
  // would clear the flag for the rest of the outer one's scope. This is why ChangePlayerKind
  // closes its own guard before it calls LoadSystemGraphics.
  CommonLoad() { State().graphics.commonLoad = 1; }
  ~CommonLoad() { State().graphics.commonLoad = 0; }
  CommonLoad(const CommonLoad&) = delete;
  CommonLoad& operator=(const CommonLoad&) = delete;
};

void SetTuning(PlayerKind kind) { State().player.tuning = TuningOf(kind); }

// A slot is free only when it holds -1 and is not listed in kindPictures. The second test matters
// when a load leaves the handle at -1: the slot stays claimed and is not handed out twice. Null
// when all 32 are taken.
int* NextPictureSlot() {
  CommonResourceState& held = Held();
  for (int& slot : held.kindPictureSlots) {
    if (slot == -1 && std::find(held.kindPictures.begin(), held.kindPictures.end(), &slot) == held.kindPictures.end())
      return &slot;
  }
  return nullptr;
}

// The same rule for sounds. Kind 2 claims 29 of the 32 slots, so a set may grow by three sounds
// before KindSound starts to skip files.
int* NextSoundSlot() {
  CommonResourceState& held = Held();
  for (int& slot : held.kindSoundSlots) {
    if (slot == -1 && std::find(held.kindSounds.begin(), held.kindSounds.end(), &slot) == held.kindSounds.end())
      return &slot;
  }
  return nullptr;
}

// A picture of the kind set in a variable of its own.
void KindPicture(const char* path) {
  // The slot is listed before loading, so it counts as claimed whatever the load does, and
  // kindPictures.back() is the slot just used. Without a free slot the picture is skipped.
  int* slot = NextPictureSlot();
  if (slot == nullptr) return;
  Held().kindPictures.push_back(slot);
  Graphic::Load(path, slot);
}

void KindSound(const char* path) {
  int* slot = NextSoundSlot();
  if (slot == nullptr) return;
  // Both lists grow together, because KindSoundVariable pairs a path with its variable by
  // position.
  Held().kindSounds.push_back(slot);
  Held().kindSoundPaths.emplace_back(path);
  Sound::LoadEffect(path, slot);
}

void KindVoice(const char* path, int* variable) {
  // Unlike a fresh slot, an entry of the voice group may still hold another voice, so that one is
  // deleted before the new file goes in. Listing the entry lets ReleaseKindSet delete it with the
  // rest of the set.
  Sound::DeleteVoice(variable);
  Held().kindVoices.push_back(variable);
  Sound::LoadVoice(path, variable);
}

// A common picture the kind set replaces with its own file.
void ReplacePicture(const char* path, int* variable) {
  // Without this entry the LoadSystemGraphics call at the end of a kind change would load the
  // common file into the same variable again.
  Held().replaced.push_back(variable);
  Graphic::Reload(path, variable);
}

// No list remembers a replaced sound. Each one a set replaces here needs its own line in
// RestoreKindZeroCommons, or the kind's sound would stay after the change.
void ReplaceSound(const char* path, CommonSound sound) {
  int* variable = CommonSoundVariable(sound);
  Sound::DeleteEffect(variable);
  Sound::LoadEffect(path, variable);
}

// Releases what the set owns and forgets it. The replaced common pictures are not touched here;
// RestoreKindZeroCommons reloads those in place. The lists are cleared only after their handles
// are released, since they are the only record of what the set loaded.
void ReleaseKindSet() {
  CommonResourceState& held = Held();
  for (int* picture : held.kindPictures) Graphic::Release(picture);
  for (int* sound : held.kindSounds) Sound::DeleteEffect(sound);
  for (int* voice : held.kindVoices) Sound::DeleteVoice(voice);
  held.kindPictures.clear();
  held.kindSounds.clear();
  held.kindSoundPaths.clear();
  held.kindVoices.clear();
}

// The set of PlayerKind::Second. The player sheet and the full boss gauge have named variables
// that drawing code can reach directly, so they are listed by hand instead of taking a slot
// through KindPicture.
void LoadKind1Set() {
  Held().kindPictures.push_back(&State().graphics.playerKind1Sheet);
  Graphic::Load("data/common/graphic/player/ombrea.bmp", &State().graphics.playerKind1Sheet);
  KindPicture("data/common/graphic/effect/gslash.bmp");
  KindPicture("data/common/graphic/effect/charge_slash.bmp");
  KindPicture("data/common/graphic/effect/gdirt.bmp");
  KindPicture("data/common/graphic/shot/gw_p00.bmp");
  // The slot of "gw_p01.bmp" is first loaded with "gw01.bmp"; reloading the
  // same slot replaces that picture rather than leaking it.
  KindPicture("data/common/graphic/shot/gw01.bmp");
  // Relies on the KindPicture call just above, whose slot is the last one listed; a picture loaded
  // in between would be overwritten instead.
  Graphic::Reload("data/common/graphic/shot/gw_p01.bmp", Held().kindPictures.back());
  KindPicture("data/common/graphic/shot/gw02.bmp");
  KindPicture("data/common/graphic/shot/gw_p03.bmp");
  KindPicture("data/common/graphic/shot/gw_p04.bmp");
  KindPicture("data/common/graphic/shot/gw05.bmp");
  ReplacePicture("data/common/graphic/system/bar_g.bmp", &State().graphics.seekBar);
  // The gauge sheet is released and loaded anew rather than reloaded in place, so it is added to
  // the replaced list by hand. RestoreKindZeroCommons releases it again when it returns from this
  // kind.
  Graphic::Release(&State().graphics.gaugeSheet);
  Held().replaced.push_back(&State().graphics.gaugeSheet);
  Graphic::Load("data/common/graphic/system/gauge_g.bmp", &State().graphics.gaugeSheet);
  Graphic::Load("data/graphic/system/bossgauge_max.bmp", &State().graphics.bossGaugeMax);
  Held().kindPictures.push_back(&State().graphics.bossGaugeMax);
  ReplacePicture("data/common/graphic/system/item_1up_g.bmp", &Held().item1Up);
  KindPicture("data/graphic/system/item_1up_ysa_p.bmp");
  KindPicture("data/common/graphic/weapon/golvand_light.bmp");
  KindPicture("data/common/graphic/effect/butterfly_light3.bmp");
  KindPicture("data/graphic/shot/yvorde_shot_p.bmp");

  KindSound("data/sound/enemy/oil.wav");
  for (const char* name : {"swing", "swing_charge", "swing_charge_s", "dash", "gjump"}) {
    KindSound(("data/common/sound/" + std::string(name) + ".wav").c_str());
  }
  // These two are the sounds RestoreKindZeroCommons puts back when the previous kind was 1.
  ReplaceSound("data/common/sound/gend.wav", CommonSound::JumpEnd);
  ReplaceSound("data/common/sound/slash_hit.wav", CommonSound::Break);

  // 27 entries of the voice table; entry 4 stays empty.
  static constexpr int kVoiceNumbers[] = {40, 42, 43, -1, 45, 46, 10, 11, 12, 30, 34, 31, 19, 18,
                                          32, 25, 26, 29, 27, 14, 23, 31, 36, 38, 26, 30, 34};
  const std::span<int> voices = Sound::VoiceGroup(kPlayerVoiceCategory);
  // The position picks the variable and the number names the file: entry 0 loads 40.wav and entry
  // 6 loads 10.wav. A file may serve several entries, as 31.wav does for 11 and 21. The loop also
  // stops at the end of the voice group, should that be shorter.
  for (std::size_t entry = 0; entry < std::size(kVoiceNumbers) && entry < voices.size(); ++entry) {
    // Skipped rather than removed from the table, so that the later numbers keep their positions.
    if (kVoiceNumbers[entry] < 0) continue;
    char path[64];
    std::snprintf(path, sizeof path, "data/voice/yvolde/%02d.wav", kVoiceNumbers[entry]);
    KindVoice(path, &voices[entry]);
  }
}

// The set of PlayerKind::Third. It replaces voices and three common pictures but no common sound,
// so the way back to kind 0 has no sounds to restore for it.
void LoadKind2Set() {
  const std::span<int> voices = Sound::VoiceGroup(kPlayerVoiceCategory);
  char path[64];
  // Two folders fill one voice group: entries 0 to 37 take 01.wav to 38.wav of the first, entries
  // 38 to 43 take 06.wav to 11.wav of the second.
  for (std::size_t entry = 0; entry < 44 && entry < voices.size(); ++entry) {
    if (entry < 38) {
      std::snprintf(path, sizeof path, "data/voice/welmira/%02d.wav", static_cast<int>(entry + 1));
    } else {
      std::snprintf(path, sizeof path, "data/voice/golvand/%02d.wav", static_cast<int>(entry - 38 + 6));
    }
    KindVoice(path, &voices[entry]);
  }
  static constexpr int kGolvandEffects[] = {4, 5, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 8, 11};
  // Numbers 8 and 11 were also loaded as voices above; here they are loaded again as sound
  // effects, in slots of their own.
  for (const int number : kGolvandEffects) {
    std::snprintf(path, sizeof path, "data/voice/golvand/%02d.wav", number);
    KindSound(path);
  }
  for (const int number : {25, 26, 27}) {
    std::snprintf(path, sizeof path, "data/voice/pirwen/%02d.wav", number);
    KindSound(path);
  }
  // The gauges have named variables, so they are listed by hand for release. Their order of
  // loading and listing does not matter, as no free slot is searched for.
  Graphic::Load("data/graphic/system/weapon_gauge.bmp", &State().graphics.weaponGauge);
  Held().kindPictures.push_back(&State().graphics.weaponGauge);
  Graphic::Load("data/graphic/system/weapon_gauge_max.bmp", &State().graphics.weaponGaugeMax);
  Held().kindPictures.push_back(&State().graphics.weaponGaugeMax);
  Graphic::Load("data/graphic/system/bossgauge_max.bmp", &State().graphics.bossGaugeMax);
  Held().kindPictures.push_back(&State().graphics.bossGaugeMax);
  for (const char* file :
       {"data/graphic/shot/uba_trenk.bmp", "data/graphic/shot/uba_trenk_spec.bmp",
        "data/graphic/shot/uba_trenk_start.bmp"}) {
    KindPicture(file);
  }
  KindSound("data/common/sound/welm_laser.wav");
  KindPicture("data/graphic/weapon/vd.bmp");
  KindSound("data/sound/weapon/power35.wav");
  for (const char* file : {"data/graphic/weapon/uba_dm.bmp", "data/graphic/weapon/golvands_coil.bmp",
                           "data/graphic/weapon/golvands_jet.bmp", "data/graphic/shot/pym_treven.bmp"}) {
    KindPicture(file);
  }
  KindSound("data/sound/shot/pym_treven.wav");
  KindPicture("data/graphic/shot/kaspe_sorven.bmp");
  KindSound("data/common/sound/freeze.wav");
  KindSound("data/common/sound/welm_warp.wav");
  for (const char* file : {"data/graphic/shot/bavos_prasek.bmp", "data/graphic/shot/bavos_prasek_shot.bmp",
                           "data/graphic/shot/gormel_panduke.bmp", "data/graphic/weapon/vd_light.bmp"}) {
    KindPicture(file);
  }
  KindSound("data/sound/weapon/gormel_panduke.wav");
  KindSound("data/sound/weapon/freeze04.wav");
  KindPicture("data/common/graphic/weapon/golvand_light.bmp");
  KindPicture("data/common/graphic/effect/butterfly_light3.bmp");
  KindSound("data/sound/enemy/oil.wav");
  // The seek bar, the extra-life icon and the gauge sheet are the three pictures
  // RestoreKindZeroCommons reloads. The gauge is reloaded in place here, so no separate release is
  // needed on the way back.
  ReplacePicture("data/graphic/system/bar.bmp", &State().graphics.seekBar);
  ReplacePicture("data/graphic/system/item_1up.bmp", &Held().item1Up);
  KindPicture("data/graphic/system/item_1up_ysa.bmp");
  ReplacePicture("data/graphic/system/gauge.bmp", &State().graphics.gaugeSheet);
}

// Back to kind 0's pictures and sounds where a kind set replaced them.
void RestoreKindZeroCommons(int previous) {
  ReleaseKindSet();
  Held().replaced.clear();
  if (previous == 1) Graphic::Release(&State().graphics.gaugeSheet);
  Graphic::Reload("data/common/graphic/system/bar.bmp", &State().graphics.seekBar);
  Graphic::Reload("data/common/graphic/system/gauge.bmp", &State().graphics.gaugeSheet);
  Graphic::Reload("data/common/graphic/system/item_1up.bmp", &Held().item1Up);
  if (previous == 1) {
    ReplaceSound("data/common/sound/jumpend.wav", CommonSound::JumpEnd);
    ReplaceSound("data/common/sound/break.wav", CommonSound::Break);
  }
}

// The folder must end with a slash, as the file name is appended directly: variant 3 in
// "data/graphic/player/" reads "data/graphic/player/player03.bmp". Each buffer is cleared first so
// that no bytes of an earlier sheet remain. The files stay in memory so that LoadSpriteVariant can
// switch sheets without reading the disk.
void LoadSheetSet(std::array<std::vector<std::uint8_t>, kPlayerSheetVariants>& set, const char* folder) {
  for (int variant = 0; variant < kPlayerSheetVariants; ++variant) {
    char path[96];
    std::snprintf(path, sizeof path, "%splayer%02d.bmp", folder, variant);
    set[static_cast<std::size_t>(variant)].clear();
    Graphic::ReadFileToMemory(path, set[static_cast<std::size_t>(variant)]);
  }
}

}  // namespace

// Six sounds live in named variables of the sound state; the others use the array entry of their
// enum value. The entries of those six stay unused. A value beyond the array gives null, and so
// does a negative one, which becomes a huge index.
int* CommonSoundVariable(CommonSound sound) {
  switch (sound) {
    case CommonSound::Pause: return &State().sound.pauseSound;
    case CommonSound::Dec: return &State().sound.decideSound;
    case CommonSound::Jump: return &State().sound.jumpSound;
    case CommonSound::Menu: return &State().sound.menuSound;
    case CommonSound::Cursor: return &State().sound.cursorSound;
    case CommonSound::Life: return &State().sound.lifeSound;
    default: break;
  }
  const auto index = static_cast<std::size_t>(sound);
  return index < Held().sounds.size() ? &Held().sounds[index] : nullptr;
}

// Takes the name relative to its graphic folder, such as "shot/weapon00.bmp", not a full path. The
// common list is asked first and the edition list after it; a name in neither gives null, so
// callers must check.
int* SystemPictureVariable(const char* name) {
  const auto& index = SystemPictureIndex();
  if (auto place = index.find(name); place != index.end()) return PictureVariable(place->second);
  for (std::size_t index = 0; index < std::size(kEditionPictures); ++index) {
    if (std::strcmp(kEditionPictures[index], name) == 0) return &Held().editionPictures[index];
  }
  return nullptr;
}

namespace {

// Matches whole file names only: "vd.bmp" fits "data/graphic/weapon/vd.bmp", but "p00.bmp" does
// not fit "shot/gw_p00.bmp", where an underscore comes before it. Only the forward slash counts as
// a separator, and an empty name matches nothing.
bool EndsWithFileName(const char* path, const char* fileName) {
  const std::size_t length = std::strlen(path);
  const std::size_t nameLength = std::strlen(fileName);
  if (nameLength == 0 || nameLength > length) return false;
  const char* tail = path + (length - nameLength);
  return std::strcmp(tail, fileName) == 0 && (tail == path || tail[-1] == '/');
}

}  // namespace

// The kind list holds bare addresses, so the path of each picture is looked up in the registry
// entry that has the same variable. Common pictures the kind replaced are not in that list and are
// not found here. Null when the current kind has no such picture.
int* KindPictureVariable(const char* fileName) {
  const GraphicRegistry& registry = State().graphics.persistentRegistry;
  for (int* variable : Held().kindPictures) {
    for (int index = 0; index < GraphicRegistry::kSlotCount; ++index) {
      if (registry.variableAt(index) == variable && EndsWithFileName(registry.pathAt(index), fileName))
        return variable;
    }
  }
  return nullptr;
}

int* KindSoundVariable(const char* fileName) {
  const CommonResourceState& held = Held();
  for (std::size_t index = 0; index < held.kindSounds.size() && index < held.kindSoundPaths.size(); ++index) {
    if (EndsWithFileName(held.kindSoundPaths[index].c_str(), fileName)) return held.kindSounds[index];
  }
  return nullptr;
}

// Starts from the default tuning and changes only what differs, so kind 0 gets the defaults
// unchanged and Third departs from them in its water gravity alone.
Player::Tuning TuningOf(PlayerKind kind) {
  Player::Tuning tuning;
  if (kind == PlayerKind::Second) {
    tuning.waterGravity = 0.18;
    tuning.slideSpeed = 7;
    tuning.slideFrames = 31;
    tuning.slideEdgeMargin = 3;
    tuning.drawOffset1 = 8;
    tuning.drawOffset2 = 15;
    tuning.itemDropThresholds = {70, 30, 0, 0};
    tuning.speedStep = 7;
  } else if (kind == PlayerKind::Third) {
    tuning.waterGravity = 0.18;
  }
  return tuning;
}

void LoadSystemGraphics() {
  const CommonLoad common;
  const std::vector<int*>& replaced = Held().replaced;
  for (std::size_t index = 0; index < std::size(kSystemPictures); ++index) {
    int* variable = PictureVariable(index);
    // The test compares variables, not names: with kind 1 active, "system/bar.bmp" leads to
    // seekBar, which is in the list, so the kind's own bar stays.
    if (std::find(replaced.begin(), replaced.end(), variable) != replaced.end()) continue;
    Graphic::Load(CommonGraphic(kSystemPictures[index]).c_str(), variable);
  }
  for (std::size_t index = 0; index < std::size(kEditionPictures); ++index) {
    Graphic::Load((std::string(kEditionGraphic) + kEditionPictures[index]).c_str(), &Held().editionPictures[index]);
  }
}

// The order matters at the end: the sheets must be in memory and the sheet buffer created before
// the refresh, because LoadSpriteVariant returns without drawing anything into the buffer when
// either is lacking.
void LoadPlayerGraphics() {
  const CommonLoad common;
  LoadSheetSet(Held().commonSheets, "data/common/graphic/player/");
  LoadSheetSet(Held().kind2Sheets, "data/graphic/player/");
  Graphic::Load("data/common/graphic/player/player_bomb.bmp", &State().graphics.playerBomb);
  Graphic::CreateWorkScreens();
  Graphic::CreateFonts();
  Graphic::CreatePlayerSheetBuffer();
  Draw::RefreshPlayerSheet();
}

void LoadSounds() {
  const CommonLoad common;
  for (int index = 0; index < kCommonSoundCount; ++index) {
    const std::string path = std::string("data/common/sound/") + kCommonSounds[index] + ".wav";
    Sound::LoadEffect(path.c_str(), CommonSoundVariable(static_cast<CommonSound>(index)));
  }
}

// The old buffer is deleted first, or its handle would be lost when a new one is created. Callers
// set the player kind beforehand, since LoadSpriteVariant chooses the sheet set by it.
void RecreatePlayerSheetBuffer() {
  if (State().graphics.playerSheetBuffer != -1) KitDeleteImage(State().graphics.playerSheetBuffer);
  Graphic::CreatePlayerSheetBuffer();
  Draw::RefreshPlayerSheet();
}

// Returns the new kind's number, or -1 when the kind is invalid or already current, in which case
// nothing is loaded. A change from Second to Third goes through First: the old set is released and
// the common files restored, then the new set is loaded over them. So each set only needs to know
// how it differs from kind 0.
int ChangePlayerKind(PlayerKind wanted) {
  const int kind = ToInt(wanted);
  if (!IsPlayerKind(kind)) {
    Log::Error("Start::ChangePlayerKind", "player kind %d is not 0, 1 or 2", kind);
    return -1;
  }
  PlayerKind& current = State().player.kind;
  if (wanted == current) return -1;
  if (current != PlayerKind::First) {
    // Kept because the next line overwrites the kind, and the restoring below still depends on
    // which one it was.
    const int previous = ToInt(current);
    current = PlayerKind::First;
    RecreatePlayerSheetBuffer();
    SetTuning(PlayerKind::First);
    const CommonLoad common;
    RestoreKindZeroCommons(previous);
  }
  if (wanted == PlayerKind::First) {
    // The common files were restored above and the replaced list is empty, so every system picture
    // is considered again.
    LoadSystemGraphics();
    return kind;
  }
  {
    const CommonLoad common;
    current = wanted;
    // Second draws from the same sheets as First, and leaving another kind has already rebuilt the
    // buffer above. Only Third switches to the other sheet set and needs a further rebuild.
    if (wanted == PlayerKind::Third) RecreatePlayerSheetBuffer();
    if (wanted == PlayerKind::Second) {
      LoadKind1Set();
    } else {
      LoadKind2Set();
    }
    SetTuning(wanted);
  }
  // Runs after the set is loaded, when the replaced list is filled, and outside the block above,
  // because it holds a guard of its own.
  LoadSystemGraphics();
  return kind;
}

}  // namespace YMB::Start

namespace YMB::Player {

void LoadSpriteVariant(int variant) {
  // A variant outside 0 to 9 falls back to sheet 0 instead of reading past the array.
  if (variant < 0 || variant >= Start::kPlayerSheetVariants) variant = 0;
  const auto& set = State().player.kind == PlayerKind::Third ? Start::Held().kind2Sheets : Start::Held().commonSheets;
  const std::vector<std::uint8_t>& image = set[static_cast<std::size_t>(variant)];
  // Without sheet data or a buffer the call changes nothing, so whatever the buffer showed before
  // remains.
  if (image.empty() || State().graphics.playerSheetBuffer == -1) return;
  KitReloadImageFromMemory(image.data(), static_cast<int>(image.size()), State().graphics.playerSheetBuffer, nullptr, 0, 0);
}

}  // namespace YMB::Player
