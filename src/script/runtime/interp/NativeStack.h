#pragma once
// The native stack under nested data and nested interpreters. Printing,
// comparing and serializing nested values, and fibers resumed inside fibers,
// recurse natively; when the thread's stack runs low they go on on a fresh
// stack segment (with_stack_room), and they stop with a script error only
// when no segment can be had (native_stack_left).

#include <cstddef>
#include <type_traits>

namespace moss {

// Stack kept free below the deepest nesting: room for the error path, the
// collector and the C library. Sanitizer builds use far larger frames.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t kNativeStackReserve = std::size_t{1} << 20;
#else
inline constexpr std::size_t kNativeStackReserve = std::size_t{256} << 10;
#endif

// Whether the caller may nest one level deeper. The thread's stack bounds are
// measured on its first call.
bool native_stack_left();

// Whether the stack is low enough that the next level should move to a new
// segment (twice the reserve left, so that the switch itself has room).
bool native_stack_low();

// Runs body(data) on a fresh stack segment and returns when it is done; a C++
// exception it throws is thrown again here. Answers false, having run
// nothing, when no segment could be made.
bool run_on_new_segment(void (*body)(void*), void* data);

// Runs `body` here, or on a new segment when this one is low.
template <class F>
void with_stack_room(F&& body) {
  if (native_stack_low()) {
    using Body = std::remove_reference_t<F>;
    if (run_on_new_segment([](void* p) { (*static_cast<Body*>(p))(); }, &body)) return;
  }
  body();
}

}  // namespace moss
