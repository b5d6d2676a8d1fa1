#pragma once
// The scripts' standard streams: stdin reads from the debug console, stdout
// writes to it, and stderr (where every script error report goes) writes to
// it and to the game's log as well, one "ERROR" line per report, so a
// failing script leaves a trace even though no console is ever attached.

#include <string>

#include "script/runtime/PlatformLibs.h"

namespace YMB {

class MossCStdioStdStreamLib : public moss::StdStreamLib {
 public:
  ~MossCStdioStdStreamLib() override;

  std::size_t read_stdin(void* stream, void* bytes, std::size_t size) override;
  std::size_t write_stdout(void* stream, const void* bytes, std::size_t size) override;
  void delete_stderr(void* stream) override;
  std::size_t write_stderr(void* stream, const void* bytes, std::size_t size) override;

 private:
  // A report arrives in pieces (its text, then the line break): the log line
  // is written when a piece ends a line.
  void flushErrorLine();

  std::string pendingError_;
  // Console input not yet read (a read may take less than the console gave).
  std::string pendingInput_;
};

}  // namespace YMB
