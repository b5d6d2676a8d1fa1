#pragma once
// The script's exception object: a message and a back trace with one line
// per call frame the exception passed. Every error the runtime raises is an
// instance of Exception or one of its subclasses (classes named below).

#include "script/runtime/interp/VMInterface.h"
#include "script/runtime/objects/Base.h"

namespace moss {

class Exception : public Base {
 public:
  Exception();
  ~Exception() override;

  // Message as its to_s; an empty back trace.
  void initialize(const Any& message);
  const AnyRef& message() const { return message_; }
  const AnyRef& backtrace() const { return backtrace_; }
  // Appends "\t<file>:<line>: in <function>": every frame an exception
  // passes keeps its line. Only a handler that catches and rethrows the same
  // exception in an endless loop (a line, a new String, every turn) can go
  // past kBacktraceLineLimit; from there the last line counts the lines left
  // out, so that such a loop holds a bounded trace.
  void append_backtrace(const Any& file, int line, const Any& function_name);
  // Far above what one throw through the deepest call chain the interpreter
  // allows makes (a line a frame, ScriptVM::kMaxCallFrames frames, checked
  // where it is defined), and at some 100 bytes a line still a bounded trace.
  static constexpr int kBacktraceLineLimit = 1 << 18;
  int omitted_backtrace_lines() const { return omitted_lines_; }
  // "<class name>: <message>\n" then the back-trace lines joined with "\n".
  AnyRef to_s() const;

  void visit_members(int delta) override;

 private:
  AnyRef message_;
  AnyRef backtrace_;
  int omitted_lines_ = 0;
};

// A new exception of the kind's class with the message.
AnyRef make_exception(ErrorKind kind, const Any& message);
// A new exception of a class (Exception or a subclass) with the message.
AnyRef make_exception(Class* klass, const Any& message);
Class* exception_class(ErrorKind kind);
// Names the exception classes and gives them their binders (idempotent).
void register_exception_classes();
Exception* as_exception(const Any& value);

// Marker types whose class symbols name the error classes.
struct StandardError;
struct RuntimeError;
struct IOError;
struct EOSError;
struct LogicError;
struct CastError;
struct ArgumentError;
struct YieldError;
struct InstanceVariableError;
struct UnsupportedError;
struct RedefinedError;
struct AccessibilityError;
struct AssertionFailed;
struct CompileError;

}  // namespace moss
