/*
 * Turns a value graph into tagged bytes on a stream and rebuilds it. Both entry points hand a
 * stream to a short-lived Writer or Reader, whose value() recurses through containers, Code
 * records and objects. Each side numbers entries as it meets them, and a later occurrence becomes
 * a back reference to that number, so the two must register entries in exactly the same order.
 * Errors travel as a pending exception: byte helpers stop doing work once one is set, and loops
 * test for it. A Code is rebuilt in steps, from tables to constants and identifiers, and is
 * verified last.
 */
#include "script/runtime/code/CodeSerializer.h"

#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/runtime/values/Array.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/ClassRegistry.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/code/LineInstructions.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Errors.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/interp/NativeStack.h"
#include "script/runtime/objects/Exception.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/values/String.h"
#include "script/runtime/values/Values.h"
#include "script/runtime/interp/ScriptCall.h"

namespace moss {

namespace {

// These numbers are the stored format, so changing one makes existing files read differently. The
// writer emits no SERIAL_INT64, SERIAL_DOUBLE, SERIAL_STRING16 or SERIAL_STRING32; the reader
// alone handles them.
enum SerialTag : std::uint8_t {
  SERIAL_OBJECT = 0,
  SERIAL_NAMED = 1,
  SERIAL_REFERENCE = 3,
  SERIAL_NULL = 16,
  SERIAL_UNDEFINED = 17,
  SERIAL_FALSE = 18,
  SERIAL_TRUE = 19,
  SERIAL_INT = 20,
  SERIAL_FLOAT = 21,
  SERIAL_INT64 = 22,
  SERIAL_DOUBLE = 23,
  SERIAL_STRING = 24,
  SERIAL_STRING16 = 25,
  SERIAL_STRING32 = 26,
  SERIAL_ARRAY = 27,
  SERIAL_VALUES = 28,
  SERIAL_MAP = 29,
  SERIAL_CODE = 'm',
};

// Files mark statements with LINE instructions; code in memory flags them in
// its line table instead, converted as a Code is written and read.
constexpr std::uint8_t kMajorVersion = 1;
// The reader accepts a Code when both version bytes match exactly, so a changed record layout
// needs a new number here, and files with the old one are then refused.
constexpr std::uint8_t kMinorVersion = 0;
// Nesting is written and read recursively (on fresh stack segments as
// needed); past this many levels, the bound of nested native calls, it stops
// with a RuntimeError naming the depth.
constexpr int kMaxDepth = ScriptVM::kMaxNativeDepth;
// Must stay a multiple of 4: string() picks bytes by position inside a chunk, so a 2- or 4-byte
// unit may not straddle two chunks.
constexpr std::size_t kReadChunk = 65536;

void raise_invalid() { raise_error(ErrorKind::RuntimeError, "MRE1009"); }
// Leaves the exception pending and returns; callers must return on their own.
void raise_too_deep(const char* direction, int depth) {
  const std::string text = "value nested too deeply to " + std::string(direction) + ": " + std::to_string(depth) +
                           " levels";
  ScriptVM::current().set_pending_exception(make_exception(ErrorKind::RuntimeError, make_string(text)));
}

// Whether a name path starts at the lib object.
bool rooted_at_lib(const Array& pairs) {
  // An empty path gives no first pair and so counts as not rooted at lib.
  const Values* first = pairs.size() > 0 ? as_values(pairs.at(0)) : nullptr;
  return first && first->head().is_string() && string_view_of(first->head()) == "lib";
}

// Walks the members already defined along a name path; loads and runs
// nothing. A path starts at lib, or (builtin classes and objects, which have
// no owner) names a member of the builtin object.
AnyRef resolve_name_path(const Any& path) {
  const Array* pairs = as_array(path);
  if (!pairs || pairs->size() == 0) return AnyRef();
  AnyRef current;
  for (int i = 0; i < pairs->size(); ++i) {
    const Values* pair = as_values(pairs->at(i));
    if (!pair || !pair->head().is_string()) return AnyRef();
    // The name "lib" is special in first position alone; further along a path it is looked up like
    // other members.
    if (i == 0 && string_view_of(pair->head()) == "lib") {
      current = lib_object();
      continue;
    }
    // The first name is searched in the builtin object, later ones in whatever the previous step
    // found. That must be a class, or the path leads nowhere.
    Class* c = as_class(i == 0 ? Any(environment()->builtin) : Any(current));
    if (!c) return AnyRef();
    AnyRef secondary = pair->tail().is_undefined() ? AnyRef(undefined_value()) : pair->tail();
    Values* tail_pair = as_values(secondary);
    // The tail may be a further pair, in which case its head is the secondary key.
    if (tail_pair) secondary = tail_pair->head();
    // An ownerless object's own pair carries null for "no secondary key".
    if (i == 0 && secondary.is_null()) secondary = undefined_value();
    current = c->find_member(to_interned(pair->head()), secondary, true);
    // Tags up to TAG_FALSE count as no member, so a path cannot lead to such a value. named()
    // applies the same test to the result.
    if (current.tag() <= TAG_FALSE) return AnyRef();
  }
  return current;
}

// The one-pair path under which the builtin object holds `v`, or null.
AnyRef builtin_name_path(const Any& v) {
  Class* builtin = as_class(environment()->builtin);
  AnyRef pair = builtin ? builtin->member_name_of(v) : AnyRef();
  if (pair.is_null()) return AnyRef();
  AnyRef path = make_array();
  as_array(path)->push_back(pair);
  // Resolving the fresh path again proves that the reader, which uses the same walk, will arrive
  // at this very object.
  return raw_equal(resolve_name_path(path), v) ? path : AnyRef();
}

// ---------------------------------------------------------------- writer

class Writer {
 public:
  explicit Writer(Stream& out) : out_(out) {}

  void value(const Any& v) {
    if (error_pending()) return;
    // Simple values are written in place: they take no back-reference index and pass no depth
    // check, so they can still be written at the deepest level.
    switch (v.tag()) {
      case TAG_NULL: return u8(SERIAL_NULL);
      case TAG_UNDEFINED: return u8(SERIAL_UNDEFINED);
      case TAG_FALSE: return u8(SERIAL_FALSE);
      case TAG_TRUE: return u8(SERIAL_TRUE);
      case TAG_INT:
        u8(SERIAL_INT);
        return u32(static_cast<std::uint32_t>(v.ivalue()));
      case TAG_FLOAT: {
        u8(SERIAL_FLOAT);
        std::uint32_t bits;
        const float f = v.fvalue();
        std::memcpy(&bits, &f, 4);
        return u32(bits);
      }
      default: break;
    }
    // Two separate limits: a fixed count of levels and the native stack still available. Either
    // one stops the write before the value's tag goes out.
    if (depth_ >= kMaxDepth || !native_stack_left()) return raise_too_deep("write", depth_);
    ++depth_;
    with_stack_room([&] { compound(v); });
    --depth_;
  }

 private:
  void compound(const Any& v) {
    // Must come first: a value already entered is written as its index, which saves space and also
    // ends the recursion when a container holds itself.
    if (reference(v)) return;
    if (v.is_string()) {
      enter(v);
      const std::string_view text = string_view_of(v);
      u8(SERIAL_STRING);
      u32(static_cast<std::uint32_t>(text.size()));
      return bytes(text.data(), text.size());
    }
    if (const Array* a = as_array(v)) {
      // Entered before its elements, so an array that contains itself finds its own index. The
      // reader likewise adds the empty array to its table before filling it.
      enter(v);
      AnyRef keep = v;
      u8(SERIAL_ARRAY);
      u32(static_cast<std::uint32_t>(a->size()));
      for (int i = 0; i < a->size() && !error_pending(); ++i) value(AnyRef(a->at(i)));
      return;
    }
    if (const Values* values = as_values(v)) {
      enter(v);
      AnyRef keep = v;
      u8(SERIAL_VALUES);
      value(values->head());
      return value(values->tail());
    }
    if (const Map* m = as_map(v)) {
      enter(v);
      AnyRef keep = v;
      u8(SERIAL_MAP);
      u32(static_cast<std::uint32_t>(m->size()));
      AnyRef iterator = AnyRef::adopt(new_object<MapIter>(v, MapIter::PAIRS), class_of_type<MapIter>());
      AnyRef key, item;
      while (!error_pending() && static_cast<MapIter*>(iterator.base())->next(&key, &item)) {
        value(key);
        value(item);
      }
      return;
    }
    if (v.class_of() == class_of_type<Code>()) return code(*as_code(v), v);
    AnyRef path = v.object_name_list();
    if (const Array* names = as_array(path); names && names->size() > 0) {
      // A path from the builtin object must lead back to this very object,
      // or the reader would find another one of the same name.
      if (!rooted_at_lib(*names) && !raw_equal(resolve_name_path(path), v)) {
        // Builtin objects may be held under another name ("math" for Math).
        path = builtin_name_path(v);
        if (path.is_null()) {
          raise_error(ErrorKind::RuntimeError, "MRE1008", {{"object", v.object_name()}});
          return;
        }
      }
      // The object takes its index before the path does, since the path is itself an array with
      // entries of its own. named() reserves its slot at the same point.
      enter(v);
      u8(SERIAL_NAMED);
      return value(path);
    }
    enter(v);
    u8(SERIAL_OBJECT);
    // The class goes out as a full value, so a second instance of it costs a five-byte back
    // reference for the class. The saved state follows, in the order object() reads it.
    value(Any(v.class_of()));
    value(v.serial_save());
  }

  void code(Code& c, const Any& v) {
    // Converted before anything is entered or written, so a failure here leaves no partial record
    // and uses up no index.
    std::optional<CodeTables> file_form = with_line_instructions(c.tables());
    if (!file_form) {
      const std::string text = "code cannot be written: a jump grows past 16 bits with its line instructions";
      ScriptVM::current().set_pending_exception(make_exception(ErrorKind::RuntimeError, make_string(text)));
      return;
    }
    enter(v);
    // The leading 'm' doubles as the value's tag: the reader consumes it in value() and code()
    // then matches only "oss". The last two bytes are the reserved pair.
    const char header[] = {'m', 'o', 's', 's', static_cast<char>(kMajorVersion), static_cast<char>(kMinorVersion), 0, 0};
    bytes(header, sizeof header);
    const CodeTables& t = *file_form;
    u32(static_cast<std::uint32_t>(t.bytecode.size()));
    bytes(reinterpret_cast<const char*>(t.bytecode.data()), t.bytecode.size());
    u16(static_cast<std::uint16_t>(t.scopes.size()));
    for (const ScopeRecord& r : t.scopes) scope(r);
    u16(static_cast<std::uint16_t>(t.classes.size()));
    for (const ClassRecord& r : t.classes) {
      scope(r);
      u16(r.instance_variable_count);
      u16(r.first_instance_variable);
      u16(r.name);
      u8(r.inherited_classes);
    }
    u16(static_cast<std::uint16_t>(t.functions.size()));
    for (const FunctionRecord& r : t.functions) {
      scope(r);
      u16(r.stack_size);
      u16(r.variable_high_water);
      u16(r.name);
      u8(r.required_parameters);
      u8(r.parameters);
    }
    u16(static_cast<std::uint16_t>(t.handlers.size()));
    for (const HandlerRecord& r : t.handlers) {
      u32(r.catch_pc);
      u32(r.finally_pc);
      u32(r.end_pc);
    }
    u16(static_cast<std::uint16_t>(t.lines.size()));
    for (const LineRecord& r : t.lines) {
      u32(r.pc);
      u16(r.line);
      u8(r.replaced_opcode);
      u8(r.flags);
    }
    const Array* once = as_array(c.once_slots());
    // Just the number of once slots is stored, not their contents; the reader makes new slots from
    // the count.
    u16(static_cast<std::uint16_t>(once ? once->size() : 0));
    // The tail is written as an ordinary Map value, so its strings and arrays share the numbering
    // of the whole stream.
    AnyRef tail = make_map();
    as_map(tail)->insert(make_interned("source"), c.source_name());
    as_map(tail)->insert(make_interned("identifiers"), c.identifiers());
    as_map(tail)->insert(make_interned("values"), c.values());
    value(tail);
  }

  void scope(const ScopeRecord& r) {
    u32(r.pc);
    u8(r.kind);
    u8(r.flags);
    u16(r.first_identifier);
    u16(r.variable_count);
  }

  // Strings by text, everything else by identity.
  bool reference(const Any& v) {
    // Two distinct String objects with equal text share one index, so they come back as the same
    // String.
    if (v.is_string()) {
      auto found = strings_.find(std::string(string_view_of(v)));
      if (found == strings_.end()) return false;
      u8(SERIAL_REFERENCE);
      u32(found->second);
      return true;
    }
    auto found = objects_.find(v.object());
    if (found == objects_.end()) return false;
    u8(SERIAL_REFERENCE);
    u32(found->second);
    return true;
  }

  void enter(const Any& v) {
    // Call this once for each new entry, after reference() has failed, because next_ advances
    // whether or not the insertion took place. Strings are copied into their key and need no entry
    // in kept_.
    if (v.is_string()) strings_.emplace(std::string(string_view_of(v)), next_);
    else objects_.emplace(v.object(), next_), kept_.emplace_back(v);
    ++next_;
  }

  void bytes(const char* data, std::size_t n) {
    // Once an exception is pending nothing more is written, so the u8, u16 and u32 calls above
    // need no checks of their own. Bytes already sent stay in the stream.
    if (n > 0 && !error_pending()) out_.write(data, static_cast<int>(n));
  }
  void u8(std::uint8_t v) { bytes(reinterpret_cast<const char*>(&v), 1); }
  void u16(std::uint16_t v) {
    // High byte first: 258 goes out as 1, 2.
    const char b[2] = {static_cast<char>(v >> 8), static_cast<char>(v)};
    bytes(b, 2);
  }
  void u32(std::uint32_t v) {
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    bytes(b, 4);
  }

  Stream& out_;
  std::unordered_map<std::string, std::uint32_t> strings_;
  std::unordered_map<const void*, std::uint32_t> objects_;
  // Without this, a temporary such as a Code's tail map could be freed and a later object at the
  // same address would be taken for it.
  std::vector<AnyRef> kept_;  // entries stay alive while their addresses key the table
  std::uint32_t next_ = 0;
  int depth_ = 0;
};

// ---------------------------------------------------------------- reader

class Reader {
 public:
  explicit Reader(Stream& in) : in_(in) {
    // Bytes left are known for streams over memory and files.
    if (dynamic_cast<PointerStream*>(&in) || dynamic_cast<FileStream*>(&in)) {
      const std::int64_t left = static_cast<std::int64_t>(in.size()) - in.tell();
      // Clamped because a negative known_left_ means the length is unknown: a position of 120 in a
      // stream of 100 must read as nothing left, not as no limit.
      known_left_ = left < 0 ? 0 : left;
    }
  }

  AnyRef value() {
    // A stream already at its end gives undefined with no exception, which is also what an empty
    // stream reads as.
    if (error_pending() || in_.eos()) return AnyRef(undefined_value());
    if (depth_ >= kMaxDepth || !native_stack_left()) {
      raise_too_deep("read", depth_);
      return AnyRef();
    }
    ++depth_;
    AnyRef result;
    // The tag is read after the depth check, so input nested too deeply is refused before its next
    // byte is consumed.
    with_stack_room([&] { result = tagged(u8()); });
    --depth_;
    return result;
  }

 private:
  AnyRef tagged(std::uint8_t tag) {
    switch (tag) {
      case SERIAL_NULL: return AnyRef();
      case SERIAL_UNDEFINED: return AnyRef(undefined_value());
      case SERIAL_FALSE: return AnyRef(false);
      case SERIAL_TRUE: return AnyRef(true);
      // The 32 bits are reinterpreted as signed: FF FF FF FF comes back as -1.
      case SERIAL_INT: return AnyRef(static_cast<int>(u32()));
      case SERIAL_FLOAT: {
        const std::uint32_t bits = u32();
        float f;
        std::memcpy(&f, &bits, 4);
        return AnyRef(f);
      }
      case SERIAL_INT64: {
        // Discards the high half. A stored 4294967301, which is 2^32 + 5, therefore reads as 5.
        u32();
        return AnyRef(static_cast<int>(u32()));
      }
      case SERIAL_DOUBLE: {
        const std::uint64_t bits = (static_cast<std::uint64_t>(u32()) << 32) | u32();
        double d;
        std::memcpy(&d, &bits, 8);
        return AnyRef(static_cast<float>(d));
      }
      case SERIAL_REFERENCE: {
        const std::uint32_t index = u32();
        if (error_pending()) return AnyRef();
        // A reference may point only at entries met so far; with three entries in the table, index
        // 3 is already invalid.
        if (index >= table_.size()) {
          raise_invalid();
          return AnyRef();
        }
        return table_[index];
      }
      case SERIAL_STRING: return string(1);
      case SERIAL_STRING16: return string(2);
      case SERIAL_STRING32: return string(4);
      case SERIAL_ARRAY: return array();
      case SERIAL_VALUES: return values();
      case SERIAL_MAP: return map();
      case SERIAL_CODE: return code();
      case SERIAL_OBJECT: return object();
      case SERIAL_NAMED: return named();
      default: return AnyRef();
    }
  }

  // A count of items each at least `unit` bytes long; "MRE1033" when the
  // stream cannot hold them.
  bool count_fits(std::uint32_t count, std::int64_t unit) {
    if (error_pending()) return false;
    // The product is taken in 64 bits, so a 32-bit count cannot wrap it. With 100 bytes known at
    // the start and 90 consumed, 5 two-byte units fit and 6 do not. Streams of unknown length skip
    // the test and fail while reading instead.
    if (known_left_ >= 0 && static_cast<std::int64_t>(count) * unit > known_left_ - consumed_) {
      raise_error(ErrorKind::EOSError, "MRE1033");
      return false;
    }
    return true;
  }

  AnyRef string(int unit) {
    const std::uint32_t n = u32();
    if (!count_fits(n, unit)) return AnyRef();
    std::string text;
    std::vector<char> chunk;
    std::uint64_t left = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(unit);
    while (left > 0 && !error_pending()) {
      // Memory grows with the bytes that really arrive, so a huge size on a stream of unknown
      // length does not cause one huge allocation.
      const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(left, kReadChunk));
      chunk.resize(step);
      if (!exact(chunk.data(), step)) break;
      // Starts at the last byte of the first unit, the low one in big-endian order. For unit 2 the
      // bytes 00 41 00 42 are read at positions 1 and 3 and give "AB".
      for (std::size_t i = unit - 1; i < step; i += static_cast<std::size_t>(unit)) text += chunk[i];
      left -= step;
    }
    if (error_pending()) return AnyRef();
    AnyRef s = make_string(text);
    // A string holds no nested values, so registering it after its bytes keeps the same index as
    // the writer, which enters it beforehand.
    table_.push_back(s);
    return s;
  }

  AnyRef array() {
    const std::uint32_t n = u32();
    // An element takes at least its one tag byte, hence the unit of 1; a map entry needs two.
    if (!count_fits(n, 1)) return AnyRef();
    AnyRef a = make_array();
    // Registered while still empty, so an element may refer back to the array that holds it.
    table_.push_back(a);
    for (std::uint32_t i = 0; i < n && !error_pending(); ++i) as_array(a)->push_back(value());
    return a;
  }

  AnyRef values() {
    AnyRef v = make_values(null_value(), undefined_value());
    table_.push_back(v);
    AnyRef head = value();
    AnyRef tail = value();
    // Values are immutable once made: rebuild with the contents read.
    AnyRef made = make_values(head, tail);
    return made;
  }

  AnyRef map() {
    const std::uint32_t n = u32();
    if (!count_fits(n, 2)) return AnyRef();
    AnyRef m = make_map();
    table_.push_back(m);
    for (std::uint32_t i = 0; i < n && !error_pending(); ++i) {
      AnyRef key = value();
      AnyRef item = value();
      // A pair whose key or item failed to read is dropped rather than inserted half valid.
      if (!error_pending()) as_map(m)->insert(key, item);
    }
    return m;
  }

  AnyRef object() {
    // Holds the index the writer gave this object, since reading the class below adds entries of
    // its own. It is kept as a position because table_ may reallocate as it grows.
    const std::size_t slot = table_.size();
    table_.push_back(AnyRef(undefined_value()));
    AnyRef klass = value();
    Class* c = as_class(klass);
    if (!c || error_pending()) {
      value();  // the state is consumed all the same
      return AnyRef(undefined_value());
    }
    ScriptVM& vm = ScriptVM::current();
    ScriptCall call(vm, 1, null_value());
    c->serial_new(vm);
    AnyRef instance = call.result(0);
    call.finish();
    if (error_pending()) return AnyRef();
    // Filled in before the state is read, so a state that refers back to its own object gets the
    // instance and not the placeholder.
    table_[slot] = instance;
    AnyRef state = value();
    if (!error_pending()) instance.serial_load(state);
    return instance;
  }

  AnyRef named() {
    const std::size_t slot = table_.size();
    table_.push_back(AnyRef(undefined_value()));
    AnyRef path = value();
    if (error_pending()) return AnyRef();
    // The path is looked up among existing members; the object is found, not created. A name that
    // is absent here raises an error showing the path.
    AnyRef resolved = resolve_name_path(path);
    if (resolved.tag() <= TAG_FALSE) {
      raise_error(ErrorKind::RuntimeError, "MRE1008", {{"object", path}});
      return AnyRef();
    }
    table_[slot] = resolved;
    return resolved;
  }

  AnyRef code() {
    // The 'm' was consumed as the tag, so matching begins with the second letter.
    const char expected[] = {'o', 's', 's'};
    for (char e : expected) {
      if (static_cast<char>(u8()) != e || error_pending()) {
        if (!error_pending()) raise_invalid();
        return AnyRef();
      }
    }
    const std::uint8_t major = u8();
    const std::uint8_t minor = u8();
    if (error_pending()) return AnyRef();
    if (major != kMajorVersion || minor != kMinorVersion) {
      raise_invalid();
      return AnyRef();
    }
    u16();  // reserved
    CodeTables t;
    const std::uint32_t size = u32();
    if (!count_fits(size, 1)) return AnyRef();
    std::vector<char> chunk;
    // The bytecode grows by at most one chunk at a time, and a short read ends the loop with what
    // arrived; the error test further down then rejects the record.
    for (std::uint32_t done = 0; done < size && !error_pending();) {
      const std::size_t step = std::min<std::size_t>(size - done, kReadChunk);
      chunk.resize(step);
      if (!exact(chunk.data(), step)) break;
      t.bytecode.insert(t.bytecode.end(), chunk.begin(), chunk.end());
      done += static_cast<std::uint32_t>(step);
    }
    // The second argument is the stored size of one record and must match what the callback reads:
    // a scope takes 4+1+1+2+2 = 10 bytes, a class 10+2+2+2+1 = 17, a function 18.
    read_records(t.scopes, 10, [&](ScopeRecord& r) { scope(r); });
    read_records(t.classes, 17, [&](ClassRecord& r) {
      scope(r);
      r.instance_variable_count = u16();
      r.first_instance_variable = u16();
      r.name = u16();
      r.inherited_classes = u8();
    });
    read_records(t.functions, 18, [&](FunctionRecord& r) {
      scope(r);
      r.stack_size = u16();
      r.variable_high_water = u16();
      r.name = u16();
      r.required_parameters = u8();
      r.parameters = u8();
    });
    read_records(t.handlers, 12, [&](HandlerRecord& r) {
      r.catch_pc = u32();
      r.finally_pc = u32();
      r.end_pc = u32();
    });
    read_records(t.lines, 8, [&](LineRecord& r) {
      r.pc = u32();
      r.line = u16();
      r.replaced_opcode = u8();
      r.flags = u8();
    });
    const std::uint16_t once = u16();
    if (error_pending()) return AnyRef();
    // Every once slot is named by an instruction of several bytes, so a count
    // past the bytecode's length is damage; refused before a table of up to
    // 65,535 slots is made for a file of a few bytes.
    if (t.functions.empty() || once > t.bytecode.size() || !remove_line_instructions(t).empty()) {
      raise_invalid();
      return AnyRef();
    }

    AnyRef made = make_code();
    Code* c = as_code(made);
    c->tables() = std::move(t);
    c->set_once_slot_count(once);
    c->bind_toplevel();
    // Registered before the tail is read, matching the writer, which enters the Code ahead of its
    // header. The records in between contain no values and take no index.
    table_.push_back(made);
    AnyRef tail = value();
    if (error_pending()) return AnyRef();
    const Map* fields = as_map(tail);
    AnyRef source = fields ? fields->find_value(make_interned("source")) : AnyRef();
    AnyRef identifiers = fields ? fields->find_value(make_interned("identifiers")) : AnyRef();
    AnyRef constants = fields ? fields->find_value(make_interned("values")) : AnyRef();
    // A source that is not a String becomes null, whereas a non-String identifier below fails the
    // whole read.
    c->set_source_name(source.is_string() ? source : AnyRef());
    // String constants are interned, as the compiler makes them, so that a
    // constant naming an argument is the key the callee compares against.
    if (Array* list = as_array(constants))
      for (int i = 0; i < list->size(); ++i)
        if (list->at(i).is_string()) list->set_at(i, to_interned(list->at(i)));
    c->set_values(as_array(constants) ? constants : AnyRef());
    // Identifiers name members and variables: each must be an interned String.
    AnyRef names;
    if (const Array* list = as_array(identifiers)) {
      names = make_array();
      for (int i = 0; i < list->size(); ++i) {
        if (!list->at(i).is_string()) {
          raise_invalid();
          return AnyRef();
        }
        as_array(names)->push_back(to_interned(list->at(i)));
      }
    }
    c->set_identifiers(names);
    // Must stay last: operands are checked against the numbers of identifiers, values and once
    // slots, so these have to be in place. On failure null is returned instead of the Code.
    if (!c->verify()) return AnyRef();
    return made;
  }

  template <class Record, class Fill>
  void read_records(std::vector<Record>& records, int width, Fill fill) {
    const std::uint16_t n = u16();
    // Leaves the table empty on failure. The u16 count also limits the resize to 65,535 records
    // where the stream's length is unknown.
    if (!count_fits(n, width)) return;
    records.resize(n);
    for (Record& r : records) {
      if (error_pending()) return;
      fill(r);
    }
  }

  void scope(ScopeRecord& r) {
    r.pc = u32();
    r.kind = u8();
    r.flags = u8();
    r.first_identifier = u16();
    r.variable_count = u16();
  }

  bool exact(void* out, std::size_t n) {
    if (error_pending()) {
      // Gives callers zeros instead of leftover memory, so they may go on decoding until their
      // next error test.
      std::memset(out, 0, n);
      return false;
    }
    const bool ok = in_.read_exact(out, static_cast<int>(n));
    // Counts the requested bytes even when the read fell short, which can only make count_fits
    // stricter.
    consumed_ += static_cast<std::int64_t>(n);
    return ok;
  }
  std::uint8_t u8() {
    std::uint8_t b = 0;
    exact(&b, 1);
    return b;
  }
  std::uint16_t u16() {
    std::uint8_t b[2] = {};
    exact(b, 2);
    return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
  }
  std::uint32_t u32() {
    std::uint8_t b[4] = {};
    exact(b, 4);
    return (static_cast<std::uint32_t>(b[0]) << 24) | (static_cast<std::uint32_t>(b[1]) << 16) |
           (static_cast<std::uint32_t>(b[2]) << 8) | b[3];
  }

  Stream& in_;
  std::vector<AnyRef> table_;
  // Bytes from the starting position to the end, or -1 when unknown. It does not change while
  // reading; consumed_ is subtracted from it.
  std::int64_t known_left_ = -1;
  std::int64_t consumed_ = 0;
  int depth_ = 0;
};

}  // namespace

// Does nothing, and raises nothing, when `stream` is not a stream. Failures while writing are left
// as a pending exception for the caller to test.
void CodeSerializer::serialize(const Any& value, const Any& stream) {
  AnyRef keep = stream;
  Stream* out = as_stream(stream);
  if (!out) return;
  Writer(*out).value(value);
}

// Anything built before an error is dropped, so a half-read value does not reach the caller. A
// `stream` that is not a stream also gives undefined, with no exception from here.
AnyRef CodeSerializer::deserialize(const Any& stream) {
  AnyRef keep = stream;
  Stream* in = as_stream(stream);
  if (!in) return AnyRef(undefined_value());
  AnyRef result = Reader(*in).value();
  if (error_pending()) return AnyRef(undefined_value());
  return result;
}

}  // namespace moss
