#pragma once
// Heap strings (texts of four bytes or more) and the string functions shared
// by the runtime. Texts of at most three bytes live inside the value.

#include <cstdint>
#include <string_view>

#include "script/runtime/RefCountingBase.h"

namespace moss {

class String : public RefCountingBase {
 public:
  // A registered String of size bytes (count 1, owned by the result); its
  // text follows it in the same block, with one zero byte after it.
  static AnyRef make(const char* bytes, int size, bool interned);
  // The two pieces one after the other, not interned.
  static AnyRef make_joined(const char* first, int first_size, const char* second, int second_size);

  const char* data() const { return reinterpret_cast<const char*>(this + 1); }
  int size() const { return static_cast<int>(size_word_ >> 1); }
  bool is_interned() const { return (size_word_ & 1) != 0; }
  // Byte size × 2 plus the interned bit.
  std::uint32_t size_word() const { return size_word_; }
  // The interned String of this text (this String when it is interned). A
  // String used as a map key again and again finds it without hashing.
  Any interned() {
    if (is_interned()) return Any(this);
    if (interned_) return value_naming(TAG_STRING, interned_);
    return find_interned();
  }
  // The interned String when it is already known (this one, or the one an
  // earlier interned() found), else null. Never allocates.
  const String* known_interned() const { return is_interned() ? this : interned_; }

  // The concatenation of two String values.
  static AnyRef cat(const Any& a, const Any& b);
  // Characters of a String value (multi-byte characters count once); 0 for
  // values that are not Strings.
  static int length(const Any& value);

 private:
  // The text is written by make after construction.
  String(int size, bool interned)
      : RefCountingBase(TAG_STRING), size_word_((static_cast<std::uint32_t>(size) << 1) | (interned ? 1u : 0u)) {}
  char* text() { return reinterpret_cast<char*>(this + 1); }
  // A block for the String and its text, sized and registered; fill writes
  // the text's bytes.
  template <class Fill>
  static AnyRef make_filled(int size, bool interned, Fill fill);
  // Looks the text up in the intern table (adding it when new) and keeps it.
  Any find_interned();

  // Not counted: the intern table keeps every interned String for the life
  // of the environment, so releasing a String never reaches its interned one.
  String* interned_ = nullptr;
  std::uint32_t size_word_;
};

// Inline for at most three bytes; an interned String when the text is one
// character; else a new heap String.
AnyRef make_string(const char* text);
AnyRef make_string(const char* bytes, int size);
AnyRef make_string(const char* begin, const char* end);
AnyRef make_string(std::string_view text);
// A one-byte inline string (empty for the zero byte).
Any make_char(char byte);

// The interned String of a text.
AnyRef intern(const char* bytes, int size);
AnyRef make_interned(const char* text);
AnyRef make_interned(std::string_view text);
// Strings become their interned String; other values pass unchanged.
AnyRef to_interned(const Any& value);

// The text of a String value (empty for other values).
std::string_view string_view_of(const Any& value);

std::uint32_t string_hash(const char* bytes, int size);
// Shorter texts first; then the first differing byte (unsigned).
int string_compare(const char* a, int a_size, const char* b, int b_size);
// Length of the longer text minus their longest common subsequence.
unsigned edit_distance(const char* a, int a_size, const char* b, int b_size);
// The same, but gives up with `limit` once the distance cannot be below it:
// a search for the nearest of many names needs only the ones that beat the best.
unsigned edit_distance_below(const char* a, int a_size, const char* b, int b_size, unsigned limit);

// Character stepping through the environment's character-code library.
// Bytes of the first character of the text (0 when it runs out first).
int first_char_size(const char* bytes, int size);
int string_length(const Any& value);  // characters up to the first zero byte
bool string_is_ch(const Any& value);  // exactly one character
int string_ascii(const Any& value);   // -1 empty, the first byte below 128, else 255
int string_to_i(const Any& value);
float string_to_f(const Any& value);
// Byte equality of two String values.
bool string_equal(const Any& a, const Any& b);
// The same, answering at once for two heap Strings that are one String or
// share their interned String (map keys and names found again).
inline bool string_equal_fast(const Any& a, const Any& b) {
  if (a.tag() == TAG_STRING && b.tag() == TAG_STRING) {
    const auto* x = static_cast<const String*>(a.object());
    const auto* y = static_cast<const String*>(b.object());
    const String* shared = x->known_interned();
    if (x == y || (shared && shared == y->known_interned())) return true;
  }
  return string_equal(a, b);
}
// Whether `==` of two Strings still means string_equal, so that the
// interpreter may compare their bytes without a send: true until a script
// redefines String's op_eq.
bool string_eq_is_builtin();
// The same for `~` (or `~=` when assign) of two Strings and String::cat.
bool string_cat_is_builtin(bool assign);
bool string_less(const Any& a, const Any& b);

}  // namespace moss
