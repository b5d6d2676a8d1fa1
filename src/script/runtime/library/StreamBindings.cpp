// Members of the stream, Format and Text builtins and of the filesystem
// object.

#include <cstring>

#include "script/runtime/Environment.h"
#include "script/runtime/code/CodeSerializer.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/library/BootSource.h"
#include "script/runtime/library/BuiltinBinding.h"
#include "script/runtime/library/BuiltinClasses.h"
#include "script/runtime/library/Format.h"
#include "script/runtime/library/Stream.h"

namespace moss {

namespace {

// Null for values that are not streams. The wrappers below use the result without a test, so bind
// them through define_checked with Stream listed for the receiver, and for the source of pour and
// pour_all.
Stream* stream_of(const Any& self) { return as_stream(self); }

AnyRef stream_get_s(const Any& self, int n) { return stream_of(self)->get_s(n); }
AnyRef stream_get_s_all(const Any& self) { return stream_of(self)->get_s_all(); }
int stream_put_s(const Any& self, const Any& s) { return stream_of(self)->put_s(s); }
int stream_print(const Any& self, const Any& v) { return stream_of(self)->print(v); }
void stream_println(const Any& self, const Any& v) { stream_of(self)->print_line(v); }
void stream_seek(const Any& self, int pos) { stream_of(self)->seek(pos); }
int stream_tell(const Any& self) { return stream_of(self)->tell(); }
int stream_pour(const Any& self, const Any& source, int n) { return stream_of(self)->pour(*stream_of(source), n); }
int stream_pour_all(const Any& self, const Any& source) { return stream_of(self)->pour_all(*stream_of(source)); }
int stream_size(const Any& self) { return stream_of(self)->size(); }
void stream_close(const Any& self) { stream_of(self)->close(); }
bool stream_eos(const Any& self) { return stream_of(self)->eos(); }
// The argument order turns round here: the serializer takes the value first and the stream second.
void stream_serialize(const Any& self, const Any& v) { CodeSerializer::serialize(v, self); }
AnyRef stream_deserialize(const Any& self) { return CodeSerializer::deserialize(self); }

// Together with block_next this makes a loop over a stream run its body once. The first step hands
// out the stream both as iterator and as value; the next one closes it and ends the loop with two
// nulls. Leaving early closes it too, since block_break is bound to stream_close.
void stream_block_first(VMInterface& vm, const NativeCall& call) { return_pair(vm, call.self, call.self); }
void stream_block_next(VMInterface& vm, const NativeCall& call) {
  stream_of(call.self)->close();
  return_pair(vm, null_value(), null_value());
}

// Fixed-width numbers, most significant byte first ("be") or last ("le").
template <int Bytes, bool Big>
void put_bits(const Any& self, std::uint32_t v) {
  // Room for the widest number. With Bytes = 2 and v = 0x1234 the shifts are 8 and 0 for Big,
  // giving 12 34, and 0 and 8 otherwise, giving 34 12.
  unsigned char b[4];
  for (int i = 0; i < Bytes; ++i) {
    const int shift = Big ? 8 * (Bytes - 1 - i) : 8 * i;
    // The cast keeps the low eight bits, and bits above the chosen width are never visited: 300
    // written as one byte is stored as 44.
    b[i] = static_cast<unsigned char>(v >> shift);
  }
  stream_of(self)->write(b, Bytes);
}
// The inverse of put_bits, with the same shifts. When the stream ends early, read_exact has raised
// its error and zeroed the rest, so a big-endian pair with only 0x12 present yields 0x1200.
template <int Bytes, bool Big>
std::uint32_t get_bits(const Any& self) {
  unsigned char b[4] = {};
  stream_of(self)->read_exact(b, Bytes);
  std::uint32_t v = 0;
  for (int i = 0; i < Bytes; ++i) {
    const int shift = Big ? 8 * (Bytes - 1 - i) : 8 * i;
    // Widened before shifting: a byte of 0x80 or more, promoted to int and shifted by 24, would
    // reach the sign bit.
    v |= static_cast<std::uint32_t>(b[i]) << shift;
  }
  return v;
}

// Signed and unsigned writes can share this, because the conversion keeps the bit pattern: -1 in
// two bytes is FF FF either way.
template <int Bytes, bool Big>
void put_int(const Any& self, int v) { put_bits<Bytes, Big>(self, static_cast<std::uint32_t>(v)); }
// Stores the bits of the float, not its value converted to an integer; get_f32 reverses it, so a
// number survives the round trip exactly.
template <bool Big>
void put_float(const Any& self, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  put_bits<4, Big>(self, bits);
}
// The narrow signed cast restores the sign: byte 0xFF reads as -1. Byte order has no meaning for
// one byte, so the Big argument is arbitrary.
int get_i8(const Any& self) { return static_cast<std::int8_t>(get_bits<1, true>(self)); }
// Sign-extends from 16 bits: 0xFFFE gives -2 here and 65534 in get_u16.
template <bool Big>
int get_i16(const Any& self) { return static_cast<std::int16_t>(get_bits<2, Big>(self)); }
template <bool Big>
int get_u16(const Any& self) { return static_cast<int>(get_bits<2, Big>(self)); }
// Also bound to the u32 names below. An Int has 32 bits, so values from 2^31 up come out negative:
// 0xFFFFFFFF reads as -1.
template <bool Big>
int get_i32(const Any& self) { return static_cast<int>(get_bits<4, Big>(self)); }
template <bool Big>
float get_f32(const Any& self) {
  const std::uint32_t bits = get_bits<4, Big>(self);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// The type list of define_checked names the receiver first and then the arguments. It must match
// the wrapper, which casts or dereferences without a further look.
void fill_stream(Class& k) {
  define_checked<Stream, Int>(k, "get_s", &stream_get_s);
  define_checked<Stream>(k, "get_s_all", &stream_get_s_all);
  define_checked<Stream, String>(k, "put_s", &stream_put_s);
  define_checked<Stream, Any>(k, "print", &stream_print);
  define_checked<Stream, Any>(k, "println", &stream_println);
  define_checked<Stream, Int>(k, "seek", &stream_seek);
  define_checked<Stream>(k, "tell", &stream_tell);
  define_checked<Stream, Stream, Int>(k, "pour", &stream_pour);
  define_checked<Stream, Stream>(k, "pour_all", &stream_pour_all);
  define_checked<Stream>(k, "size", &stream_size);
  define_checked<Stream>(k, "close", &stream_close);
  define_checked<Stream>(k, "eos", &stream_eos);
  define_checked<Stream, Any>(k, "serialize", &stream_serialize);
  define_checked<Stream>(k, "deserialize", &stream_deserialize);
  define_raw(k, "block_first", &stream_block_first);
  define_raw(k, "block_next", &stream_block_next);
  define_checked<Stream>(k, "block_break", &stream_close);
  // The i and u names of one width share a writer, as only the reading side has to tell the sign.
  define_checked<Stream, Int>(k, "put_i8", &put_int<1, true>);
  define_checked<Stream, Int>(k, "put_u8", &put_int<1, true>);
  define_checked<Stream, Int>(k, "put_i16be", &put_int<2, true>);
  define_checked<Stream, Int>(k, "put_u16be", &put_int<2, true>);
  define_checked<Stream, Int>(k, "put_i32be", &put_int<4, true>);
  define_checked<Stream, Int>(k, "put_u32be", &put_int<4, true>);
  define_checked<Stream, Float>(k, "put_f32be", &put_float<true>);
  define_checked<Stream, Int>(k, "put_i16le", &put_int<2, false>);
  define_checked<Stream, Int>(k, "put_u16le", &put_int<2, false>);
  define_checked<Stream, Int>(k, "put_i32le", &put_int<4, false>);
  define_checked<Stream, Int>(k, "put_u32le", &put_int<4, false>);
  define_checked<Stream, Float>(k, "put_f32le", &put_float<false>);
  define_checked<Stream>(k, "get_i8", &get_i8);
  define_checked<Stream>(k, "get_i16be", &get_i16<true>);
  define_checked<Stream>(k, "get_i16le", &get_i16<false>);
  define_checked<Stream>(k, "get_u16be", &get_u16<true>);
  define_checked<Stream>(k, "get_u16le", &get_u16<false>);
  define_checked<Stream>(k, "get_i32be", &get_i32<true>);
  define_checked<Stream>(k, "get_u32be", &get_i32<true>);
  define_checked<Stream>(k, "get_i32le", &get_i32<false>);
  define_checked<Stream>(k, "get_u32le", &get_i32<false>);
  define_checked<Stream>(k, "get_f32be", &get_f32<true>);
  define_checked<Stream>(k, "get_f32le", &get_f32<false>);
}

// The static_cast is valid only because fill-in below binds this with MemoryStream as receiver
// type; the same goes for memory_resize and, with StringStream, for string_stream_to_s.
AnyRef memory_to_s(const Any& self) { return static_cast<MemoryStream*>(stream_of(self))->to_s(); }
void memory_resize(const Any& self, int n) { static_cast<MemoryStream*>(stream_of(self))->resize(n); }
// Answers the whole String held, however far the stream has been read.
AnyRef string_stream_to_s(const Any& self) { return static_cast<StringStream*>(stream_of(self))->text(); }

void memory_new(VMInterface& vm, const NativeCall&) { vm.return_value(make_memory_stream()); }
AnyRef string_stream_new(const Any& source) { return make_string_stream(source); }
// A stream object comes back even when the host cannot open the file. It then has no handle, reads
// nothing and reports its end.
AnyRef file_stream_new(const Any& path, const Any& mode) {
  return AnyRef::adopt(new_object<FileStream>(path, mode), class_of_type<FileStream>());
}

template <class Super>
void below(Class& k) { k.add_superclass(class_of_type<Super>()); }
// For classes that need a lazy binder but have nothing to define in it.
void no_members(Class&) {}

// ---------------------------------------------------------------- Format, Text

template <class T>
void text_object_new(VMInterface& vm, const NativeCall&) {
  vm.return_value(AnyRef::adopt(new_object<T>(empty_string()), class_of_type<T>()));
}
template <class T>
void prebind_text_object(Class& k) {
  // One function serves both constructors. A new object starts with an empty String, and for a
  // deserialized one serial_load is what supplies the saved content.
  k.set_serial_constructor(make_raw_function(&text_object_new<T>));
  k.set_constructor(make_raw_function(&text_object_new<T>));
}
void text_object_to_s(VMInterface& vm, const NativeCall& call) {
  // The call itself with the same arguments: the object answers as it would.
  call.self.object()->call(vm);
}
// Save and load mirror each other: what serial_save returns is what serial_load accepts. A loaded
// value that is not a String becomes the empty String, so the object always holds text.
AnyRef format_save(const Any& self) { return static_cast<Format*>(self.base())->text(); }
void format_load(const Any& self, const Any& v) { static_cast<Format*>(self.base())->set_text(v.is_string() ? v : empty_string()); }
// A Text saves its key, where a Format saves its text.
AnyRef text_save(const Any& self) { return static_cast<Text*>(self.base())->key(); }
void text_load(const Any& self, const Any& v) { static_cast<Text*>(self.base())->set_key(v.is_string() ? v : empty_string()); }

void fill_format(Class& k) {
  define_raw(k, "to_s", &text_object_to_s, 0, true);
  define_checked<Format>(k, "serial_save", &format_save);
  define_checked<Format, Any>(k, "serial_load", &format_load);
}
void fill_text(Class& k) {
  define_raw(k, "to_s", &text_object_to_s, 0, true);
  define_checked<Text>(k, "serial_save", &text_save);
  define_checked<Text, Any>(k, "serial_load", &text_load);
}

}  // namespace

void register_stream_bindings() {
  // Registration happens once per process, however often this function is called.
  static const bool registered = [] {
    set_class_binder<Stream>(BINDER_0, "Stream", &fill_stream);
    // The native members come from fill_stream; this second binder runs the boot piece named
    // "Stream".
    set_class_binder<Stream>(BINDER_1, "Stream", +[](Class&) { run_boot_piece("Stream"); });
    set_class_binder<PointerStream>(BINDER_A, "PointerStream", &below<Stream>);
    set_class_binder<MemoryStream>(BINDER_A, "MemoryStream", +[](Class& k) {
      // Script classes need their superclass stated here, as the C++ inheritance is not carried
      // over by itself. MemoryStream is placed below PointerStream and so reaches the Stream
      // members through it.
      below<PointerStream>(k);
      k.set_constructor(make_raw_function(&memory_new));
    });
    set_class_binder<MemoryStream>(BINDER_0, "MemoryStream", +[](Class& k) {
      define_checked<MemoryStream>(k, "to_s", &memory_to_s);
      define_checked<MemoryStream, Int>(k, "resize", &memory_resize);
    });
    set_class_binder<StringStream>(BINDER_A, "StringStream", +[](Class& k) {
      // Placed directly below Stream for scripts, although the C++ class derives from
      // PointerStream.
      below<Stream>(k);
      k.set_constructor(make_checked_function<String>(&string_stream_new));
    });
    set_class_binder<StringStream>(BINDER_0, "StringStream", +[](Class& k) {
      define_checked<StringStream>(k, "to_s", &string_stream_to_s);
    });
    set_class_binder<FileStream>(BINDER_A, "FileStream", +[](Class& k) {
      below<Stream>(k);
      k.set_constructor(make_checked_function<String, String>(&file_stream_new));
    });
    // Registered without a name, unlike the other stream kinds.
    set_class_binder<StdStream>(BINDER_A, nullptr, &below<Stream>);
    // Lookups prebind a class only through its lazy binders: these kinds
    // have no members of their own, so an empty one reaches their prebind.
    set_class_binder<StdStream>(BINDER_0, nullptr, &no_members);
    set_class_binder<PointerStream>(BINDER_0, "PointerStream", &no_members);
    set_class_binder<FileStream>(BINDER_0, "FileStream", &no_members);
    set_class_binder<Format>(BINDER_A, "Format", &prebind_text_object<Format>);
    set_class_binder<Format>(BINDER_0, "Format", &fill_format);
    set_class_binder<Text>(BINDER_A, "Text", &prebind_text_object<Text>);
    set_class_binder<Text>(BINDER_0, "Text", &fill_text);
    return true;
  }();
  (void)registered;
}

}  // namespace moss
