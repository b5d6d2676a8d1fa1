#pragma once
// The console the scripts' standard streams write to and read from. Nothing in
// the game attaches one, so script output is dropped and script input is empty.

#include <memory>
#include <string>

namespace YMB::Debug {

class IConsole {
 public:
  virtual ~IConsole() = default;
  virtual int write(const char* text) = 0;
  // The scripts' error stream.
  virtual int writeError(const char* text) = 0;
  virtual std::string read() = 0;
};

// The console's result, or 0 with no console.
int WriteConsole(const char* text);
int WriteConsoleError(const char* text);
// The console's input, or an empty string.
std::string ReadConsole();

}  // namespace YMB::Debug
