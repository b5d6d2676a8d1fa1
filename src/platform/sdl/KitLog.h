#pragma once
// The kit's log file, "Log.txt" in the working directory: started afresh by
// each kit, every text appended exactly as given with "\n" written as CR LF,
// and flushed at once so that a crash keeps the lines before it. The data
// layer's file-access threads log too, so every text is added whole under a lock.

#include <cstdio>
#include <mutex>
#include <string>

namespace YMB {

class KitLog {
 public:
  explicit KitLog(std::string path = "Log.txt") : path_(std::move(path)) {}
  ~KitLog() { close(); }
  KitLog(const KitLog&) = delete;
  KitLog& operator=(const KitLog&) = delete;

  void add(const char* text);
  void close();

 private:
  std::mutex mutex_;
  std::string path_;
  std::FILE* file_ = nullptr;
  bool started_ = false;
};

}  // namespace YMB
