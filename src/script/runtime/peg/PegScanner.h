#pragma once
// The executor's input: values kept in pages of 256 for the whole run, so
// the engine can go back to any position, with line counting (CR LF counts
// once). Its kinds say where the values come from.

#include <memory>
#include <utility>
#include <vector>

#include "script/runtime/Allocator.h"
#include "script/runtime/values/Any.h"

namespace moss::peg {

class Scanner {
 public:
  static constexpr int kPageSize = 256;

  Scanner() = default;
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;
  virtual ~Scanner();

  int position() const { return position_; }
  void set_position(int position) { position_ = position; }
  int line() const { return line_; }
  void set_line(int line) { line_ = line; }

  // The value n places from the position; undefined past the end and
  // before the start.
  AnyRef peek(int n = 0);
  // peek(0), then line counting and one step on (at the end too).
  AnyRef read();
  bool at_end() { return peek(0).is_undefined(); }
  bool at_line_start();
  bool at_line_end();
  void skip_line_end();
  // Whether the values from the position repeat those at a .. b-1; when they
  // do the position moves past them.
  bool equal_run(int a, int b);
  AnyRef values(int a, int b);
  AnyRef values_to_end(int a);
  // The values' texts joined.
  AnyRef text(int a, int b);
  AnyRef text_to_end(int a);

  virtual void visit(int delta) const;

 protected:
  // Reads up to max values into place; 0 at the end of the input.
  virtual int read_into(AnyRef* place, int max) = 0;

 private:
  const AnyRef& stored(int i) const { return pages_[static_cast<std::size_t>(i / kPageSize)][i % kPageSize]; }
  // Reads until index i is stored; false when the input ends first.
  bool fill_to(int i);
  // Reads everything; the number of values.
  int read_all();

  std::vector<AnyRef*, ScriptAllocator<AnyRef*>> pages_;
  int position_ = 0;
  int count_ = 0;
  int line_ = 1;
};

// Scanners live in script memory like the rest of the runtime.
struct ScannerDeleter {
  std::size_t size = 0;
  void operator()(Scanner* scanner) const {
    scanner->~Scanner();
    object_free(scanner, size);
  }
};
using ScannerPtr = std::unique_ptr<Scanner, ScannerDeleter>;

template <class T, class... Args>
ScannerPtr make_scanner(Args&&... args) {
  void* memory = object_alloc(sizeof(T));
  T* scanner;
  try {
    scanner = new (memory) T(std::forward<Args>(args)...);
  } catch (...) {
    object_free(memory, sizeof(T));
    throw;
  }
  return ScannerPtr(scanner, ScannerDeleter{sizeof(T)});
}

}  // namespace moss::peg
