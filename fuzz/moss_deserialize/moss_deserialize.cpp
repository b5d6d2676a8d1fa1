// Arbitrary bytes read as one serialised value: the reader must end with a
// value or a pending error, never a crash, and a Code it gives has passed
// the verifier. One environment serves the whole process
// (MossFuzzEnvironment.h says what is put back between inputs).
#include <cstddef>
#include <cstdint>

#include "MossFuzzEnvironment.h"
#include "script/runtime/CodeSerializer.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Messages.h"
#include "script/runtime/ScriptVM.h"
#include "script/runtime/Stream.h"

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
