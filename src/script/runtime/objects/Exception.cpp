/*
 * Builds script exceptions, collects their backtrace and renders both as text. make_exception
 * picks the class, wraps a new object and initializes it with the message; append_backtrace then
 * adds one line per call, and to_s joins class name, message and lines. The trace has a fixed
 * maximum length, with its last place kept for a count of what was dropped.
 */
#include "script/runtime/objects/Exception.h"

#include <cstdio>
#include <string>

#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/String.h"

namespace moss {

// No single throw reaches the limit: it takes a rethrow loop.
static_assert(Exception::kBacktraceLineLimit > 10 * ScriptVM::kMaxCallFrames);

Exception::Exception() : message_(empty_string()), backtrace_(make_array()) {}

Exception::~Exception() = default;

// Resets the whole state, so calling it again on a used exception also drops its trace. A message
// that isn't a string goes through to_s, and if that yields no string either, the message becomes
// empty.
void Exception::initialize(const Any& message) {
  AnyRef text = message.is_string() ? AnyRef(message) : message.to_s();
  message_ = text.is_string() ? static_cast<const Any&>(text) : empty_string();
  backtrace_ = make_array();
  omitted_lines_ = 0;
}

void Exception::append_backtrace(const Any& file, int line, const Any& function_name) {
  // The texts first: a to_s may run script code, which may start the trace anew.
  AnyRef file_text = file.to_s();
  AnyRef function_text = function_name.to_s();
  Array* lines = as_array(backtrace_);
  if (lines == nullptr) return;
  // Ordinary lines stop one short of the limit, which leaves the last place for the marker.
  if (lines->size() < kBacktraceLineLimit - 1) {
    std::string text = "\t";
    text += string_view_of(file_text);
    text += ':';
    text += std::to_string(line);
    text += ": in ";
    text += string_view_of(function_text);
    lines->push_back(make_string(text));
    return;
  }
  // At the limit: the last line counts the lines left out since.
  ++omitted_lines_;
  AnyRef marker = make_string("\t... " + std::to_string(omitted_lines_) +
                              (omitted_lines_ == 1 ? " more line left out" : " more lines left out"));
  // The first omitted line pushes the marker and brings the array to the limit; later ones
  // overwrite it in place. With a limit of 5, calls 1 to 4 add lines, call 5 adds "1 more line
  // left out" and call 6 turns it into "2 more lines left out".
  if (lines->size() < kBacktraceLineLimit) lines->push_back(marker);
  else lines->set_at(lines->size() - 1, marker);
}

// Without a class the text starts at the colon. The newline after the message is written even when
// the trace is empty.
AnyRef Exception::to_s() const {
  std::string text;
  if (Class* klass = get_class()) text += string_view_of(Any(klass).object_name());
  text += ": ";
  text += string_view_of(message_.to_s());
  text += '\n';
  if (const Array* lines = as_array(backtrace_)) {
    for (int i = 0; i < lines->size(); ++i) {
      if (i > 0) text += '\n';
      text += string_view_of(lines->at(i));
    }
  }
  return make_string(text);
}

void Exception::visit_members(int delta) {
  Base::visit_members(delta);
  message_.visit(delta);
  backtrace_.visit(delta);
}

Class* exception_class(ErrorKind kind) {
  register_exception_classes();
  switch (kind) {
    case ErrorKind::StandardError: return class_of_type<StandardError>();
    case ErrorKind::RuntimeError: return class_of_type<RuntimeError>();
    case ErrorKind::IOError: return class_of_type<IOError>();
    case ErrorKind::EOSError: return class_of_type<EOSError>();
    case ErrorKind::LogicError: return class_of_type<LogicError>();
    case ErrorKind::CastError: return class_of_type<CastError>();
    case ErrorKind::ArgumentError: return class_of_type<ArgumentError>();
    case ErrorKind::YieldError: return class_of_type<YieldError>();
    case ErrorKind::InstanceVariableError: return class_of_type<InstanceVariableError>();
    case ErrorKind::UnsupportedError: return class_of_type<UnsupportedError>();
    case ErrorKind::RedefinedError: return class_of_type<RedefinedError>();
    case ErrorKind::AccessibilityError: return class_of_type<AccessibilityError>();
    case ErrorKind::AssertionFailed: return class_of_type<AssertionFailed>();
    case ErrorKind::CompileError: return class_of_type<CompileError>();
  }
  // Reached only by a kind that matches none of the cases, which falls back to the base class.
  return class_of_type<Exception>();
}

AnyRef make_exception(Class* klass, const Any& message) {
  Exception* exception = new_object<Exception>();
  // The reference is taken before initialize, whose to_s on the message may run script code.
  AnyRef value = AnyRef::adopt(exception, klass);
  exception->initialize(message);
  return value;
}

AnyRef make_exception(ErrorKind kind, const Any& message) { return make_exception(exception_class(kind), message); }

// Gives null for immediates and for objects of other types, so it also serves as a type test.
Exception* as_exception(const Any& value) {
  return value.is_object() ? dynamic_cast<Exception*>(value.base()) : nullptr;
}

}  // namespace moss
