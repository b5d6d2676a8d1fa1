#pragma once
// A data file that cannot be read because the archive holding it is damaged.
// The player is told once per archive, in one box naming it; every later
// failure of the same archive is only logged, so a damaged archive never
// turns into a box per file.

#include <string>

namespace YMB::System {

// The data layer's damage sink: a box the first time an archive is named,
// a log line after that.
void ReportDamagedArchive(const std::string& archivePath, const std::string& filePath);
// Routes the data layer's damage reports here (start-up does it).
void InstallDamagedArchiveReport();

}  // namespace YMB::System
