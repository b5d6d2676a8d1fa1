#pragma once
// A folder of the process's own (in memory where the system has one), its
// working folder, removed once the process has ended. The test build replays every corpus at
// each run and a fuzz run starts a process a target: a folder left behind by
// each would pile up. An exit handler is not enough: libFuzzer leaves through
// _Exit after a timed run, a crash or a timeout, and a signal may end the
// process anywhere. So a watcher process, started with the folder, waits for
// the end of a pipe only this process writes to, and removes the folder when
// the pipe closes, whichever way the process ended.

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace YMB::fuzzing {

// Starts the watcher that removes `folder` (an absolute path) once this
// process has ended. Without a pipe or a process to spare the folder stays.
inline void RemoveWhenProcessEnds(const std::filesystem::path& folder) {
  // Everything the watcher needs is made before the fork: it only reads,
  // moves away and runs rm, so it takes no lock another thread may have held.
  const std::string target = folder.string();
  char* const arguments[] = {const_cast<char*>("rm"), const_cast<char*>("-rf"), const_cast<char*>("--"),
                             const_cast<char*>(target.c_str()), nullptr};
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t watcher = ::fork();
  if (watcher == 0) {
    // Out of the process group, so that an interrupt from the terminal ends
    // the process and not its clean-up; off its output, so that whoever reads
    // that (a test runner) sees it end with the process.
    ::setsid();
    ::signal(SIGINT, SIG_IGN);
    ::signal(SIGHUP, SIG_IGN);
    if (nothing >= 0) {
      ::dup2(nothing, 0);
      ::dup2(nothing, 1);
      ::dup2(nothing, 2);
    }
    // Nothing else of the process's is held open past its end: a reader
    // waiting for one of its pipes to close sees it close with the process.
    for (int descriptor = 3; descriptor < 1024; ++descriptor)
      if (descriptor != ends[0]) ::close(descriptor);
    char byte = 0;
    ssize_t got = 0;
    do got = ::read(ends[0], &byte, 1);
    while (got > 0 || (got < 0 && errno == EINTR));
    if (::chdir("/") == 0) ::execv("/bin/rm", arguments);
    ::_exit(1);
  }
  if (nothing >= 0) ::close(nothing);
  ::close(ends[0]);
  // The write end stays open for the process's life (and closes on exec, so
  // a program it starts does not hold the watcher); its children share it,
  // and the folder goes when the last of them has ended too.
  if (watcher < 0) ::close(ends[1]);
}

// Where the process folders go: the system's memory-backed folder when there
// is one and no TMPDIR names another. Targets write a file for every input
// (the data archive, written and renamed over the old one): on a disk's file
// system the journal made the rename a tenth of script_load's time.
inline std::filesystem::path ProcessFolderBase() {
  std::error_code failed;
  if (::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", failed) &&
      ::access("/dev/shm", W_OK | X_OK) == 0)
    return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

// Moves the process into a new folder of its own (in ProcessFolderBase()),
// named by `prefix` and the process id, removed once the process has ended.
// The first call of a process names and makes the folder; later calls
// answer it.
inline const std::filesystem::path& EnterProcessFolder(const std::string& prefix) {
  static const std::filesystem::path folder = [&] {
    std::filesystem::path path = ProcessFolderBase() / (prefix + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    RemoveWhenProcessEnds(path);
    std::filesystem::current_path(path);
    return path;
  }();
  return folder;
}

}  // namespace YMB::fuzzing
