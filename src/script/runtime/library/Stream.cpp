/*
 * Moves bytes between scripts and memory, Strings, host files and the standard streams. The base
 * class builds character reads, exact reads, copying and printing on the virtual read and write,
 * so a new kind needs little more than those two. The in-memory kinds share one pointer, size and
 * position; the growable one must re-aim that pointer whenever its buffer changes. File and
 * standard streams forward to libraries taken from the current environment, which therefore has to
 * exist while they are used.
 */
#include "script/runtime/library/Stream.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "script/runtime/Environment.h"
#include "script/runtime/Errors.h"
#include "script/runtime/library/BuiltinClasses.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/values/String.h"

namespace moss {

namespace {

// Also the end test of both pour_all loops: a read that returns less than this is taken as the
// last.
constexpr int kPourChunk = 10240;
constexpr int kMaxCharBytes = 8;

int clamp_count(std::int64_t n) { return static_cast<int>(std::clamp<std::int64_t>(n, 0, INT32_MAX)); }

}  // namespace

// ---------------------------------------------------------------- Stream

void Stream::unsupported(const char* operation) {
  // Builds a name such as "PointerStream::write" for the message. raise_error returns, so the
  // callers below still have to answer a neutral 0.
  Class* c = get_class();
  std::string name = c ? std::string(string_view_of(Any(c).object_name())) : std::string("Stream");
  name += "::";
  name += operation;
  raise_error(ErrorKind::UnsupportedError, "MRE1015", {{"object", make_string(name)}});
}

int Stream::tell() {
  unsupported("tell");
  return 0;
}
int Stream::write(const void*, int) {
  unsupported("write");
  return 0;
}
int Stream::read(void*, int) {
  unsupported("read");
  return 0;
}
void Stream::seek(int) { unsupported("seek"); }
int Stream::size() {
  unsupported("size");
  return 0;
}

// Reads one byte at a time because a stream cannot take bytes back: reading ahead would swallow
// part of the next character. If the stream ends inside a character, the bytes read so far are
// returned as they are.
AnyRef Stream::read_char() {
  char bytes[kMaxCharBytes];
  int have = 0;
  while (have < kMaxCharBytes) {
    if (read(bytes + have, 1) <= 0) break;
    ++have;
    const int need = first_char_size(bytes, have);
    // Complete, or a byte that starts no character: take what is there.
    if (need > 0 && need <= have) break;
    if (need == 0 && char_length(static_cast<std::uint8_t>(bytes[0])) == 0) break;
  }
  if (have == 0) return AnyRef(empty_string());
  return intern(bytes, have);
}

// n counts characters, not bytes.
AnyRef Stream::get_s(int n) {
  if (eos() || n <= 0) return AnyRef(empty_string());
  if (n == 1) return read_char();
  std::string text;
  for (int i = 0; i < n && !eos(); ++i) text += string_view_of(read_char());
  return make_string(text);
}

AnyRef Stream::get_s_all() {
  std::string text;
  while (!eos()) {
    AnyRef ch = read_char();
    // The second way out of the loop is needed: the base eos() always answers false, and StdStream
    // keeps it, so only an empty character shows that its input has ended.
    if (string_view_of(ch).empty()) break;
    text += string_view_of(ch);
  }
  return make_string(text);
}

// Makes a single read, so fewer than n bytes may be moved. The result is the number read from the
// source, 0 on failure.
int Stream::pour(Stream& source, int n) {
  if (n <= 0) return 0;
  std::vector<char> buffer(static_cast<std::size_t>(n));
  const int r = source.read(buffer.data(), n);
  if (r > 0) write(buffer.data(), r);
  return std::max(r, 0);
}

// For 25000 bytes the reads give 10240, 10240 and 4520, and the short one ends the loop. For
// exactly 20480 a third read returning 0 ends it.
int Stream::pour_all(Stream& source) {
  std::vector<char> buffer(kPourChunk);
  std::int64_t total = 0;
  int r;
  do {
    r = source.read(buffer.data(), kPourChunk);
    if (r <= 0) break;
    write(buffer.data(), r);
    total += r;
  } while (r == kPourChunk);
  return clamp_count(total);
}

bool Stream::read_exact(void* bytes, int n) {
  // Zero bytes are always there: every compiled file's first name is empty.
  if (n <= 0) return true;
  char* out = static_cast<char*>(bytes);
  int sum = 0;
  while (sum < n) {
    // A read may deliver only part of what was asked, so the loop continues behind the bytes
    // already received.
    const int r = read(out + sum, n - sum);
    if (r <= 0) break;
    sum += r;
  }
  if (sum == n) return true;
  // The unread part is zeroed before the error is raised, so a caller that carries on sees defined
  // bytes.
  std::memset(out + sum, 0, static_cast<std::size_t>(n - sum));
  raise_error(ErrorKind::EOSError, "MRE1033");
  return false;
}

int Stream::put_s(const Any& text) {
  const std::string_view bytes = string_view_of(text);
  return write(bytes.data(), static_cast<int>(bytes.size()));
}

int Stream::print(const Any& value) { return put_s(value.to_s()); }

void Stream::print_line(const Any& value) {
  print(value);
  write("\n", 1);
}

// ---------------------------------------------------------------- PointerStream

PointerStream::PointerStream(const void* data, int size) { point_at(data, size); }

// Keeps data_ non-null and size_ non-negative. position_ is left alone, which lets MemoryStream
// re-aim after a resize without losing its place; it may then lie past the end.
void PointerStream::point_at(const void* data, std::int64_t size) {
  data_ = data ? static_cast<const char*>(data) : "";
  size_ = data ? std::max<std::int64_t>(size, 0) : 0;
}

int PointerStream::read(void* bytes, int n) {
  // After a seek past the end, size_ - position_ would be negative; this test has to come before
  // the subtraction.
  if (n <= 0 || position_ >= size_) return 0;
  const std::int64_t count = std::min<std::int64_t>(n, size_ - position_);
  std::memcpy(bytes, data_ + position_, static_cast<std::size_t>(count));
  position_ += count;
  return static_cast<int>(count);
}

void PointerStream::seek(int position) {
  // A negative position is refused; one past the end only reads nothing.
  if (position >= 0) position_ = position;
}

AnyRef PointerStream::get_s(int n) {
  if (position_ >= size_ || n <= 0) return AnyRef(empty_string());
  if (n == 1) return read_char();
  const std::int64_t start = position_;
  // Only advances the position; the whole span is then copied once, where the base version joins
  // single characters.
  for (int i = 0; i < n && position_ < size_; ++i) {
    const int rest = static_cast<int>(size_ - position_);
    const int step = first_char_size(data_ + position_, rest);
    // At least 1 so that a malformed byte cannot stall the loop, at most rest so that a cut-off
    // character cannot run past the end. The loop condition guarantees rest >= 1, which clamp
    // needs.
    position_ += std::clamp(step, 1, rest);
  }
  return make_string(data_ + start, static_cast<int>(position_ - start));
}

AnyRef PointerStream::get_s_all() {
  if (position_ >= size_) return AnyRef(empty_string());
  const std::int64_t start = position_;
  position_ = size_;
  return make_string(data_ + start, static_cast<int>(size_ - start));
}

// ---------------------------------------------------------------- MemoryStream

void MemoryStream::resize_bytes(std::int64_t n) {
  n = std::clamp<std::int64_t>(n, 0, INT32_MAX);
  const std::size_t wanted = static_cast<std::size_t>(n);
  // Over-reserves to make repeated small writes cheap: needing 101 bytes with capacity 100
  // reserves 301.
  if (wanted > buffer_.capacity()) buffer_.reserve(wanted + 2 * buffer_.capacity());
  buffer_.resize(wanted);
  // The vector may have moved its storage, so the inherited pointer must be set again after each
  // resize.
  point_at(buffer_.data(), n);
  if (buffer_.empty()) point_at(nullptr, 0);
}

void MemoryStream::resize(int n) { resize_bytes(n); }

// The position goes back first; the vector keeps its capacity for reuse.
void MemoryStream::clear() {
  position_ = 0;
  resize_bytes(0);
}

int MemoryStream::write(const void* bytes, int n) {
  if (n <= 0) return 0;
  const std::int64_t end = position_ + n;
  // Must precede the resize: resize_bytes clamps its argument, and the copy would then overrun a
  // buffer smaller than end.
  if (end > INT32_MAX) return 0;
  // Bytes between the old end and the position read as zero.
  resize_bytes(end);
  std::memcpy(buffer_.data() + position_, bytes, static_cast<std::size_t>(n));
  position_ = end;
  return n;
}

// Reads straight into the buffer without a temporary: grow by n, read, then trim to what arrived.
// At position 4 with n = 100 and 30 bytes read, the size goes to 104 and then 34.
int MemoryStream::pour(Stream& source, int n) {
  if (n <= 0) return 0;
  const std::int64_t start = position_;
  if (start + n > INT32_MAX) return 0;
  resize_bytes(start + n);
  const int r = std::max(source.read(buffer_.data() + start, n), 0);
  resize_bytes(start + r);
  position_ = start + r;
  return r;
}

int MemoryStream::pour_all(Stream& source) {
  const std::int64_t start = position_;
  std::int64_t total = 0;
  int r;
  do {
    // Stops before the size could pass the 32-bit limit; the bytes gathered so far are kept.
    if (start + total + kPourChunk > INT32_MAX) break;
    resize_bytes(start + total + kPourChunk);
    // The address is computed anew in each pass because the resize above may have moved the
    // buffer.
    r = std::max(source.read(buffer_.data() + start + total, kPourChunk), 0);
    total += r;
  } while (r == kPourChunk);
  resize_bytes(start + total);
  position_ = start + total;
  return clamp_count(total);
}

AnyRef MemoryStream::to_s() const { return make_string(data_, static_cast<int>(size_)); }

// ---------------------------------------------------------------- StringStream

StringStream::StringStream(const Any& text) : text_(text.is_true() ? Any(text) : empty_string()) {
  // text_ must be settled before point_at, which stores a bare pointer into the String; holding
  // text_ keeps those bytes alive.
  if (!text_.is_string()) text_ = empty_string();
  point_at(text_.string_data(), text_.string_size());
}

void StringStream::visit_members(int delta) {
  PointerStream::visit_members(delta);
  text_.visit(delta);
}

// ---------------------------------------------------------------- FileStream

namespace {

// Assumes an environment is present. close() checks for one itself, since a stream may be
// destroyed after it is gone.
FilesystemLib& files() { return *environment()->libs.filesystem_lib; }

// The host mode: "t" dropped, "b" added when there was no "t".
std::string host_mode(std::string_view mode) {
  // "rt" becomes "r" and "r" becomes "rb". Only the first ten characters are looked at.
  std::string out;
  bool text = false;
  for (std::size_t i = 0; i < mode.size() && i < 10; ++i) {
    if (mode[i] == 't') text = true;
    else out += mode[i];
  }
  if (!text) out += 'b';
  return out;
}

}  // namespace

FileStream::FileStream(const Any& path, const Any& mode) { open(path, mode); }

FileStream::~FileStream() { close(); }

void FileStream::open(const Any& path, const Any& mode) {
  close();
  // The copy supplies the terminating zero that a string_view does not promise.
  const std::string path_text(string_view_of(path));
  handle_ = files().open(path_text.c_str(), host_mode(string_view_of(mode)).c_str());
}

int FileStream::tell() { return handle_ ? static_cast<int>(files().tell(handle_)) : 0; }
int FileStream::write(const void* bytes, int n) {
  return handle_ && n > 0 ? static_cast<int>(files().write(handle_, bytes, static_cast<std::size_t>(n))) : 0;
}
int FileStream::read(void* bytes, int n) {
  return handle_ && n > 0 ? static_cast<int>(files().read(handle_, bytes, static_cast<std::size_t>(n))) : 0;
}
void FileStream::seek(int position) {
  if (handle_ && position >= 0) files().seek(handle_, static_cast<std::uint32_t>(position));
}
void FileStream::close() {
  if (!handle_) return;
  if (ScriptEnvironment* env = environment()) env->libs.filesystem_lib->close(handle_);
  handle_ = nullptr;
}
void FileStream::flush() {
  if (handle_) files().flush(handle_);
}
int FileStream::size() { return handle_ ? static_cast<int>(files().size(handle_)) : 0; }
// A stream that is not open reports its end at once, so get_s_all on it returns an empty String.
bool FileStream::eos() { return handle_ ? files().end(handle_) : true; }

// ---------------------------------------------------------------- standard streams

StdStream::StdStream(Kind kind) : kind_(kind) {
  StdStreamLib& lib = *environment()->libs.std_stream_lib;
  handle_ = kind == IN ? lib.new_stdin() : kind == OUT ? lib.new_stdout() : lib.new_stderr();
}

StdStream::~StdStream() {
  ScriptEnvironment* env = environment();
  if (!env) return;
  StdStreamLib& lib = *env->libs.std_stream_lib;
  if (kind_ == IN) lib.delete_stdin(handle_);
  else if (kind_ == OUT) lib.delete_stdout(handle_);
  else lib.delete_stderr(handle_);
}

int StdStream::write(const void* bytes, int n) {
  if (n <= 0) return 0;
  StdStreamLib& lib = *environment()->libs.std_stream_lib;
  if (kind_ == OUT) return static_cast<int>(lib.write_stdout(handle_, bytes, static_cast<std::size_t>(n)));
  if (kind_ == ERR) return static_cast<int>(lib.write_stderr(handle_, bytes, static_cast<std::size_t>(n)));
  // Writing to standard input falls through to the base, which raises the unsupported error; read
  // does the same for the two output kinds.
  return Stream::write(bytes, n);
}

int StdStream::read(void* bytes, int n) {
  if (kind_ != IN) return Stream::read(bytes, n);
  if (n <= 0) return 0;
  return static_cast<int>(environment()->libs.std_stream_lib->read_stdin(handle_, bytes, static_cast<std::size_t>(n)));
}

// ---------------------------------------------------------------- values

Stream* as_stream(const Any& value) { return dynamic_cast<Stream*>(value.base()); }

AnyRef make_memory_stream() { return AnyRef::adopt(new_object<MemoryStream>(), class_of_type<MemoryStream>()); }
AnyRef make_string_stream(const Any& text) {
  return AnyRef::adopt(new_object<StringStream>(text), class_of_type<StringStream>());
}
AnyRef make_pointer_stream(const void* data, int size) {
  return AnyRef::adopt(new_object<PointerStream>(data, size), class_of_type<PointerStream>());
}
AnyRef make_file_stream() { return AnyRef::adopt(new_object<FileStream>(), class_of_type<FileStream>()); }

}  // namespace moss
