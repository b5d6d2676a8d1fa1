// Arbitrary bytes read as one serialised value: the reader must end with a
// value or a pending error, never a crash, and a Code it gives has passed
// the verifier.
#include <cstddef>
#include <cstdint>

#include "script/runtime/CodeSerializer.h"
#include "script/runtime/Environment.h"
#include "script/runtime/Messages.h"
#include "script/runtime/ScriptVM.h"
#include "script/runtime/Stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  moss::initialize_environment();
  registerScriptMessages();
  {
    moss::AnyRef stream = moss::make_pointer_stream(data, static_cast<int>(size));
    moss::AnyRef value = moss::CodeSerializer::deserialize(stream);
    moss::ScriptVM::current().take_exception();
  }
  moss::uninitialize_environment();
  return 0;
}
