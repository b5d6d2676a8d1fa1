#include "script/runtime/RegisterStore.h"

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>

namespace moss {

namespace {

// Committed in steps of this many registers (64 KB), so growth is rare.
constexpr int kCommitStep = 4096;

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
  int wanted = (count + kCommitStep - 1) / kCommitStep * kCommitStep;
  if (wanted > kReservedSlots) wanted = kReservedSlots;
  // Fresh anonymous pages read as zero bits, which is null.
  char* from = reinterpret_cast<char*>(slots_ + committed_);
  const std::size_t bytes = static_cast<std::size_t>(wanted - committed_) * sizeof(Any);
  if (mprotect(from, bytes, PROT_READ | PROT_WRITE) != 0) fail("out of memory");
  committed_ = wanted;
}

}  // namespace moss
