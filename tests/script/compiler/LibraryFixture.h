/*
 * Gives a test its own script environment and turns what a script does into one string. run
 * compiles a source and hands the code to run_code, which calls it and adds the message of a
 * compile failure or an uncaught exception. expect_all does this case by case in the same
 * environment, so definitions made by one case reach the next.
 */
#pragma once
// Runs Moss source through the compiler in an environment whose standard
// output and error are captured, so that a case compares printed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/runtime/code/Code.h"
#include "script/runtime/Environment.h"
#include "script/runtime/objects/Exception.h"
#include "script/runtime/HostLibraries.h"
#include "script/runtime/Messages.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/code/SourceCompiler.h"
#include "script/runtime/values/String.h"
#include "script/runtime/interp/ScriptCall.h"

namespace moss::test {

class CapturedStreams : public StdStreamLib {
 public:
  // The pointer only serves as a non-null handle; write_stdout ignores it and appends to out.
  void* new_stdout() override { return &out; }
  std::size_t write_stdout(void*, const void* bytes, std::size_t n) override {
    out.append(static_cast<const char*>(bytes), n);
    return n;
  }
  void* new_stderr() override { return &err; }
  std::size_t write_stderr(void*, const void* bytes, std::size_t n) override {
    err.append(static_cast<const char*>(bytes), n);
    return n;
  }
  std::string out;
  std::string err;
};

// The host filesystem, counting the files it has open.
class CountingFilesystem : public PosixFilesystemLib {
 public:
  void* open(const char* path, const char* mode) override {
    void* file = PosixFilesystemLib::open(path, mode);
    // A failed open is not counted, so the count is back at 0 once the opened files are closed.
    if (file) ++open_files;
    return file;
  }
  void close(void* file) override {
    if (file) --open_files;
    PosixFilesystemLib::close(file);
  }
  int open_files = 0;
};

struct OutputCase {
  const char* source;
  const char* output;
};

class LibraryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    EnvSettings settings = host_settings();
    // The environment gets pointers to members of the fixture, so it has to be taken down in
    // TearDown, before they are destroyed.
    settings.std_stream_lib = &streams_;
    settings.filesystem_lib = &files_;
    initialize_environment(settings);
    registerScriptMessages();
  }
  void TearDown() override { uninitialize_environment(); }

  // What the source printed; an uncaught exception adds "raised: <message>".
  std::string run(const std::string& source) {
    // Only out is cleared; err keeps its text from one run to the next.
    streams_.out.clear();
    AnyRef code = compile(make_string(source));
    return run_code(code);
  }

  // Runs each case and compares what it printed.
  void expect_all(const std::vector<OutputCase>& cases) {
    for (const OutputCase& c : cases) EXPECT_EQ(run(c.source), c.output) << c.source;
  }

  std::string run_code(const Any& code_value) {
    AnyRef code = code_value;
    ScriptVM& vm = ScriptVM::current();
    // Taking the compile error here also keeps it from staying pending into the next run.
    if (!as_code(code)) return "not compiled: " + take_message(vm);
    ScriptCall call(vm, 0);
    call.invoke(code);
    call.finish();
    std::string out = streams_.out;
    // The message follows the printed text, so a case can check what ran before the throw.
    if (vm.has_pending_exception()) out += "raised: " + take_message(vm);
    return out;
  }

  static std::string take_message(ScriptVM& vm) {
    AnyRef exception = vm.take_exception();
    Exception* e = as_exception(exception);
    return e ? std::string(string_view_of(e->message())) : std::string("none");
  }

  CapturedStreams streams_;
  CountingFilesystem files_;
};

}  // namespace moss::test
