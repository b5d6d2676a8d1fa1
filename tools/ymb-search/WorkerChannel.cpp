/*
 * Carries the search's text lines over pipes: it names and makes the node pipes, writes whole
 * texts, and cuts incoming bytes back into lines. It also tells from /proc whether a process still
 * runs.
 */
#include "WorkerChannel.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace YMB::Search {

std::string NodePipePath(const std::string& folder, int id) { return folder + "/node-" + std::to_string(id); }

bool MakeNodePipe(const std::string& folder, int id) {
  return mkfifo(NodePipePath(folder, id).c_str(), 0600) == 0;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    // A signal before any byte was written is no error, so the same rest is tried again.
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

LineReader::Result LineReader::next(std::string& line, int timeoutMs) {
  for (;;) {
    // Bytes past the newline stay in pending_: one read of "save a\nquit\n" serves two calls, the
    // second without polling.
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return Result::Line;
    }
    pollfd wanted{fd_, POLLIN, 0};
    const int ready = poll(&wanted, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return Result::Closed;
    if (ready == 0) return Result::Timeout;
    char buffer[4096];
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return Result::Closed;
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
}

bool ProcessRunning(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return false;
  // "PID (NAME) STATE ...": the name may hold spaces and parentheses.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos || close + 2 >= text.size()) return false;
  // The state stands two past the last parenthesis: in "7 (a b) S" that is index 6, so index 8
  // gives S.
  const char state = text[close + 2];
  return state != 'Z' && state != 'X';
}

}  // namespace YMB::Search
