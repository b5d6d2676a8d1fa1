#include "binding/MossCStdioStdStreamLib.h"

#include <algorithm>
#include <cstring>

#include "app/DebugConsole.h"
#include "app/Log.h"

namespace YMB {
namespace {

// A script that writes to stderr without ever ending a line must not grow
// the buffer without bound; the log cuts messages near this size anyway.
constexpr std::size_t kMaxPendingError = 10000;

}  // namespace

MossCStdioStdStreamLib::~MossCStdioStdStreamLib() { flushErrorLine(); }

std::size_t MossCStdioStdStreamLib::read_stdin(void*, void* bytes, std::size_t size) {
  if (pendingInput_.empty()) pendingInput_ = Debug::ReadConsole();
  const std::size_t copied = std::min(size, pendingInput_.size());
  if (copied > 0) std::memcpy(bytes, pendingInput_.data(), copied);
  pendingInput_.erase(0, copied);
  return copied;
}

std::size_t MossCStdioStdStreamLib::write_stdout(void*, const void* bytes, std::size_t size) {
  const std::string text(static_cast<const char*>(bytes), size);
  return static_cast<std::size_t>(std::max(Debug::WriteConsole(text.c_str()), 0));
}

void MossCStdioStdStreamLib::delete_stderr(void*) { flushErrorLine(); }

std::size_t MossCStdioStdStreamLib::write_stderr(void*, const void* bytes, std::size_t size) {
  const std::string text(static_cast<const char*>(bytes), size);
  pendingError_ += text;
  if (pendingError_.back() == '\n' || pendingError_.size() >= kMaxPendingError) flushErrorLine();
  return static_cast<std::size_t>(std::max(Debug::WriteConsoleError(text.c_str()), 0));
}

void MossCStdioStdStreamLib::flushErrorLine() {
  // A report whose text ends in a line break is followed by println's own:
  // the empty line after it is no report of its own.
  while (!pendingError_.empty() && pendingError_.back() == '\n') pendingError_.pop_back();
  if (!pendingError_.empty()) Log::Error("Script", "%s", pendingError_.c_str());
  pendingError_.clear();
}

}  // namespace YMB
