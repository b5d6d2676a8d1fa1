#pragma once
// The pipes of a search: one named pipe per node, which the coordinator
// writes commands into and the node reads, and one report pipe all the
// nodes write into. Every line written is under PIPE_BUF, so lines from many
// writers never mix.

#include <sys/types.h>

#include <string>

namespace YMB::Search {

std::string NodePipePath(const std::string& folder, int id);
bool MakeNodePipe(const std::string& folder, int id);

// Writes the whole text, going on after a signal; false on an error.
bool WriteAll(int fd, const std::string& text);

// Lines read from one descriptor.
class LineReader {
 public:
  enum class Result { Line, Timeout, Closed };
  explicit LineReader(int fd) : fd_(fd) {}
  // The next whole line (without its newline), waiting at most `timeoutMs`.
  Result next(std::string& line, int timeoutMs);

 private:
  int fd_;
  std::string pending_;
};

// The process is there and has not ended (a zombie has ended).
bool ProcessRunning(pid_t pid);

}  // namespace YMB::Search
