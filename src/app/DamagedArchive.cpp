/*
 * Notes each file that a damaged archive made unreadable, then picks between a message box and a
 * log line.
 */
#include "app/DamagedArchive.h"

#include "app/LoadFailures.h"
#include "app/Log.h"
#include "app/MessageBox.h"
#include "app/ShellMessages.h"
#include "app/state/GameState.h"
#include "archive/ArchiveLayer.h"

namespace YMB::System {

void ReportDamagedArchive(const std::string& archivePath, const std::string& filePath) {
  NoteLoadFailure(filePath);
  // insert adds the archive and says whether it was new, so the test and the record are one step.
  if (!State().shell.damagedArchivesTold.insert(archivePath).second) {
    Log::Error("System::LoadError", ShellMessages::kDamagedArchiveLine, archivePath.c_str(), filePath.c_str());
    return;
  }
  MessageWarn(ShellMessages::kDamagedArchiveBox, archivePath.c_str(), filePath.c_str());
}

void InstallDamagedArchiveReport() { Archive::SetDamageSink(ReportDamagedArchive); }

}  // namespace YMB::System
