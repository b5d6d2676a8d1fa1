#pragma once
// Marker types of the builtin classes that have no native type of their
// own, and the registration of the builtin library's binders.

namespace moss {

struct Iterator;
struct Iterable;
struct MathLibrary;
struct StringEachIter;

// Each sets the binders of one group of builtin classes (once).
void register_value_bindings();
void register_container_bindings();
void register_frame_bindings();
void register_stream_bindings();

}  // namespace moss
