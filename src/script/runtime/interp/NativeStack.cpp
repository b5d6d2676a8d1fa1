/*
 * Tells native recursion how much stack is left and lets it go on elsewhere when little is. Each
 * thread keeps a floor address, measured once, and the two queries compare the current frame
 * address with it. run_on_new_segment maps a block, moves the floor into it, switches contexts to
 * run the body there, then switches back and undoes both.
 */
#include "script/runtime/interp/NativeStack.h"

#include <pthread.h>
#include <sys/mman.h>
#include <ucontext.h>

#include <cstdint>
#include <exception>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace moss {

namespace {

// Each segment: address space only, committed by the kernel as it is touched.
constexpr std::size_t kSegmentSize = std::size_t{64} << 20;

// The lowest address the running stack may reach before nesting stops;
// 0 when the bounds could not be read (then nothing stops on stack grounds).
std::uintptr_t measure_stack_floor() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  void* low = nullptr;
  std::size_t size = 0;
  const bool known = pthread_attr_getstack(&attributes, &low, &size) == 0;
  pthread_attr_destroy(&attributes);
  // With a reserve of 256 KiB, a stack of 512 KiB or less would count as low from the start, so it
  // gets no floor.
  if (!known || size <= 2 * kNativeStackReserve) return 0;
  return reinterpret_cast<std::uintptr_t>(low) + kNativeStackReserve;
}

// One per thread; the floor belongs to the stack the thread is running on now, not always to the
// one it started with.
struct StackState {
  bool measured = false;
  std::uintptr_t floor = 0;
};

StackState& stack_state() {
  thread_local StackState state;
  if (!state.measured) {
    state.floor = measure_stack_floor();
    state.measured = true;
  }
  return state;
}

std::uintptr_t here() { return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)); }

struct Segment {
  ucontext_t caller{};
  ucontext_t callee{};
  void (*body)(void*) = nullptr;
  void* data = nullptr;
  std::exception_ptr error;
  const void* caller_bottom = nullptr;
  std::size_t caller_size = 0;
};

void run_segment(unsigned low_bits, unsigned high_bits) {
  // makecontext passes int arguments, so the pointer comes in two halves: 0x7ffd12345678 arrives
  // as low 0x12345678 and high 0x7ffd.
  auto* segment = reinterpret_cast<Segment*>((static_cast<std::uintptr_t>(high_bits) << 32) | low_bits);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_finish_switch_fiber(nullptr, &segment->caller_bottom, &segment->caller_size);
#endif
  // An exception cannot unwind from this stack into the caller's, so it is kept in the Segment and
  // crosses as data.
  try {
    segment->body(segment->data);
  } catch (...) {
    segment->error = std::current_exception();
  }
#if defined(__SANITIZE_ADDRESS__)
  // Leaving for good: this segment's fake frames may go.
  __sanitizer_start_switch_fiber(nullptr, segment->caller_bottom, segment->caller_size);
#endif
  // Returning switches to uc_link, the caller.
}

}  // namespace

bool native_stack_left() {
  const std::uintptr_t floor = stack_state().floor;
  return floor == 0 || here() > floor;
}

// The stack grows downward: with the floor at 256 KiB above the stack's low end, this turns true
// at 512 KiB, while native_stack_left still holds.
bool native_stack_low() {
  const std::uintptr_t floor = stack_state().floor;
  return floor != 0 && here() <= floor + kNativeStackReserve;
}

bool run_on_new_segment(void (*body)(void*), void* data) {
  void* block = mmap(nullptr, kSegmentSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (block == MAP_FAILED) return false;
  // Lives in this frame, which stays in place while the body runs, so the callee can reach it by
  // address.
  Segment segment;
  segment.body = body;
  segment.data = data;
  if (getcontext(&segment.callee) != 0) {
    munmap(block, kSegmentSize);
    return false;
  }
  segment.callee.uc_stack.ss_sp = block;
  segment.callee.uc_stack.ss_size = kSegmentSize;
  segment.callee.uc_link = &segment.caller;
  const auto address = reinterpret_cast<std::uintptr_t>(&segment);
  makecontext(&segment.callee, reinterpret_cast<void (*)()>(&run_segment), 2, static_cast<unsigned>(address),
              static_cast<unsigned>(address >> 32));
  StackState& state = stack_state();
  const std::uintptr_t outer_floor = state.floor;
  // Set before the switch, because checks made by the body compare addresses inside the block.
  // Nested segments each restore the floor they found.
  state.floor = reinterpret_cast<std::uintptr_t>(block) + kNativeStackReserve;
#if defined(__SANITIZE_ADDRESS__)
  void* fake_stack = nullptr;
  __sanitizer_start_switch_fiber(&fake_stack, block, kSegmentSize);
#endif
  swapcontext(&segment.caller, &segment.callee);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_finish_switch_fiber(fake_stack, nullptr, nullptr);
#endif
  state.floor = outer_floor;
  munmap(block, kSegmentSize);
  // Thrown only after the floor is restored and the block unmapped, since leaving earlier would
  // skip both.
  if (segment.error) std::rethrow_exception(segment.error);
  return true;
}

}  // namespace moss
