#include "script/runtime/interp/RegisterStore.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace moss {

namespace {

// Committed in whole pages (256 registers), at least doubling each time:
// many fibers keep an interpreter each, most of them shallow.
constexpr int kCommitStep = 256;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "moss: register store: %s\n", what);
  std::abort();
}

}  // namespace

RegisterStore::RegisterStore() {
  const std::size_t bytes = static_cast<std::size_t>(kReservedSlots) * sizeof(Any);
  // Reserved without access and without commit charge; commit() opens it.
  void* block = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (block == MAP_FAILED) fail("cannot reserve address space");
  slots_ = static_cast<Any*>(block);
}

RegisterStore::~RegisterStore() {
  munmap(slots_, static_cast<std::size_t>(kReservedSlots) * sizeof(Any));
}

void RegisterStore::commit(int count) {
  if (count <= committed_) return;
  if (count > kReservedSlots) fail("nesting outgrew the reservation");
  int wanted = std::max((count + kCommitStep - 1) / kCommitStep * kCommitStep, 2 * committed_);
  if (wanted > kReservedSlots) wanted = kReservedSlots;
  // Fresh anonymous pages read as zero bits, which is null.
  char* from = reinterpret_cast<char*>(slots_ + committed_);
  const std::size_t bytes = static_cast<std::size_t>(wanted - committed_) * sizeof(Any);
  if (mprotect(from, bytes, PROT_READ | PROT_WRITE) != 0) fail("out of memory");
  committed_ = wanted;
}

}  // namespace moss
