/*
 * Turns a script kind into its table row, data folders and script file name, and a word back into
 * a kind. All of it reads kScriptKinds, so the names stay in one place.
 */
#include "binding/ScriptKind.h"

#include <cstdio>

namespace YMB {

namespace ScriptKinds {

// The kind's number is the row index, so the rows must stand in enum order: Bg is 4 and reads the
// fifth row.
const ScriptKindNames& Names(ScriptKind kind) { return kScriptKinds[static_cast<std::size_t>(kind)]; }

bool FromRefWord(std::string_view word, ScriptKind& kind) {
  for (const ScriptKindNames& names : kScriptKinds) {
    if (word == names.folder) {
      kind = names.kind;
      return true;
    }
  }
  return false;
}

namespace {

using FolderTable = std::array<std::string, kScriptKinds.size()>;

FolderTable MakeFolders(const char* root) {
  FolderTable folders;
  for (const ScriptKindNames& names : kScriptKinds)
    folders[static_cast<std::size_t>(names.kind)] = std::string(root) + names.folder + "/";
  return folders;
}

}  // namespace

const std::string& GraphicFolder(ScriptKind kind) {
  // Built at the first call and kept, so the returned reference stays valid.
  static const FolderTable folders = MakeFolders("data/graphic/");
  return folders[static_cast<std::size_t>(kind)];
}

const std::string& SoundFolder(ScriptKind kind) {
  static const FolderTable folders = MakeFolders("data/sound/");
  return folders[static_cast<std::size_t>(kind)];
}

}  // namespace ScriptKinds

namespace Script {

std::string BuildScriptName(ScriptKind kind, int number) {
  const ScriptKindNames& names = ScriptKinds::Names(kind);
  char text[260];
  // The division in the last branch drops the remainder: 123000000 and 123999999 both give
  // "s123m".
  if (number == -1)
    std::snprintf(text, sizeof text, "/%s/%s_common", names.folder, names.prefix);
  else if (number < 100000000)
    std::snprintf(text, sizeof text, "/%s/%s_s%03d", names.folder, names.prefix, number);
  else
    std::snprintf(text, sizeof text, "/%s/%s_s%dm", names.folder, names.prefix, number / 1000000);
  return text;
}

}  // namespace Script

}  // namespace YMB
