/*
 * Walks a stage's map before play and turns what it finds into load requests. A cell value becomes
 * either a script for StageResources to read or a resource group, whose files and boss set load by
 * number. Listed files go through the stage's name cache, which can release them again with a
 * boss; chip pictures, chip set extras and boss voices go straight to the loader. Handles land in
 * the fixed store or in the drawing's targets, whose addresses must stay valid until released.
 * bossLoaded_ keeps a boss set from being loaded or released twice in a row.
 */
#include "world/resources/StagePreload.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/draw/Graphic.h"
#include "app/state/PlayerState.h"
#include "app/state/StageState.h"

namespace YMB {
namespace {

// Layer 3 holds the object cells, layers 5 to 7 the background commands, and layers 1, 2 and 4 the
// chips searched for animated groups.
constexpr int kObjectLayer = 3;
constexpr int kBgLayers[] = {5, 6, 7};
constexpr int kChipLayers[] = {1, 2, 4};
constexpr int kWeaponCount = 12;
constexpr const char* kMapChips = "data/common/graphic/mapchip/";
constexpr const char* kAlternativeWaterChips = "water_zerla.bmp";

// The two last stages have water of their own: their water cells and water
// body draw it.
const char* StageWaterChips(int stage) {
  return stage == 11 || stage == 14 ? kAlternativeWaterChips : "water_chip.bmp";
}

// The format must hold exactly one int conversion: chip set 7 through %03d gives 007. Text beyond
// 127 characters is cut.
std::string Formatted(const char* format, int number) {
  char text[128];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

bool IsBossSetOfNegativeIds(int key) { return (key >= 10200 && key <= 10900) || key == 12600; }

}  // namespace

namespace Stage {

// The division truncates toward zero, so -95000 gives q 9 and group 9, while -9999 gives q 0 and
// no group. Positive values give a q of 0 or less and also end at 0.
int AnimatedChipGroup(int value) {
  const int q = value / -10000;
  if (q >= 1 && q <= 8) return 1;
  if (q >= 9 && q <= 10) return 9;
  if (q >= 11 && q <= 18) return 11;
  if (q >= 19 && q <= 26) return 19;
  if (q >= 27 && q <= 30) return 27;
  if (q >= 31 && q <= 38) return 31;
  if (q >= 39 && q <= 42) return 39;
  if (q >= 43 && q <= 50) return 43;
  return 0;
}

}  // namespace Stage

StagePreload::StagePreload(StageResources& resources, FixedResourceHandles& handles, IStageResourceLoader& loader,
                           Settings settings, PreloadDrawTargets targets)
    : resources_(resources), handles_(handles), loader_(loader), settings_(settings), targets_(targets) {
  // A target left null is pointed at this object's own member. A copied preload would therefore
  // still point into the first object, which is why copying is deleted.
  if (targets_.fields == nullptr) targets_.fields = &ownFields_;
  if (targets_.pictures == nullptr) targets_.pictures = &ownPictures_;
  if (targets_.layers == nullptr) targets_.layers = &ownLayers_;
}

StagePreload::~StagePreload() { Graphic::ReleaseWithin(this, sizeof(*this)); }

void StagePreload::scanStageResources(const IPreloadMap& map) {
  for (int row = 0; row < map.rows(); ++row) {
    for (int column = 0; column < map.columns(); ++column) {
      preloadObjectCell(map.value(kObjectLayer, column, row), column, row);
      preloadBgObjectCell(map, column, row);
    }
  }
  // The map does not name the player's weapons, so their scripts are asked for by number, 0 to 11.
  for (int weapon = 0; weapon < kWeaponCount; ++weapon)
    resources_.loadResourceScript(ScriptKind::PlayerShot, weapon, "the player's weapon " + std::to_string(weapon));
  // The set spares repeats within one scan; a later scan asks for its groups afresh.
  scannedGroups_.clear();
}

void StagePreload::preloadObjectCell(int value, int column, int row) {
  // Asked for at each cell, empty ones included, but read once: loadResourceScript remembers the
  // path. A map without enemies gets the common script too.
  resources_.loadResourceScript(ScriptKind::Enemy, -1, "every scripted enemy (their common script)");
  // Widened first, because the magnitude of the smallest int does not fit an int.
  const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(value));
  if ((magnitude >= 30000 && magnitude <= 59999) || (magnitude >= 100000000 && magnitude <= 999999999)) {
    // The low digits of a cell are not part of the kind: 30127 gives 30120, and 123456789 gives
    // 123000000. The sign is dropped as well, so -30127 names the same script.
    const int kind = static_cast<int>(magnitude >= 100000000 ? magnitude / 1000000 * 1000000 : magnitude / 10 * 10);
    resources_.loadResourceScript(ScriptKind::Enemy, kind, Stage::MapCellOrigin(column, row, ScriptKind::Enemy, kind));
    return;
  }
  const std::int64_t kind = magnitude / 10 * 10;
  // Magnitudes from 0 to 199 ask for no group.
  if (kind < 200) return;
  // Values past the Int range have no group of their own.
  if (kind > INT32_MAX) return;
  const int group = Preload::EnemyResourceGroup(static_cast<int>(kind));
  // Many cells share a group; only the first of them in a scan loads it.
  if (scannedGroups_.insert(group).second) loadEnemyResources(group);
}

void StagePreload::preloadBgObjectCell(const IPreloadMap& map, int column, int row) {
  for (int layer : kBgLayers) {
    // Held in 64 bits so that the negation below cannot overflow for the smallest int.
    const std::int64_t value = map.value(layer, column, row);
    // A background command whose billions digit is set places a scripted object.
    if (value > -1000000000) continue;
    // The kind is the three digits above the last three: -1000023005 becomes 1000023 after the
    // division, and the remainder gives kind 23.
    const int kind = static_cast<int>((-value / 1000) % 1000);
    resources_.loadResourceScript(ScriptKind::Bg, kind, Stage::MapCellOrigin(column, row, ScriptKind::Bg, kind));
  }
}

void StagePreload::loadEnemyResources(int group) {
  const std::string enemy = "data/common/graphic/enemy/";
  switch (group) {
    case 340: {
      // The variable keeps the name e340.bmp whichever file fills it, so its readers need not know
      // the choice. On stage 2 the second picture goes to the player kinds other than Third.
      const bool second = settings_.stage == 2 && settings_.playerKind != PlayerKind::Third;
      loadGraphic(enemy + "e340.bmp", enemy + (second ? "e340_2.bmp" : "e340.bmp"));
      break;
    }
    case 8000:
      loadGraphic(enemy + "e8000.bmp", enemy + (settings_.chipSet == 14 ? "e8000b.bmp" : "e8000.bmp"));
      loadGraphic("data/common/graphic/shot/s010.bmp", "data/common/graphic/shot/s010.bmp");
      loadGraphic("data/common/graphic/effect/erec_spark.bmp", "data/common/graphic/effect/erec_spark.bmp");
      loadSound("data/common/sound/erec.wav");
      break;
    case 9000: {
      const std::string fallback = std::string(kMapChips) + "floor.bmp";
      const std::string fallbackLarge = std::string(kMapChips) + "floor_large.bmp";
      // The variables carry no chip set number: with chip set 7, "floor_left.bmp" receives
      // floor_007_left.bmp, or the common floor.bmp where no such file exists.
      for (const char* suffix : {".bmp", "_left.bmp", "_right.bmp", "_up.bmp", "_down.bmp"})
        loadStageFloorGraphic(handles_.variable(std::string("floor") + suffix), suffix, fallback);
      // This one has no fallback: without a file of the chip set, the variable is left as it was.
      loadStageFloorGraphic(handles_.variable("floor_3.bmp"), "_3.bmp", "");
      // The 256-pixel platforms' large block, the stage's own or the common one.
      loadStageFloorGraphic(handles_.variable("floor_large.bmp"), "_large.bmp", fallbackLarge);
      break;
    }
    case 510:
      for (const Preload::ListedFile& file : Preload::GroupFiles(group)) loadListed(file);
      // The stones it drops mark the water they fall in; the marked cells
      // draw this picture. Where it is the stage's own water already, the
      // water chips serve them and the picture is not loaded twice.
      if (StageWaterChips(settings_.stage) != std::string(kAlternativeWaterChips))
        loadPlain(ResourceType::Graphic, std::string(kMapChips) + kAlternativeWaterChips, &targets_.pictures->waterAlternative);
      break;
    case 9010: {
      std::string block = Formatted("data/common/graphic/mapchip/block_%03d.bmp", settings_.chipSet);
      // For Second and Third the numbered name stands without this test, and the choice is left to
      // loadStageGraphic, which also looks among their own pictures. For First a missing file
      // means the common block.
      if (settings_.playerKind != PlayerKind::Second && settings_.playerKind != PlayerKind::Third && !loader_.exists(block))
        block = std::string(kMapChips) + "block.bmp";
      // The slot is plain "block", whichever file was chosen.
      loadGraphic("block", block);
      if (settings_.stage == 12) {
        loadGraphic(std::string(kMapChips) + "block_012_fragment.bmp", std::string(kMapChips) + "block_012_fragment.bmp");
        loadSound("data/common/sound/block_fall.wav");
      }
      if (settings_.stage == 3 || settings_.stage == 5 || settings_.stage == 14) loadSound("data/common/sound/block01.wav");
      break;
    }
    default:
      for (const Preload::ListedFile& file : Preload::GroupFiles(group)) loadListed(file);
      break;
  }
  if (settings_.stage == Stage::kRematchStage && group != 12100) return;
  // Groups and boss sets share one numbering, so an ordinary group such as 340 matches no key and
  // nothing more is loaded.
  loadBossResources(group, 1);
  if (group == 11300) loadSound("data/common/sound/j001.wav");
}

// Walks the keys in table order, with bossLoaded_ indexed alongside them. An id of -1 matches all
// eighteen, but the player kind then removes one: 10600 for Second, 12600 for the others, so at
// most 17 sets change. An id of -2 leaves out 11000 to 12500 and changes at most 9. A set already
// in the wanted state is passed over and not counted.
int StagePreload::loadBossResources(int id, int mode) {
  int changed = 0;
  for (int index = 0; index < Preload::kBossSetCount; ++index) {
    const int key = Preload::kBossSetKeys[index];
    bool selected = id == key || (id < 0 && IsBossSetOfNegativeIds(key)) || (id == -1 && key >= 11000 && key <= 12500);
    if (key == 10600 && settings_.playerKind == PlayerKind::Second) selected = false;
    if (key == 12600 && settings_.playerKind != PlayerKind::Second) selected = false;
    if (!selected) continue;
    bool& loaded = bossLoaded_[static_cast<std::size_t>(index)];
    if (mode == 1 && !loaded) {
      // Marked whether or not its files load, so a set with a missing file is not tried again
      // until mode 0 has released it.
      loaded = true;
      // Set 12600 loads no file: it rebuilds the player's sprite sheet from
      // the first in-memory player image.
      if (key == 12600) Player::LoadSpriteVariant(0);
      for (const Preload::ListedFile& file : Preload::BossSetFiles(key)) loadListed(file);
      loadBossVoices(key);
      ++changed;
    } else if (mode == 0 && loaded) {
      loaded = false;
      for (const Preload::ListedFile& file : Preload::BossSetFiles(key)) releaseListed(file);
      releaseBossVoices(key);
      ++changed;
    }
  }
  return changed;
}

// The boss's voices go into their fixed variables, and the boss's voice list
// (what the boss code and the drop-in read) refers to them in order.
void StagePreload::loadBossVoices(int key) {
  HandleList& list = resources_.handles(HandleTable::EnemyVoices, key);
  list.clear();
  for (int index = 0; index < Preload::BossVoiceCount(key); ++index) {
    const std::string path = Preload::BossVoicePath(key, index);
    int& variable = handles_.variable(path);
    // Voices bypass the name cache, so the variable itself tells whether the voice is there;
    // loading over a live handle would lose it.
    if (variable == -1) loader_.load(ResourceType::Voice, path, &variable);
    // Added even when the load failed, so the defeat lines keep their places after the fight
    // lines. The reference then reads -1.
    list.push_back(&variable);
  }
}

// Empties the list first, so that no index refers to a voice while it is being released. Variables
// at -1 hold nothing and are skipped; the others return to -1, which lets loadBossVoices load them
// again.
void StagePreload::releaseBossVoices(int key) {
  resources_.handles(HandleTable::EnemyVoices, key).clear();
  for (int index = 0; index < Preload::BossVoiceCount(key); ++index) {
    int& variable = handles_.variable(Preload::BossVoicePath(key, index));
    if (variable != -1) loader_.release(ResourceType::Voice, &variable);
  }
}

// Tries up to two folders for one name. With chip set 7 and "_left.bmp", Second and Third look for
// data/graphic/mapchip/floor_007_left.bmp first, then, like First, under data/common/graphic. The
// path found can still be replaced by a stage variant in loadStageGraphic.
void StagePreload::loadStageFloorGraphic(int& variable, const std::string& suffix, const std::string& fallback) {
  const std::string name = Formatted("/mapchip/floor_%03d", settings_.chipSet) + suffix;
  std::string path;
  if ((settings_.playerKind == PlayerKind::Second || settings_.playerKind == PlayerKind::Third) && loader_.exists("data/graphic" + name))
    path = "data/graphic" + name;
  else if (loader_.exists("data/common/graphic" + name))
    path = "data/common/graphic" + name;
  else
    path = fallback;
  if (!path.empty()) resources_.loadStageGraphic(&variable, path);
}

// Works in two passes: the first collects the distinct groups from the map, the second sets a flag
// and loads the pictures for each one. Collecting first matters because loadPlain keeps no record,
// so loading from inside the cell loop would load the same picture again for each chip.
void StagePreload::loadStagePropertyResources(const IPreloadMap& map) {
  StageDrawFields& fields = *targets_.fields;
  StagePictures& pictures = *targets_.pictures;
  // Cleared first, since the targets may still hold the groups of another stage.
  fields.chipGroups = ChipGroupFlags{};
  fields.chipGroupList.fill(0);
  int used = 0;
  for (int row = 0; row < map.rows(); ++row) {
    for (int column = 0; column < map.columns(); ++column) {
      for (int layer : kChipLayers) {
        const int group = Stage::AnimatedChipGroup(map.value(layer, column, row));
        // Zero means an ordinary chip. AnimatedChipGroup has eight possible groups, so the size
        // test only guards the array's end.
        if (group <= 0 || used == kChipGroupListSize) continue;
        bool known = false;
        for (int i = 0; i < used; ++i) known = known || fields.chipGroupList[static_cast<std::size_t>(i)] == group;
        if (!known) fields.chipGroupList[static_cast<std::size_t>(used++)] = group;
      }
    }
  }
  const std::string chips = kMapChips;
  const auto chip = [&](int& variable, const char* name) { loadPlain(ResourceType::Graphic, chips + name, &variable); };
  ChipGroupFlags& flags = fields.chipGroups;
  for (int i = 0; i < used; ++i) {
    switch (fields.chipGroupList[static_cast<std::size_t>(i)]) {
      case 1: flags.cloud = true; chip(pictures.cloudChips, "clowd_chip.bmp"); break;
      case 9:
        flags.water = true;
        // Stage 11 gets this picture in addition to its water chips, not in their place.
        if (settings_.stage == 11) chip(pictures.waterBlood, "water_blood.bmp");
        chip(pictures.waterChips, StageWaterChips(settings_.stage));
        loadPlain(ResourceType::SoundEffect, "data/common/sound/mizu.wav");
        break;
      case 11: flags.river = true; chip(pictures.riverChips, "river_chip.bmp"); break;
      case 19: flags.magma = true; chip(pictures.magmaChips, "magma_chip.bmp"); break;
      case 27: flags.belt = true; chip(pictures.beltChips, "belt_chip.bmp"); break;
      case 31: flags.crystal = true; chip(pictures.crystalChips, "crystal_chip.bmp"); break;
      case 39: flags.rain = true; chip(pictures.rainChips, "rain_chip.bmp"); break;
      case 43: flags.puzzle = true; chip(pictures.puzzleChips, "riddle.bmp"); break;
      default: break;
    }
  }
}

// Picks extras by chip set, not by stage number. A set may take part in more than one step: 1
// loads two pictures in the switch and the fire sound after it, and 11 adds a floor picture to its
// spark. A second call would load everything again, because loadPlain does not check for earlier
// loads.
void StagePreload::loadChipSetResources() {
  const std::string effect = "data/common/graphic/effect/";
  const std::string system = "data/common/graphic/system/";
  const std::string sound = "data/common/sound/";
  StagePictures& pictures = *targets_.pictures;
  // Without a picture argument the handle goes to the store's variable named by the path.
  const auto graphic = [&](const std::string& path, int* picture = nullptr) {
    loadPlain(ResourceType::Graphic, path, picture);
  };
  const auto effectSound = [&](const std::string& path) { loadPlain(ResourceType::SoundEffect, path); };
  switch (settings_.chipSet) {
    case 1: graphic(effect + "spark_ice.bmp"); graphic(effect + "snow.bmp"); break;
    case 3: graphic(effect + "spark.bmp"); break;
    case 4:
      if (settings_.playerKind == PlayerKind::First) graphic(system + "item_wibbe.bmp");
      break;
    case 6:
      graphic(effect + "fog.bmp", &pictures.fog);
      graphic(effect + "fog_red.bmp", &pictures.fogRed);
      graphic(effect + "rain_blood.bmp", &pictures.rainDrop);
      effectSound(sound + "rain_loop.wav");
      break;
    case 7:
      // Frames 0 to 2 take the files bg071.bmp to bg073.bmp.
      for (int frame = 0; frame < 3; ++frame)
        graphic(Formatted("data/common/graphic/bg/bg07%d.bmp", frame + 1),
                &targets_.layers->extraFrames[static_cast<std::size_t>(frame)]);
      break;
    case 8:
      graphic(std::string(kMapChips) + "shutter_up.bmp");
      graphic(effect + "high_clowd.bmp", &pictures.highCloud);
      graphic(std::string(kMapChips) + "block_4x4.bmp");
      graphic(system + "item_wibbe.bmp");
      break;
    case 9:
      graphic(system + (settings_.playerKind == PlayerKind::Second ? "score_g.bmp" : "score.bmp"), &pictures.score);
      graphic(system + "item_coin.bmp");
      graphic(system + "item_point.bmp");
      for (const char* name : {"coin.wav", "score.wav", "time_up.wav", "error.wav"}) effectSound(sound + name);
      break;
    case 11: graphic(effect + "spark_ice.bmp"); break;
    case 14: graphic(effect + "bat.bmp"); break;
    default: break;
  }
  if (settings_.chipSet == 1 || settings_.chipSet == 3) effectSound(sound + "fire_loop.wav");
  if (settings_.chipSet == 10 || settings_.chipSet == 11) graphic(std::string(kMapChips) + "floor_010_right.bmp");
}

// A listed file's path serves as both its slot and its file name, and releaseListed relies on the
// same pairing to find the cache entry again.
void StagePreload::loadListed(const Preload::ListedFile& file) {
  if (file.type == ResourceType::Graphic)
    loadGraphic(file.path, file.path);
  else
    loadSound(file.path);
}

void StagePreload::releaseListed(const Preload::ListedFile& file) {
  if (file.type == ResourceType::Graphic)
    resources_.releaseStageGraphic(file.path, &handles_.variable(file.path));
  else
    resources_.releaseStageSoundEffect(file.path, &handles_.variable(file.path));
}

// The slot names the variable and the path names the file. They differ where a choice was made, as
// for the block and e340 pictures.
void StagePreload::loadGraphic(const std::string& slot, const std::string& path) {
  resources_.loadStageGraphic(&handles_.variable(slot), path);
}

void StagePreload::loadSound(const std::string& path) {
  resources_.loadStageSoundEffect(path, &handles_.variable(path));
}

void StagePreload::loadPlain(ResourceType type, const std::string& path, int* picture) {
  // Loaded straight into the fixed variable (a stage picture the drawing
  // reads, or the store's), past the name cache: these stay until the
  // scene's registries are released.
  loader_.load(type, path, picture != nullptr ? picture : &handles_.variable(path));
}

}  // namespace YMB
