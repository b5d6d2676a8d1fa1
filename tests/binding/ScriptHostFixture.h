#pragma once
// The real script host for one test: a recording kit (its log lines are the
// log), a fresh working folder for data files, the script manager with the
// game's library, and helpers that run Moss snippets and write scripts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "archive/ArchiveLayer.h"
#include "archive/ScrambleKey.h"
#include "binding/ScriptManager.h"
#include "binding/ScriptCall.h"
#include "binding/CallKeepingError.h"
#include "platform/RecordingKit.h"
#include "script/runtime/code/CodeSerializer.h"
#include "script/runtime/Environment.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/code/SourceCompiler.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/values/String.h"
#include "support/TestWorkingFolder.h"

namespace YMB::Testing {

class ScriptHostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Archive::SetExtension("dat");
    Archive::SetKey(Archive::BuiltInKeyString());
    manager = std::make_unique<ScriptManager>();
    Script::RegisterGameLibrary();
  }

  void TearDown() override {
    error = moss::AnyRef();
    manager.reset();
    Archive::CloseAll();
    Archive::SetExtension(nullptr);
    Archive::SetKey(nullptr);
  }

  // Compiles and runs a snippet; its first result. The error it raised, if
  // any, goes to `error`.
  moss::AnyRef run(const std::string& source) {
    moss::AnyRef code = moss::compile_text(source.data(), static_cast<int>(source.size()));
    error = moss::AnyRef();
    return code.is_true() ? CallKeepingError(code, {}, error) : moss::AnyRef();
  }

  std::string errorText() const { return error.is_true() ? std::string(moss::string_view_of(error.to_s())) : ""; }

  static std::string text(const moss::Any& value) { return std::string(moss::string_view_of(value.to_s())); }

  void write(const std::string& path, const std::string& bytes) const { folder.write(path, bytes); }

  // The compiled form of a source, as "moss -c" writes it.
  static std::string compiled(const std::string& source) {
    moss::AnyRef code = moss::compile_text(source.data(), static_cast<int>(source.size()));
    return serialized(code);
  }

  static std::string serialized(const moss::Any& value) {
    moss::AnyRef stream = moss::make_memory_stream();
    moss::CodeSerializer::serialize(value, stream);
    return std::string(static_cast<moss::MemoryStream*>(moss::as_stream(stream))->view());
  }

  std::vector<std::string> logLines() const { return kit.callsStartingWith({"KitLogAdd(", "KitDebugOutput("}); }

  int logCount(const std::string& fragment) const {
    int count = 0;
    for (const auto& line : logLines())
      if (line.find(fragment) != std::string::npos) ++count;
    return count;
  }

  RecordingKit kit;
  ScopedKit installed{kit};
  TestWorkingFolder folder{"ymb_binding"};
  std::unique_ptr<ScriptManager> manager;
  moss::AnyRef error;
};

}  // namespace YMB::Testing
