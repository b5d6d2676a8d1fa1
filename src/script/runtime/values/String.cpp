/*
 * Builds heap strings whose text sits in the same block as the object, and supplies the text
 * operations the runtime shares. make_string picks a form by size: inline in the value, interned
 * for a longer single character, or a fresh block from make_filled, which also serves make_joined.
 * Interning goes through the environment's table, and a String remembers the answer in interned_.
 * Hashing, comparison, edit distance and number parsing work on plain bytes, while length and the
 * one-character test step through first_char_size.
 */
#include "script/runtime/values/String.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "script/runtime/Allocator.h"
#include "script/runtime/Environment.h"
#include "script/runtime/objects/NewObject.h"

namespace moss {

namespace {

// Short texts (names, numbers, keys) are most of what is copied: a few
// word moves of fixed size, where a library call would cost more than the
// copy.
inline void copy_bytes(char* to, const char* from, int size) {
  const auto n = static_cast<std::size_t>(size);
  if (n >= 8 && n <= 16) {
    // Two fixed moves that may overlap replace a loop over the tail: for 11 bytes they cover 0 to
    // 7 and 3 to 10. The branch for 4 to 7 bytes works the same way.
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n < 4) {
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
  } else {
    std::memcpy(to, from, n);
  }
}

}  // namespace

// Allocates header, text and a closing zero byte as one block. fill must write exactly size bytes,
// since the constructor leaves the text unset; the zero is added afterwards. Without an
// environment the block comes from object_alloc and is not registered.
template <class Fill>
AnyRef String::make_filled(int size, bool interned, Fill fill) {
  const std::size_t bytes = sizeof(String) + static_cast<std::size_t>(size) + 1;
  ScriptEnvironment* env = environment();
  void* memory = env ? env->allocator.allocate(bytes) : object_alloc(bytes);
  auto* string = new (memory) String(size, interned);
  fill(string->text());
  string->text()[size] = 0;
  string->set_object_size(static_cast<std::uint32_t>(bytes));
  if (!env) return AnyRef::adopt(string);
  env->registry.register_object(string);
  AnyRef result;
  // Stored through the Any base, so AnyRef's own assignment does not run: the result is to own the
  // String's single count, as on the adopt path.
  static_cast<Any&>(result) = Any(static_cast<const RefCountingBase*>(string));
  return result;
}

AnyRef String::make(const char* bytes, int size, bool interned) {
  return make_filled(size, interned, [&](char* text) { copy_bytes(text, bytes, size); });
}

AnyRef String::make_joined(const char* first, int first_size, const char* second, int second_size) {
  return make_filled(first_size + second_size, false, [&](char* text) {
    copy_bytes(text, first, first_size);
    copy_bytes(text + first_size, second, second_size);
  });
}

Any String::find_interned() {
  // Heap Strings are only made inside an environment.
  const Any text = environment()->interned.intern_value(data(), size());
  // Only a heap String can be remembered. For any other answer interned_ stays null and the next
  // call searches the table again.
  if (text.tag() == TAG_STRING) interned_ = static_cast<String*>(text.object());
  return text;
}

namespace {

AnyRef new_heap_string(const char* bytes, int size, bool interned) { return String::make(bytes, size, interned); }

}  // namespace

AnyRef make_string(const char* bytes, int size) {
  // The inline form is tried first, so a character of up to three bytes is never sent to the
  // intern table from here.
  if (size <= kSmallStringMax) return make_small_string(bytes, size);
  // No character is longer than eight bytes: a longer text is never one
  // character, and needs no look at its first one.
  if (size <= 8 && first_char_size(bytes, size) == size) return intern(bytes, size);
  return new_heap_string(bytes, size, false);
}

AnyRef make_string(const char* text) { return make_string(text, static_cast<int>(std::strlen(text))); }
AnyRef make_string(const char* begin, const char* end) { return make_string(begin, static_cast<int>(end - begin)); }
AnyRef make_string(std::string_view text) { return make_string(text.data(), static_cast<int>(text.size())); }

Any make_char(char byte) { return make_small_string(&byte, 1); }

AnyRef intern(const char* bytes, int size) {
  ScriptEnvironment* env = environment();
  // With no environment there is no table: two calls with the same long text give two Strings,
  // both marked interned. Equal text then does not imply the same pointer.
  if (!env) return size <= kSmallStringMax ? AnyRef(make_small_string(bytes, size)) : new_heap_string(bytes, size, true);
  return env->interned.intern(bytes, size);
}

AnyRef make_interned(const char* text) { return intern(text, static_cast<int>(std::strlen(text))); }
AnyRef make_interned(std::string_view text) { return intern(text.data(), static_cast<int>(text.size())); }

AnyRef to_interned(const Any& value) {
  if (value.tag() == TAG_STRING) return static_cast<String*>(value.object())->interned();
  return value;
}

namespace {

// The text of a String value, a heap String's read inline.
std::string_view text_of(const Any& value) {
  if (value.tag() == TAG_STRING) {
    const auto* string = static_cast<const String*>(value.object());
    return std::string_view(string->data(), static_cast<std::size_t>(string->size()));
  }
  return std::string_view(value.string_data(), static_cast<std::size_t>(value.string_size()));
}

}  // namespace

// The view borrows the bytes of the value, and an inline text lives inside the value itself, so
// the view must not outlive it.
std::string_view string_view_of(const Any& value) {
  if (!value.is_string()) return {};
  return text_of(value);
}

AnyRef String::cat(const Any& a, const Any& b) {
  const std::string_view x = text_of(a);
  const std::string_view y = text_of(b);
  const int m = static_cast<int>(x.size());
  const int n = static_cast<int>(y.size());
  // With one side empty the other goes through make_string, so the result may be inline or
  // interned, unlike a real concatenation.
  if (m == 0) return make_string(y.data(), n);
  if (n == 0) return make_string(x.data(), m);
  // The sum is taken in 64 bits because two int sizes can overflow. The largest size allowed,
  // 2147483646, still fits size_word_ after its shift by one.
  if (static_cast<std::int64_t>(m) + n > 0x7FFFFFFE) throw AllocationFailure();
  if (m + n <= kSmallStringMax) {
    char bytes[kSmallStringMax];
    std::memcpy(bytes, x.data(), static_cast<std::size_t>(m));
    std::memcpy(bytes + m, y.data(), static_cast<std::size_t>(n));
    return make_small_string(bytes, m + n);
  }
  // The concatenation is never interned, even when it is one character. Both
  // pieces go straight into the new String's block: no scratch copy.
  return make_joined(x.data(), m, y.data(), n);
}

// Reads at most 32 bytes however long the text is: for 100 bytes the step is 4 and 25 are read.
// The size is the seed, and bytes from 128 up are sign-extended before mixing, on platforms with
// signed or unsigned char alike.
std::uint32_t string_hash(const char* bytes, int size) {
  std::uint32_t h = static_cast<std::uint32_t>(size);
  const int step = size / 32 + 1;
  for (int i = 0; i < size; i += step) {
    const auto widened = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(bytes[i])));
    h = h ^ (widened + (h << 5) + (h >> 2));
  }
  return h;
}

// Size decides before content, so "9" sorts before "10" and "z" before "aa"; string_less inherits
// this order.
int string_compare(const char* a, int a_size, const char* b, int b_size) {
  if (a_size < b_size) return -1;
  if (a_size > b_size) return 1;
  for (int i = 0; i < a_size; ++i) {
    const int d = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
    if (d != 0) return d;
  }
  return 0;
}

unsigned edit_distance(const char* a, int a_size, const char* b, int b_size) {
  return edit_distance_below(a, a_size, b, b_size, ~0u);
}

// limit is exclusive: a result equal to it means the distance is at least that. For "abc" and
// "abd", delta is 0 and round p = 1 reaches the end, giving 1; with limit 1 that round is not run
// and 1 is returned as well.
unsigned edit_distance_below(const char* a, int a_size, const char* b, int b_size, unsigned limit) {
  // O(NP) sequence comparison; A is the longer text (the first on a tie).
  // The distance is delta + p and p only grows: past the limit it stops.
  const char* A = a;
  const char* B = b;
  int N = a_size, M = b_size;
  if (b_size > a_size) {
    A = b;
    B = a;
    N = b_size;
    M = a_size;
  }
  const int delta = N - M;
  if (static_cast<unsigned>(delta) >= limit) return limit;
  std::vector<int> fp(static_cast<std::size_t>(N) + static_cast<std::size_t>(M) + 8, 0);
  // Diagonals run from -p to delta + p and snake reads one neighbour on each side; the offset
  // keeps the lowest index above zero, as p never needs to exceed M.
  const int offset = M + 2;
  auto snake = [&](int k) {
    int y = std::max(fp[static_cast<std::size_t>(k - 1 + offset)] + 1, fp[static_cast<std::size_t>(k + 1 + offset)]);
    int x = y - k;
    while (y < N + 1 && x < M + 1 && x >= 1 && A[y - 1] == B[x - 1]) {
      ++y;
      ++x;
    }
    fp[static_cast<std::size_t>(k + offset)] = y;
  };
  int p = 0;
  for (;; ++p) {
    if (static_cast<unsigned>(delta + p) >= limit) return limit;
    // Both loops close in on delta from outside, so the last snake sees this round's values on
    // both neighbouring diagonals.
    for (int k = -p; k <= delta - 1; ++k) snake(k);
    for (int k = delta + p; k >= delta + 1; --k) snake(k);
    snake(delta);
    if (fp[static_cast<std::size_t>(delta + offset)] == N + 1) break;
  }
  return static_cast<unsigned>(delta + p);
}

// A positive answer from the library is the character's length; a negative one asks for that many
// bytes before deciding. After -2, for example, a second byte is gathered and char_length_at is
// asked, and its answer may be 4.
int first_char_size(const char* bytes, int size) {
  char gathered[8];
  int count = 0;
  int expected = 1;
  for (int i = 0; i < size; ++i) {
    gathered[count++] = bytes[i];
    if (count == 1) {
      expected = char_length(static_cast<std::uint8_t>(bytes[i]));
    } else if (expected < 0 && count == -expected) {
      expected = char_length_at(gathered);
    }
    // A library answer outside -8..8, zero, or one that asks again to see no
    // more bytes than it has seen is taken as one byte: stepping must
    // advance, and no more than eight bytes are ever gathered.
    if (expected == 0 || expected > 8 || expected < -8 || (expected < 0 && -expected <= count)) expected = 1;
    // A character may end inside the bytes the library asked to see.
    if (expected > 0 && expected <= count) return expected;
  }
  return 0;
}

// A character cut off by the end of the text, or holding a zero byte, still counts as one and ends
// the count.
int string_length(const Any& value) {
  const char* s = value.string_data();
  const int n = value.string_size();
  int characters = 0;
  int i = 0;
  while (i < n && s[i] != 0) {
    ++characters;
    int step = first_char_size(s + i, n - i);
    if (step == 0) break;  // the text ends inside the character
    bool zero_inside = false;
    for (int j = 1; j < step; ++j)
      if (s[i + j] == 0) zero_inside = true;
    if (zero_inside) break;
    i += step;
  }
  return characters;
}

int String::length(const Any& value) { return value.is_string() ? string_length(value) : 0; }

bool string_is_ch(const Any& value) {
  const int n = value.string_size();
  return n > 0 && first_char_size(value.string_data(), n) == n;
}

int string_ascii(const Any& value) {
  if (value.string_size() == 0) return -1;
  const auto first = static_cast<unsigned char>(value.string_data()[0]);
  return first < 128 ? first : 255;
}

int string_to_i(const Any& value) {
  const char* s = value.string_data();
  const int n = value.string_size();
  int i = 0;
  bool negative = false;
  if (n > 0 && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    i = 1;
  }
  // 32-bit wrap-around, as script Int arithmetic.
  std::uint32_t result = 0;
  // Each byte after the sign goes through the same formula with no digit test. Wrapping is modulo
  // 2 to the 32nd, so "4294967297" gives 1.
  for (; i < n; ++i) result = result * 10u + static_cast<std::uint32_t>(static_cast<int>(s[i]) - 48);
  if (negative) result = 0u - result;
  return static_cast<int>(result);
}

// Reads a sign, digits and a fraction, and stops at the first other byte: "-2.5e3" gives -2.5. The
// sum is kept in double and narrowed once at the end.
float string_to_f(const Any& value) {
  const char* s = value.string_data();
  const int n = value.string_size();
  int i = 0;
  bool negative = false;
  if (n > 0 && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    i = 1;
  }
  double result = 0.0;
  for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) result = result * 10.0 + (s[i] - '0');
  if (i < n && s[i] == '.') {
    double scale = 0.1;
    for (++i; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
      result += (s[i] - '0') * scale;
      scale /= 10.0;
    }
  }
  return static_cast<float>(negative ? -result : result);
}

// Two heap Strings can be settled by size and memcmp; a pair with an inline text takes the general
// comparison.
bool string_equal(const Any& a, const Any& b) {
  if (a.tag() == TAG_STRING && b.tag() == TAG_STRING) {
    const auto* x = static_cast<const String*>(a.object());
    const auto* y = static_cast<const String*>(b.object());
    if (x->size() != y->size()) return false;
    return std::memcmp(x->data(), y->data(), static_cast<std::size_t>(x->size())) == 0;
  }
  return string_compare(a.string_data(), a.string_size(), b.string_data(), b.string_size()) == 0;
}

bool string_less(const Any& a, const Any& b) {
  return string_compare(a.string_data(), a.string_size(), b.string_data(), b.string_size()) < 0;
}

}  // namespace moss
