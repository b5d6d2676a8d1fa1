// Arbitrary bytes read as one serialised value: the reader must end with a
// value or a pending error, never a crash, and a Code it gives has passed
// the verifier. One environment serves the whole process
// (MossFuzzEnvironment.h says what is put back between inputs).
#include <cstddef>
#include <cstdint>

#include "MossFuzzEnvironment.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Messages.h"
#include "script/runtime/code/CodeSerializer.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/library/Stream.h"

// Every byte of a serialised value is at least one read and often one value,
// so the time an input takes grows with its length, and inputs of tens of
// kilobytes (nesting thousands deep) held the target to a few hundred runs a
// second. Inputs stay within 4 KB while fuzzing; the deep-nesting seeds still
// replay whole in the corpus test.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  moss::fuzzing::PutFirstOptions(argc, argv, {"-max_len=4096"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  moss::fuzzing::SharedEnvironment::begin();
  {
    moss::AnyRef stream = moss::make_pointer_stream(data, static_cast<int>(size));
    moss::AnyRef value = moss::CodeSerializer::deserialize(stream);
  }
  moss::fuzzing::SharedEnvironment::end();
  return 0;
}
