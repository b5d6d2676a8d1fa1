#include "platform/sdl/KitLog.h"

namespace YMB {

void KitLog::add(const char* text) {
  if (text == nullptr) return;
  const std::lock_guard lock(mutex_);
  if (file_ == nullptr) {
    // The first line of this kit replaces an older log; later reopenings append.
    file_ = std::fopen(path_.c_str(), started_ ? "ab" : "wb");
    started_ = true;
    if (file_ == nullptr) return;
  }
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '\n') std::fputc('\r', file_);
    std::fputc(*c, file_);
  }
  std::fflush(file_);
}

void KitLog::close() {
  const std::lock_guard lock(mutex_);
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace YMB
