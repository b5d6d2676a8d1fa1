/*
 * Starts the Moss environment when the manager is built and ends it when the manager's state is
 * destroyed. Impl fills the settings with pointers to its own libraries, starts the environment,
 * then adds messages, load path, script cache and error log; its destructor takes down log, cache
 * and environment in that order.
 */
#include "binding/ScriptManager.h"

#include <optional>

#include "binding/DataFileFilesystemLib.h"
#include "binding/ScriptErrorLog.h"
#include "binding/MossCStdioStdStreamLib.h"
#include "binding/ScriptLoader.h"
#include "script/runtime/Environment.h"
#include "script/runtime/HostLibraries.h"
#include "script/runtime/Messages.h"
#include "script/runtime/library/LibObject.h"
#include "script/runtime/values/String.h"

namespace YMB {

struct ScriptManager::Impl {
  explicit Impl(std::unique_ptr<moss::StdStreamLib> givenStreams) : streams(std::move(givenStreams)) {
    settings.ch_code_lib = &characters;
    settings.thread_lib = &threads;
    settings.std_stream_lib = streams.get();
    settings.filesystem_lib = &files;
    // The environment starts from these settings, so the four library pointers are filled in
    // first.
    moss::initialize_environment(settings);
    registerScriptMessages();
    moss::lib_library()->append_load_path(moss::make_string("data/script"));
    cache.emplace();
    errorLog.emplace();
  }

  ~Impl() {
    // The resets are explicit because members are destroyed only after this body, when the
    // environment would be gone.
    errorLog.reset();
    cache.reset();
    moss::uninitialize_environment();
  }

  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // The libraries outlive the environment that points at them.
  std::unique_ptr<moss::StdStreamLib> streams;
  moss::SJISChCodeLib characters;
  moss::PosixThreadLib threads;
  DataFileFilesystemLib files;
  moss::EnvSettings settings;
  std::optional<Script::ScriptCache> cache;
  // Flushed while the environment still writes.
  std::optional<Script::ScriptErrorLog> errorLog;
};

ScriptManager::ScriptManager() : ScriptManager(std::make_unique<MossCStdioStdStreamLib>()) {}

ScriptManager::ScriptManager(std::unique_ptr<moss::StdStreamLib> streams)
    : impl_(std::make_shared<Impl>(std::move(streams))) {}

ScriptManager::~ScriptManager() = default;

}  // namespace YMB
