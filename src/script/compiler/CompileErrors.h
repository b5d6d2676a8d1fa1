#pragma once
// The list of compile errors every stage of one compilation writes to. Errors
// are kept as message keys with their one named argument; at most ten are kept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace moss {

struct CompileError {
  int line = 0;
  std::string key;       // "MCE1001" ... "MCE1028"
  std::string argument;  // name of the one placeholder, empty when the message has none
  std::string value;     // its value as text
};

class CompileErrors {
 public:
  static constexpr std::size_t kMaxErrors = 10;

  void setSourceName(std::string name) { sourceName_ = std::move(name); }
  const std::string& sourceName() const { return sourceName_; }

  void add(int line, std::string key, std::string argument = {}, std::string value = {});
  bool empty() const { return errors_.empty(); }
  std::size_t size() const { return errors_.size(); }
  const std::vector<CompileError>& entries() const { return errors_; }
  // The error lines "file:line:message", messages looked up in the catalogue.
  std::vector<std::string> lines() const;

 private:
  std::string sourceName_;
  std::vector<CompileError> errors_;
};

}  // namespace moss
