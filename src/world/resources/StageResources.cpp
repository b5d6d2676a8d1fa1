/*
 * Reads script headers, loads the pictures, sounds and voices they declare, and follows their ref
 * lines to further scripts. loadResourceScript fills one handle list per resource type, then
 * recurses through dispatchResourceRefs. Picture names are first resolved to a stage's or player
 * kind's version; then all names go through the cache, which loads each once. The lists hold
 * addresses of cache entries or fixed variables, so they must not be read after those are gone.
 */
#include "world/resources/StageResources.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <exception>
#include <stdexcept>

#include "app/FileNotFoundException.h"
#include "app/LoadFailures.h"
#include "app/Log.h"
#include "binding/ScriptHeader.h"
#include "binding/ScriptPathCheck.h"

namespace YMB {
namespace {

constexpr const char* kPlace = "YMB::StageMap::Impl::loadResourceScript";
constexpr const char* kPlaceMadeInPlay = "StageResources::noteTaskMadeInPlay";
// Every stage reads it (at its map's first cell): the place for a kind that
// built-in code makes.
constexpr const char* kEveryStagesScript = "data/script/enemy/Enemy_common.moss";
constexpr const char* kCommonGraphic = "data/common/graphic/";
constexpr const char* kKindGraphic = "data/graphic/";
// Each "ref" line nests one script deeper; a chain longer than any stage
// needs would only exhaust the native stack.
constexpr int kMaxRefDepth = 64;

// Only Enemy has a table for voices. For the other kinds whatever is not a picture maps to the
// sound table, so a kind that starts to declare voices needs a table of its own here, or its
// voices would replace its sounds.
HandleTable TableOf(ScriptKind kind, ResourceType type) {
  const bool image = type == ResourceType::Graphic;
  switch (kind) {
    case ScriptKind::Enemy:
      return image ? HandleTable::EnemyImages
                   : type == ResourceType::SoundEffect ? HandleTable::EnemySounds : HandleTable::EnemyVoices;
    case ScriptKind::EnemyShot: return image ? HandleTable::ShotImages : HandleTable::ShotSounds;
    case ScriptKind::PlayerShot: return image ? HandleTable::WeaponImages : HandleTable::WeaponSounds;
    case ScriptKind::Particle: return image ? HandleTable::EffectImages : HandleTable::EffectSounds;
    case ScriptKind::Bg: return image ? HandleTable::BgImages : HandleTable::BgSounds;
  }
  return HandleTable::EnemyImages;
}

const char* KeyFormat(ResourceType type) {
  switch (type) {
    case ResourceType::Graphic: return "image[%d]";
    case ResourceType::SoundEffect: return "sound[%d]";
    case ResourceType::Voice: return "voice[%d]";
  }
  return "";
}

std::string FolderOf(ScriptKind kind, ResourceType type) {
  switch (type) {
    case ResourceType::Graphic: return ScriptKinds::GraphicFolder(kind);
    case ResourceType::SoundEffect: return ScriptKinds::SoundFolder(kind);
    case ResourceType::Voice: return "data/voice/";
  }
  return {};
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The leading decimal number of a ref's rest, as C's atoi reads it; false
// when it lies outside the Int range.
bool RefId(const std::string& rest, int& id) {
  // strtoll sets errno on overflow but does not clear it, so an old ERANGE would refuse a good
  // number. A rest without leading digits reads as id 0.
  errno = 0;
  const long long value = std::strtoll(rest.c_str(), nullptr, 10);
  if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
  id = static_cast<int>(value);
  return true;
}

}  // namespace

namespace Stage {

// For stage 2, "enemy/e340.bmp" becomes "enemy/e340_stage002.bmp". A name without an extension has
// no variant and gives an empty string; a dot before the last slash belongs to a folder and does
// not count.
std::string VariantName(const std::string& path, int stage) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, "_stage%03d", stage);
  return path.substr(0, dot) + suffix + path.substr(dot);
}

std::string MapCellOrigin(int column, int row, ScriptKind kind, int id) {
  return "the map cell at column " + std::to_string(column) + ", row " + std::to_string(row) + ": " +
         ScriptKinds::Names(kind).folder + " " + std::to_string(id);
}

}  // namespace Stage

StageResources::StageResources(IStageResourceLoader& loader, int stage, PlayerKind playerKind)
    : loader_(loader), stage_(stage), playerKind_(playerKind), cache_(loader) {}

StageResources::~StageResources() {
  for (const ResourceType type : {ResourceType::Graphic, ResourceType::SoundEffect, ResourceType::Voice}) {
    // Names loaded into fixed variables are recorded too, but their cache keys hold the variable's
    // address, so the null asked for here does not match them and they stay loaded.
    for (const std::string& name : recorded_[static_cast<std::size_t>(type)]) cache_.release(type, name, nullptr);
    recorded_[static_cast<std::size_t>(type)].clear();
  }
  // Failed loads were registered too; the cache releases what is left.
  cache_.releaseAll();
}

HandleList& StageResources::handles(HandleTable table, int id) {
  return tables_[static_cast<std::size_t>(table)][id];
}

HandleList& StageResources::handles(ScriptKind kind, ResourceType type, int id) {
  return handles(TableOf(kind, type), id);
}

void StageResources::loadResourceScript(ScriptKind kind, int id, const std::string& origin) {
  const std::string name = Script::BuildScriptName(kind, id);
  const std::string path = "data/script" + name + ".moss";
  // Marked before the script is opened, so scripts that refer to each other in a ring stop here,
  // and one that failed is neither read nor reported again.
  if (!readScripts_.insert(path).second) return;
  try {
    // Thrown inside the try so that it is logged and shown like any other script that cannot be
    // read.
    if (path.size() > Script::kMaxScriptPath) throw std::runtime_error("path too long: " + path);
    const ScriptHeader header(path);
    loadFamily(header, kind, ResourceType::Graphic, id);
    loadFamily(header, kind, ResourceType::SoundEffect, id);
    if (ScriptKinds::Names(kind).declaresVoices) loadFamily(header, kind, ResourceType::Voice, id);
    dispatchResourceRefs(header, path);
  } catch (const Exception::DamagedArchiveException& error) {
    // The player was told of the damaged archive once; each file is only logged.
    Log::Info(kPlace, "%s", error.what());
  } catch (const Exception::FileNotFoundException& error) {
    // The box names the file; the load error also says who asked for it.
    System::LoadError(path, origin);
    loader_.warn(error.what());
  } catch (const std::exception& error) {
    Log::Info(kPlace, "%s", error.what());
    loader_.warn(error.what());
  }
}

// Speaks up at most once for a path, and only for a script the preload did not read. The header is
// opened just to see whether it declares anything; a script without pictures, sounds or voices
// loses nothing by being made late.
void StageResources::noteTaskMadeInPlay(ScriptKind kind, int id, const std::string& maker) {
  const std::string path = "data/script" + Script::BuildScriptName(kind, id) + ".moss";
  if (readScripts_.contains(path) || !madeUnread_.insert(path).second) return;
  bool declares = false;
  try {
    const ScriptHeader header(path);
    // Index 0 is enough to ask for, because loadFamily stops at the first missing index.
    for (const char* key : {"image[0]", "sound[0]", "voice[0]"}) declares = declares || !header.getValues(key).empty();
  } catch (const std::exception&) {
    // Not there or not readable: the task's making tells that.
    return;
  }
  if (!declares) return;
  const std::string word = ScriptKinds::Names(kind).folder;
  const std::string madeBy = maker.empty() ? "" : " by " + maker;
  Log::Error(kPlaceMadeInPlay,
            "%s %d was made%s while the stage ran, but no header this stage read names %s: the pictures and sounds it "
            "declares were never loaded, so it draws nothing; add \"@ref %s %d\" to the header of the script that "
            "makes it (or of %s, which every stage reads)",
            word.c_str(), id, madeBy.c_str(), path.c_str(), word.c_str(), id, kEveryStagesScript);
}

// Counts up from index 0 until a key is missing, so a header with image[0], image[1] and image[3]
// gives two pictures. Handles are appended in that order, which makes the list position equal the
// header index.
void StageResources::loadFamily(const ScriptHeader& header, ScriptKind kind, ResourceType type, int id) {
  HandleList& list = handles(kind, type, id);
  list.clear();
  const std::string folder = FolderOf(kind, type);
  for (int index = 0;; ++index) {
    char key[32];
    std::snprintf(key, sizeof key, KeyFormat(type), index);
    const auto values = header.getValues(key);
    if (values.empty()) break;
    const std::string path = folder + std::string(values.front());
    if (!Script::CheckScriptPath(values.front(), path, Script::PathPiece::RelativeFile, kPlace)) {
      // A refused path still takes its place, or the later indexes would move down by one.
      list.push_back(nullptr);
      continue;
    }
    if (type == ResourceType::Graphic)
      list.push_back(loadStageGraphic(nullptr, path));
    else
      list.push_back(loadNamed(type, path, nullptr));
  }
}

// Loads the scripts named by a header's ref lines, depth first. Lines without a space, with an
// unknown word or with a number outside the int range are passed over silently.
void StageResources::dispatchResourceRefs(const ScriptHeader& header, const std::string& path) {
  for (const std::string_view value : header.getValues("ref")) {
    // "word rest": a word without spaces, one space, the rest.
    const std::size_t space = value.find(' ');
    if (space == std::string_view::npos || space == 0) continue;
    ScriptKind kind;
    int id = 0;
    if (!ScriptKinds::FromRefWord(value.substr(0, space), kind)) continue;
    if (!RefId(std::string(value.substr(space + 1)), id)) continue;
    // A reference skipped here is not marked as read, so a script nearer the start of a chain can
    // still load it.
    if (refDepth_ >= kMaxRefDepth) {
      Log::Error(kPlace, "references nest deeper than %d scripts: %.*s skipped", kMaxRefDepth,
                 static_cast<int>(value.size()), value.data());
      continue;
    }
    ++refDepth_;
    loadResourceScript(kind, id, "\"@ref " + std::string(value) + "\" in " + path);
    // Reached after a failed script as well, since loadResourceScript catches standard exceptions
    // itself; otherwise the depth would creep up.
    --refDepth_;
  }
}

// On stage 3, data/common/graphic/enemy/a.bmp is first looked for as a_stage003.bmp in the same
// folder, then, for Second and Third, as data/graphic/enemy/a_stage003.bmp. If neither exists the
// path comes back unchanged and untested, so a missing file shows only when it is loaded.
std::string StageResources::resolveGraphic(const std::string& path) {
  const std::string variant = Stage::VariantName(path, stage_);
  if (!variant.empty() && loader_.exists(variant)) return variant;
  if ((playerKind_ == PlayerKind::Second || playerKind_ == PlayerKind::Third) && StartsWith(path, kCommonGraphic)) {
    const std::string& base = variant.empty() ? path : variant;
    const std::string own = kKindGraphic + base.substr(std::char_traits<char>::length(kCommonGraphic));
    if (loader_.exists(own)) return own;
  }
  return path;
}

int* StageResources::loadStageGraphic(int* variable, const std::string& path) {
  const std::string name = resolveGraphic(path);
  // The cache knows the picture by its resolved name, so releaseStageGraphic needs the name chosen
  // here and does not have to resolve it again.
  if (variable != nullptr) resolvedGraphics_[path] = name;
  return loadNamed(ResourceType::Graphic, name, variable);
}

int* StageResources::loadStageSoundEffect(const std::string& path, int* variable) {
  return loadNamed(ResourceType::SoundEffect, path, variable);
}

bool StageResources::releaseStageGraphic(const std::string& path, int* variable) {
  auto resolved = resolvedGraphics_.find(path);
  const std::string name = resolved != resolvedGraphics_.end() ? resolved->second : resolveGraphic(path);
  return cache_.release(ResourceType::Graphic, name, variable);
}

bool StageResources::releaseStageSoundEffect(const std::string& path, int* variable) {
  return cache_.release(ResourceType::SoundEffect, path, variable);
}

int* StageResources::loadNamed(ResourceType type, const std::string& name, int* variable) {
  int* handle = cache_.load(type, name, variable);
  // A failed load is left out here; its registered entry goes with the cache's releaseAll.
  if (handle != nullptr) record(type, name);
  return handle;
}

// Keeps names in the order they were first loaded, which the destructor's releases follow within a
// type. A name asked for again is not added twice.
void StageResources::record(ResourceType type, const std::string& name) {
  std::vector<std::string>& list = recorded_[static_cast<std::size_t>(type)];
  for (const std::string& known : list)
    if (known == name) return;
  list.push_back(name);
}

}  // namespace YMB
