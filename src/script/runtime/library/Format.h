#pragma once
// Callable text objects: a Format fills the placeholders of its format text
// with the call's arguments; a Text looks its message key up in the
// environment's text map and formats the message found.
//
// Placeholders: "%%" is one "%"; "%(name)" takes the named argument name,
// "%(3)" the positional argument 3; a bare "%" takes the next positional
// argument (only bare ones count). Then flags " #+-0", a width, "." and a
// precision, and one of "EGXdefgisx" (else "s", not consumed). Missing
// arguments print as "undefined"; null prints "null" whatever the form.

#include <string>
#include <string_view>

#include "script/runtime/objects/Base.h"

namespace moss {

// The arguments of one formatting: positional by index, named by name;
// undefined when absent.
class FormatArguments {
 public:
  virtual ~FormatArguments() = default;
  virtual Any positional(int index) const = 0;
  virtual Any named(const Any& interned_name) const = 0;
};

std::string apply_format(std::string_view format, const FormatArguments& arguments);

class Format : public Base {
 public:
  explicit Format(const Any& text);
  const AnyRef& text() const { return text_; }
  void set_text(const Any& text) { text_ = text; }
  void call(VMInterface& vm) override;
  void visit_members(int delta) override;

 private:
  AnyRef text_;
};

class Text : public Base {
 public:
  explicit Text(const Any& key);
  const AnyRef& key() const { return key_; }
  void set_key(const Any& key) { key_ = key; }
  void call(VMInterface& vm) override;
  void visit_members(int delta) override;

 private:
  AnyRef key_;
};

AnyRef make_format(const char* bytes, int size);
AnyRef make_text(const char* bytes, int size);
AnyRef make_format(const Any& text);
AnyRef make_text(const Any& key);

}  // namespace moss
