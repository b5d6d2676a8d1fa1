#include "script/runtime/library/Format.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "script/runtime/Environment.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/String.h"

namespace moss {

namespace {

constexpr std::size_t kMaxSpecification = 20;

bool is_flag(char c) { return c == ' ' || c == '#' || c == '+' || c == '-' || c == '0'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_integer_conversion(char c) { return c == 'X' || c == 'd' || c == 'i' || c == 'x'; }
bool is_float_conversion(char c) { return c == 'E' || c == 'G' || c == 'e' || c == 'f' || c == 'g'; }

// printf of one value under "%" + kept + conversion, without a size limit.
template <class T>
void append_printf(std::string& out, const std::string& kept, char conversion, T value) {
  const std::string spec = "%" + kept + conversion;
  const int n = std::snprintf(nullptr, 0, spec.c_str(), value);
  if (n <= 0) return;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(n) + 1);
  std::snprintf(out.data() + at, static_cast<std::size_t>(n) + 1, spec.c_str(), value);
  out.resize(at + static_cast<std::size_t>(n));
}

// The plain "%d" of an Int and "%s" of a String are most of what scripts
// format: the text of a piece without flags, width or precision, as printf
// would write it, for an Int under "d", "i" or "s" and a String under any
// conversion (`digits` holds an Int's); false for any other value. Always
// inline: out of line it cost string_build some 2 % of its instructions.
[[gnu::always_inline]] inline bool bare_piece_text(char conversion, const Any& value, char (&digits)[16],
                                                   std::string_view& text) {
  if (value.is_int() && (conversion == 'd' || conversion == 'i' || conversion == 's')) {
    const char* end = std::to_chars(digits, digits + sizeof digits, value.ivalue()).ptr;
    text = std::string_view(digits, static_cast<std::size_t>(end - digits));
    return true;
  }
  if (value.is_string()) {
    // "%s" stops at the first zero byte.
    const std::string_view bytes = string_view_of(value);
    text = bytes.substr(0, bytes.find('\0'));
    return true;
  }
  return false;
}

void append_piece(std::string& out, const std::string& kept, char conversion, const Any& value) {
  if (kept.empty()) {
    char digits[16];
    std::string_view text;
    if (bare_piece_text(conversion, value, digits, text)) {
      out.append(text);
      return;
    }
  }
  if (value.is_null()) {
    out += "null";
  } else if (value.is_int()) {
    if (is_float_conversion(conversion)) append_printf(out, kept, conversion, static_cast<double>(value.ivalue()));
    else append_printf(out, kept, is_integer_conversion(conversion) ? conversion : 'd', value.ivalue());
  } else if (value.is_float()) {
    if (is_integer_conversion(conversion)) append_printf(out, kept, conversion, value.as_int());
    else append_printf(out, kept, is_float_conversion(conversion) ? conversion : 'g', static_cast<double>(value.fvalue()));
  } else {
    AnyRef text = value.to_s();
    const std::string bytes(string_view_of(text));
    append_printf(out, kept, 's', bytes.c_str());
  }
}

// The call's own arguments, read from the interpreter.
class CallArguments : public FormatArguments {
 public:
  explicit CallArguments(const VMInterface& vm) : vm_(vm) {}
  Any positional(int index) const override {
    return index >= 0 && index < vm_.ordered_arg_count() ? vm_.arg(index) : undefined_value();
  }
  Any named(const Any& name) const override {
    for (int i = 0; i < vm_.named_arg_count(); ++i)
      if (raw_equal(vm_.named_arg_name(i), name)) return vm_.named_arg_value(i);
    return undefined_value();
  }

 private:
  const VMInterface& vm_;
};

// The formatting of texts whose placeholders are all bare ("%s", "%d" or
// "%i", or none) of Ints and Strings, as apply_format writes them, into a
// fixed buffer: the size written, or -1 when a piece needs the general path
// (flags, a width, a named or numbered argument, another value) or the text
// outgrows the buffer. Nothing it reads runs a script, so the general path
// may start over.
constexpr int kPlainCapacity = 128;

int format_plain(std::string_view f, const VMInterface& vm, char* out) {
  int size = 0;
  int counter = 0;
  const int arguments = vm.ordered_arg_count();
  auto put = [&](const char* bytes, std::size_t n) {
    if (n > static_cast<std::size_t>(kPlainCapacity - size)) return false;
    std::memcpy(out + size, bytes, n);
    size += static_cast<int>(n);
    return true;
  };
  std::size_t i = 0;
  while (i < f.size()) {
    const std::size_t percent = f.find('%', i);
    const std::size_t run_end = percent == std::string_view::npos ? f.size() : percent;
    if (!put(f.data() + i, run_end - i)) return -1;
    if (percent == std::string_view::npos) break;
    i = percent + 1;
    if (i < f.size() && f[i] == '%') {
      if (!put("%", 1)) return -1;
      ++i;
      continue;
    }
    if (i < f.size() && (f[i] == '(' || is_flag(f[i]) || is_digit(f[i]) || f[i] == '.')) return -1;
    char conversion = 's';
    if (i < f.size() && (is_integer_conversion(f[i]) || is_float_conversion(f[i]) || f[i] == 's')) conversion = f[i++];
    if (counter >= arguments) return -1;
    // Kept while its text is copied: a short String's bytes lie in the value.
    const Any value = vm.arg(counter++);
    char digits[16];
    std::string_view text;
    if (!bare_piece_text(conversion, value, digits, text) || !put(text.data(), text.size())) return -1;
  }
  return size;
}

}  // namespace

std::string apply_format(std::string_view f, const FormatArguments& arguments) {
  std::string out;
  int counter = 0;
  std::size_t i = 0;
  while (i < f.size()) {
    const char c = f[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i < f.size() && f[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    AnyRef argument;
    if (i < f.size() && f[i] == '(') {
      const std::size_t close = f.find(')', i + 1);
      const std::size_t end = close == std::string_view::npos ? f.size() : close;
      const std::string_view name = f.substr(i + 1, end - i - 1);
      if (!name.empty() && is_digit(name[0])) argument = arguments.positional(string_to_i(make_string(name)));
      else argument = arguments.named(make_interned(name));
      i = close == std::string_view::npos ? f.size() : close + 1;
    } else {
      argument = arguments.positional(counter++);
    }
    std::string kept;
    auto keep = [&](char k) {
      if (kept.size() < kMaxSpecification) kept += k;
    };
    while (i < f.size() && is_flag(f[i])) keep(f[i++]);
    while (i < f.size() && is_digit(f[i])) keep(f[i++]);
    if (i < f.size() && f[i] == '.') {
      keep(f[i++]);
      while (i < f.size() && is_digit(f[i])) keep(f[i++]);
    }
    char conversion = 's';
    if (i < f.size() && (is_integer_conversion(f[i]) || is_float_conversion(f[i]) || f[i] == 's')) conversion = f[i++];
    append_piece(out, kept, conversion, argument);
  }
  return out;
}

// ---------------------------------------------------------------- Format

Format::Format(const Any& text) : text_(text.is_string() ? text : empty_string()) {}

void Format::call(VMInterface& vm) {
  // A piece's to_s may give this Format another text (serial_load) while it
  // formats: the call goes on with the text it began with, kept alive here
  // (an inline text is read from this copy, not from the member).
  const AnyRef text = text_;
  const std::string_view format = string_view_of(text);
  char plain[kPlainCapacity];
  const int size = format_plain(format, vm, plain);
  if (size >= 0) {
    vm.return_value(make_string(plain, size));
    return;
  }
  const std::string out = apply_format(format, CallArguments(vm));
  vm.return_value(make_string(out));
}

void Format::visit_members(int delta) {
  Base::visit_members(delta);
  text_.visit(delta);
}

// ---------------------------------------------------------------- Text

Text::Text(const Any& key) : key_(key.is_string() ? key : empty_string()) {}

void Text::call(VMInterface& vm) {
  const Map* messages = as_map(text_map());
  AnyRef message = messages ? messages->op_at(key_) : AnyRef();
  if (message.tag() > TAG_FALSE) {
    AnyRef format = message.to_s();
    vm.return_value(make_string(apply_format(string_view_of(format), CallArguments(vm))));
    return;
  }
  std::string out(string_view_of(key_));
  AnyRef arguments = static_cast<ScriptVM&>(vm).make_arguments();
  out += string_view_of(arguments.to_s());
  vm.return_value(make_string(out));
}

void Text::visit_members(int delta) {
  Base::visit_members(delta);
  key_.visit(delta);
}

AnyRef make_format(const Any& text) { return AnyRef::adopt(new_object<Format>(text), class_of_type<Format>()); }
AnyRef make_text(const Any& key) { return AnyRef::adopt(new_object<Text>(key), class_of_type<Text>()); }
AnyRef make_format(const char* bytes, int size) { return make_format(make_string(bytes, size)); }
AnyRef make_text(const char* bytes, int size) { return make_text(make_string(bytes, size)); }

}  // namespace moss
