/*
 * Turns script source into Code and loads modules, reaching the compiler through an installed
 * function pointer. The compile functions all end in compile_bytes, which gives back a Code or
 * leaves a CompileError pending and returns null. Callers therefore test the result before using
 * it, and run_source takes the pending exception to print it.
 */
#include "script/runtime/code/SourceCompiler.h"

#include <string>

#include "script/runtime/Environment.h"
#include "script/runtime/Errors.h"
#include "script/runtime/Messages.h"
#include "script/runtime/ObjectRegistry.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/code/CodeSerializer.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/library/Format.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/objects/Exception.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/String.h"

namespace moss {

namespace {

SourceCompilerEntry installed_compiler = nullptr;

AnyRef call_text(const char* key, std::initializer_list<MessageArg> args = {}) {
  return make_string(message_text(key, args));
}

// Compiles the bytes, or sets a CompileError with the message pending.
AnyRef compile_bytes(std::string_view source, std::string_view name, const Any& message) {
  CompileOutcome outcome;
  if (installed_compiler) {
    outcome = installed_compiler(source, name);
  } else {
    // With no compiler the code stays empty, so the error path below runs and reports the message
    // with no lines after it.
    outcome.error_lines = make_array();
  }
  // Success is judged by the code alone. The outcome still holds a reference to it during the
  // collection.
  if (as_code(outcome.code)) {
    full_gc();
    return outcome.code;
  }
  AnyRef error = make_exception(class_of_type<CompileError>(), compile_error_message(message, outcome.error_lines));
  ScriptVM::current().set_pending_exception(error);
  return AnyRef();
}

// Callers pass a view into the returned String to the compiler, so they must keep the result in a
// variable until compiling ends.
AnyRef read_all(Stream& stream) {
  AnyRef buffer = make_memory_stream();
  as_stream(buffer)->pour_all(stream);
  return static_cast<MemoryStream*>(as_stream(buffer))->to_s();
}

}  // namespace

// Message "M" with lines "a" and "b" gives "M\na\t\nb"; with no lines, or no Array, the text ends
// after the first line feed.
AnyRef compile_error_message(const Any& message, const Any& error_lines) {
  std::string text(string_view_of(message.to_s()));
  text += "\n";
  if (const Array* lines = as_array(error_lines)) {
    for (int i = 0; i < lines->size(); ++i) {
      if (i > 0) text += "\t\n";
      text += string_view_of(lines->at(i).to_s());
    }
  }
  return make_string(text);
}

void set_source_compiler(SourceCompilerEntry entry) { installed_compiler = entry; }
SourceCompilerEntry source_compiler() { return installed_compiler; }

AnyRef compile_stream(const Any& stream_value) {
  Stream* stream = as_stream(stream_value);
  // A value that is no stream compiles as empty source.
  AnyRef text = stream ? read_all(*stream) : AnyRef(empty_string());
  return compile_bytes(string_view_of(text), "<eval>", make_text(make_string("MRE1002")));
}

AnyRef compile(const Any& source) { return compile_stream(make_string_stream(source)); }

AnyRef compile_text(const char* bytes, int size) {
  // A negative size counts as 0; cast directly, -1 would become a huge length.
  return compile_bytes(std::string_view(bytes, static_cast<std::size_t>(size < 0 ? 0 : size)), "anonymous",
                       call_text("MRE1010"));
}

AnyRef open_file(const Any& path, const Any& mode) {
  AnyRef stream = AnyRef::adopt(new_object<FileStream>(path, mode), class_of_type<FileStream>());
  if (static_cast<FileStream*>(as_stream(stream))->is_open()) return stream;
  raise_error(ErrorKind::RuntimeError, "MRE1032", {{"name", path}});
  return AnyRef();
}

AnyRef compile_file(const Any& path) {
  AnyRef stream = open_file(path, make_string("r"));
  Stream* file = as_stream(stream);
  // The exception set by open_file stays pending for the caller.
  if (!file) return AnyRef();
  AnyRef text = read_all(*file);
  file->close();
  return compile_bytes(string_view_of(text), string_view_of(path), call_text("MRE1016", {{"name", path}}));
}

// For "lib" this tries lib.mossc, then lib.moss. Once the compiled file opens, its result is
// final: a value that is not Code gives null and the source is not tried.
AnyRef load_module(const Any& name) {
  const std::string base(string_view_of(name));
  AnyRef compiled = open_file(make_string(base + ".mossc"), make_string("r"));
  if (Stream* file = as_stream(compiled)) {
    AnyRef value = CodeSerializer::deserialize(compiled);
    // The compiled file is closed as soon as its one value is read.
    file->close();
    if (as_code(value)) return value;
    return AnyRef();
  }
  // The failed open left an exception pending. It is taken off so that compiling the source starts
  // without one; only a CompileError is put back and ends the load.
  AnyRef exception = ScriptVM::current().take_exception();
  if (exception.is(class_of_type<CompileError>())) {
    ScriptVM::current().set_pending_exception(exception);
    return AnyRef();
  }
  return compile_file(make_string(base + ".moss"));
}

void run_source(const char* bytes, int size) {
  AnyRef code = compile_text(bytes, size);
  if (as_code(code)) {
    // Returning here means that only a failed compile reaches the printing below; an exception
    // from the running code is not taken.
    code.call();
    return;
  }
  AnyRef exception = ScriptVM::current().take_exception();
  if (exception.tag() <= TAG_FALSE) return;
  if (Stream* err = as_stream(stderr_stream())) err->print_line(exception);
}

}  // namespace moss
