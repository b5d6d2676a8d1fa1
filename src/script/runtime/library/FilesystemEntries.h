#pragma once
// A directory listing from the host filesystem library, iterated by name.

#include "script/runtime/objects/Base.h"

namespace moss {

class FilesystemEntries : public Base {
 public:
  explicit FilesystemEntries(const Any& path);
  ~FilesystemEntries() override;
  // The next name, or null at the end of the listing.
  AnyRef next();
  void stop();

 private:
  void* listing_ = nullptr;
};

// Binds the "filesystem" object (open, entries, is_directory) and its listing.
void register_filesystem_bindings();
// The builtin "filesystem" object.
AnyRef filesystem_object();

}  // namespace moss
