/*
 * Gives scripts the "filesystem" object and the directory listings it creates. Work is passed to
 * the filesystem library of the current environment; a FilesystemEntries holds that library's
 * listing handle from construction to destruction. Script iteration arrives through block_next and
 * block_break, which call next() and stop().
 */
#include "script/runtime/library/FilesystemEntries.h"

#include <string>

#include "script/runtime/Environment.h"
#include "script/runtime/library/BuiltinBinding.h"
#include "script/runtime/library/BuiltinClasses.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/values/String.h"

namespace moss {

namespace {

FilesystemLib& files() { return *environment()->libs.filesystem_lib; }
struct Filesystem;

}  // namespace

FilesystemEntries::FilesystemEntries(const Any& path) {
  // The library takes a C string, and a string view need not end in a zero byte, hence the copy.
  const std::string text(string_view_of(path));
  listing_ = files().entries_begin(text.c_str());
}

FilesystemEntries::~FilesystemEntries() {
  // An object may be destroyed when there is no current environment, and then there is no library
  // to call.
  if (ScriptEnvironment* env = environment()) env->libs.filesystem_lib->entries_end(listing_);
}

// A null handle behaves like an exhausted listing.
AnyRef FilesystemEntries::next() {
  const char* name = listing_ ? files().entries_next(listing_) : nullptr;
  return name ? make_string(name) : AnyRef();
}

// Keeps the handle, because the destructor still passes it to entries_end.
void FilesystemEntries::stop() {
  if (listing_) files().entries_break(listing_);
}

namespace {

AnyRef fs_open(const Any&, const Any& path, const Any& mode) {
  return AnyRef::adopt(new_object<FileStream>(path, mode), class_of_type<FileStream>());
}
AnyRef fs_entries(const Any&, const Any& path) {
  return AnyRef::adopt(new_object<FilesystemEntries>(path), class_of_type<FilesystemEntries>());
}
bool fs_is_directory(const Any&, const Any& path) {
  const std::string text(string_view_of(path));
  return files().is_directory(text.c_str());
}

// Returns the iterator and a name, or two nulls at the end. For names "a" and "b" the calls give
// (self, "a"), (self, "b"), (null, null).
void entries_next(VMInterface& vm, const NativeCall& call) {
  AnyRef name = static_cast<FilesystemEntries*>(call.self.base())->next();
  if (name.is_null()) return_pair(vm, null_value(), null_value());
  else return_pair(vm, call.self, name);
}
void entries_break(const Any& self) { static_cast<FilesystemEntries*>(self.base())->stop(); }

}  // namespace

AnyRef filesystem_object() {
  Class* fs = class_of_type<Filesystem>();
  fs->prebind();
  return AnyRef(Any(fs));
}

void register_filesystem_bindings() {
  static const bool registered = [] {
    set_class_binder<Filesystem>(BINDER_A, "filesystem::Filesystem", +[](Class& k) { k.make_singleton(); });
    set_class_binder<Filesystem>(BINDER_0, "filesystem::Filesystem", +[](Class& k) {
      // Untyped stands in the receiver's place, as these functions ignore it.
      define_checked<Untyped, String, String>(k, "open", &fs_open);
      define_checked<Untyped, String>(k, "entries", &fs_entries);
      define_checked<Untyped, String>(k, "is_directory", &fs_is_directory);
    });
    set_class_binder<FilesystemEntries>(BINDER_A, "filesystem::Entries",
                                        +[](Class& k) { k.add_superclass(class_of_type<Iterator>()); });
    set_class_binder<FilesystemEntries>(BINDER_0, "filesystem::Entries", +[](Class& k) {
      // Bound raw because it returns a pair through the VM.
      define_raw(k, "block_next", &entries_next);
      define_checked<FilesystemEntries>(k, "block_break", &entries_break);
    });
    return true;
  }();
  (void)registered;
}

}  // namespace moss
