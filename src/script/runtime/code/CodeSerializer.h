#pragma once
// Writes any script value to a stream and reads it back: a one-byte tag and
// its payload, containers holding further values, big-endian numbers. A
// compiled file (".mossc") holds one value: a Code, whose record begins
// with "moss" (the tag byte 'm' and "oss") and the version bytes 1, 0.
//
// Tags: 0 object rebuilt from its class (class value, then its saved
// state); 1 object reached by its name path from lib; 3 back reference (u32
// index); 16 null; 17 undefined; 18 false; 19 true; 20 Int (i32); 21 Float
// (f32); 22 Int from a 64-bit integer (low 32 bits); 23 Float from an f64;
// 24 String (u32 size, bytes); 25 and 26 String of u16 or u32 units (low
// byte of each); 27 Array (u32 count, values); 28 Values (head, tail); 29
// Map (u32 pair count, key and value each); 'm' Code. Other tags read as
// null. Every String, Array, Values, Map, Code and tag 0/1 object takes the
// next back-reference index as it is met, the same moment on both sides.
//
// Code record after 'm': "oss", 1, 0, two reserved bytes, u32 code size and
// the bytecode, then u16 counts each followed by their records: scopes (pc
// u32, kind u8, flags u8, first identifier u16, variable count u16),
// classes (the scope fields, instance-variable count u16, first
// instance-variable identifier u16, name u16, inherited classes u8),
// functions (the scope fields, stack size u16, variable high-water u16,
// name u16, required parameters u8, parameters u8), handlers (catch,
// finally, end: u32 each), lines (pc u32, line u16, replaced opcode u8, 0
// u8); the once-slot count u16; then a Map value {"source", "identifiers",
// "values"}. In the file every statement begins with a LINE instruction,
// which the code in memory does not carry (LineInstructions.h).
//
// The reader trusts nothing: counts are checked against the bytes left,
// back references against the table, nesting depth is bounded, name paths
// resolve through members already there, and a Code runs only after the
// verifier passed it. A damaged record gives "MRE1009" (or the stream's
// "MRE1033") pending and null.

#include "script/runtime/values/Any.h"

namespace moss {

class CodeSerializer {
 public:
  static void serialize(const Any& value, const Any& stream);
  // Undefined when an exception is pending after the read.
  static AnyRef deserialize(const Any& stream);
};

}  // namespace moss
