#pragma once
// Byte streams: the base with its overridable operations and the kinds the
// runtime offers (a pointer over bytes, a growable memory buffer, a String,
// a host file, the three standard streams). Positions and counts are 32-bit
// for scripts; sizes are checked in 64 bits so that no arithmetic wraps.

#include <cstdint>
#include <string_view>
#include <vector>

#include "script/runtime/Allocator.h"
#include "script/runtime/objects/Base.h"

namespace moss {

class Stream : public Base {
 public:
  virtual AnyRef get_s(int n);
  virtual AnyRef get_s_all();
  // Operations a kind may lack raise "MRE1015" and answer 0.
  virtual int tell();
  virtual int write(const void* bytes, int n);
  virtual int read(void* bytes, int n);
  virtual void seek(int position);
  virtual void close() {}
  virtual void flush() {}
  virtual int pour(Stream& source, int n);
  virtual int pour_all(Stream& source);
  virtual int size();
  virtual bool eos() { return false; }

  // Reads until n bytes arrived; "MRE1033" when the stream ends first.
  bool read_exact(void* bytes, int n);
  int put_s(const Any& text);
  int print(const Any& value);
  void print_line(const Any& value);

 protected:
  void unsupported(const char* operation);
  // One character by the character-code library, interned; empty at the end.
  AnyRef read_char();
};

// Reads bytes it does not own; a null pointer reads as empty.
class PointerStream : public Stream {
 public:
  PointerStream() = default;
  PointerStream(const void* data, int size);

  AnyRef get_s(int n) override;
  AnyRef get_s_all() override;
  int tell() override { return static_cast<int>(position_); }
  int read(void* bytes, int n) override;
  void seek(int position) override;
  int size() override { return static_cast<int>(size_); }
  bool eos() override { return position_ >= size_; }

 protected:
  void point_at(const void* data, std::int64_t size);
  const char* data_ = "";
  std::int64_t size_ = 0;
  std::int64_t position_ = 0;
};

// A growable buffer; writing past the end zero-fills the gap.
class MemoryStream : public PointerStream {
 public:
  int write(const void* bytes, int n) override;
  int pour(Stream& source, int n) override;
  int pour_all(Stream& source) override;
  void resize(int n);
  void clear();
  AnyRef to_s() const;
  std::string_view view() const { return {data_, static_cast<std::size_t>(size_)}; }

 private:
  void resize_bytes(std::int64_t n);
  std::vector<char, ScriptAllocator<char>> buffer_;
};

// Reads the bytes of a String it holds.
class StringStream : public PointerStream {
 public:
  explicit StringStream(const Any& text);
  const AnyRef& text() const { return text_; }
  void visit_members(int delta) override;

 private:
  AnyRef text_;
};

class FileStream : public Stream {
 public:
  FileStream() = default;
  FileStream(const Any& path, const Any& mode);
  ~FileStream() override;
  // Closes first; the handle stays null when the host cannot open the file.
  void open(const Any& path, const Any& mode);
  bool is_open() const { return handle_ != nullptr; }

  int tell() override;
  int write(const void* bytes, int n) override;
  int read(void* bytes, int n) override;
  void seek(int position) override;
  void close() override;
  void flush() override;
  int size() override;
  bool eos() override;

 private:
  void* handle_ = nullptr;
};

class StdStream : public Stream {
 public:
  enum Kind { IN, OUT, ERR };
  explicit StdStream(Kind kind);
  ~StdStream() override;
  int write(const void* bytes, int n) override;
  int read(void* bytes, int n) override;

 private:
  Kind kind_;
  void* handle_ = nullptr;
};

// The Stream object of a value, null for other values.
Stream* as_stream(const Any& value);
AnyRef make_memory_stream();
AnyRef make_string_stream(const Any& text);
AnyRef make_pointer_stream(const void* data, int size);
AnyRef make_file_stream();

}  // namespace moss
