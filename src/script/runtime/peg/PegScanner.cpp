/*
 * Buffers script values on demand so that an earlier position can be read again. Lookups go
 * through fill_to, which asks the subclass's read_into for more only when the index is not stored
 * yet. Only read counts lines; set_position leaves the line alone, so whoever goes back must
 * restore the line too.
 */
#include "script/runtime/peg/PegScanner.h"

#include <string>

#include "script/runtime/values/Array.h"
#include "script/runtime/values/String.h"

namespace moss::peg {
namespace {

bool is_lf(const Any& v) { return raw_equal(v, make_char('\n')); }
bool is_cr(const Any& v) { return raw_equal(v, make_char('\r')); }

void append_text(std::string& out, const Any& value) {
  if (value.is_string()) {
    out.append(value.string_data(), static_cast<std::size_t>(value.string_size()));
    return;
  }
  AnyRef text = value.to_s();
  out += string_view_of(text);
}

}  // namespace

Scanner::~Scanner() {
  for (AnyRef* page : pages_) {
    // The pages are raw memory with all 256 slots constructed, including those beyond count_, so
    // each slot is destroyed by hand before the page is freed.
    for (int i = 0; i < kPageSize; ++i) page[i].~AnyRef();
    object_free(page, sizeof(AnyRef) * kPageSize);
  }
}

bool Scanner::fill_to(int i) {
  if (i < 0) return false;
  while (i >= count_) {
    // True when the pages are full: with 256 values on one page, 256 / 256 equals 1, and a second
    // page is made.
    if (count_ / kPageSize == static_cast<int>(pages_.size())) {
      auto* page = static_cast<AnyRef*>(object_alloc(sizeof(AnyRef) * kPageSize));
      for (int k = 0; k < kPageSize; ++k) new (page + k) AnyRef();
      pages_.push_back(page);
    }
    const int offset = count_ % kPageSize;
    // The request stops at the page's end, as pages are not adjacent: with 250 values stored it
    // asks for at most 6.
    const int got = read_into(pages_.back() + offset, kPageSize - offset);
    if (got <= 0) return false;
    count_ += got;
  }
  return true;
}

int Scanner::read_all() {
  // Index count_ is the first one not stored, so each round forces another read until the input
  // ends.
  while (fill_to(count_)) {
  }
  return count_;
}

AnyRef Scanner::peek(int n) {
  // Added in 64 bits so that a large n cannot overflow the position.
  const long long index = static_cast<long long>(position_) + n;
  if (index < 0 || index > 0x7FFFFFFF || !fill_to(static_cast<int>(index))) return undefined_value();
  return stored(static_cast<int>(index));
}

AnyRef Scanner::read() {
  AnyRef value = peek(0);
  // In a CR LF pair the CR is passed uncounted and the LF counts, so the pair adds one line.
  if (is_lf(value) || (is_cr(value) && !is_lf(peek(1)))) ++line_;
  ++position_;
  return value;
}

bool Scanner::at_line_start() {
  if (position_ == 0) return true;
  AnyRef before = peek(-1);
  return is_lf(before) || is_cr(before);
}

bool Scanner::at_line_end() {
  AnyRef here = peek(0);
  return is_lf(here) || is_cr(here);
}

// Meant to be called at a line end: the last read takes one value whatever it is.
void Scanner::skip_line_end() {
  if (is_cr(peek(0)) && is_lf(peek(1))) read();
  read();
}

bool Scanner::equal_run(int a, int b) {
  const int n = b - a;
  if (a < 0 || n < 0) return false;
  // Compares by peeking only, so a mismatch leaves position and line untouched. The reads
  // afterwards move on and count the lines. An empty run (a equal to b) succeeds without moving.
  for (int i = 0; i < n; ++i) {
    if (!fill_to(a + i)) return false;
    AnyRef here = peek(i);
    if (here.is_undefined() || !raw_equal(stored(a + i), here)) return false;
  }
  for (int i = 0; i < n; ++i) read();
  return true;
}

AnyRef Scanner::values(int a, int b) {
  AnyRef result = make_array();
  Array* array = as_array(result);
  for (int i = a < 0 ? 0 : a; i < b && fill_to(i); ++i) array->push_back(stored(i));
  return result;
}

AnyRef Scanner::values_to_end(int a) { return values(a, read_all()); }

AnyRef Scanner::text(int a, int b) {
  std::string out;
  for (int i = a < 0 ? 0 : a; i < b && fill_to(i); ++i) append_text(out, stored(i));
  return make_string(out);
}

AnyRef Scanner::text_to_end(int a) { return text(a, read_all()); }

void Scanner::visit(int delta) const {
  // Slots from count_ on hold no input yet, so the visit stops there.
  for (int i = 0; i < count_; ++i) stored(i).visit(delta);
}

}  // namespace moss::peg
