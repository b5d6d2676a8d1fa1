#pragma once
// The five kinds of scripted task, with the one table every reader of a
// kind's names takes them from: the script folder and file prefix, the word
// a header's "ref" line names the kind by, and the data folders of the
// images and sounds its header declares.

#include <array>
#include <string>
#include <string_view>

namespace YMB {

enum class ScriptKind { Enemy = 0, EnemyShot = 1, PlayerShot = 2, Particle = 3, Bg = 4 };

struct ScriptKindNames {
  ScriptKind kind;
  const char* folder;       // also the "ref" word and the data sub-folder
  const char* prefix;       // file names: prefix + "_common" or prefix + "_s" + number
  bool declaresVoices;      // only enemies have "voice[%d]" lines
};

inline constexpr std::array<ScriptKindNames, 5> kScriptKinds{{
    {ScriptKind::Enemy, "enemy", "Enemy", true},
    {ScriptKind::EnemyShot, "shot", "Shot", false},
    {ScriptKind::PlayerShot, "weapon", "Weapon", false},
    {ScriptKind::Particle, "effect", "Effect", false},
    {ScriptKind::Bg, "bg", "Bg", false},
}};

namespace ScriptKinds {

const ScriptKindNames& Names(ScriptKind kind);
// The kind a header's "ref" word names; false for any other word.
bool FromRefWord(std::string_view word, ScriptKind& kind);
// "data/graphic/<folder>/" and "data/sound/<folder>/".
const std::string& GraphicFolder(ScriptKind kind);
const std::string& SoundFolder(ScriptKind kind);

}  // namespace ScriptKinds

namespace Script {

// The name a task of this kind and number loads its script by:
//   -1                   "/enemy/Enemy_common"
//   below 100,000,000    "/enemy/Enemy_s007", "/enemy/Enemy_s1234", "/enemy/Enemy_s-05"
//   100,000,000 or more  "/enemy/Enemy_s123m" (the millions)
std::string BuildScriptName(ScriptKind kind, int number);

}  // namespace Script

}  // namespace YMB
