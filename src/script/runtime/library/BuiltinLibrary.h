#pragma once
// Installs the builtin library into every environment: the builtin names,
// the standard streams, the math object and the boot source. Programs that
// link the runtime keep it (the build asks the linker for its anchor).

namespace moss {

void install_builtin_library();

}  // namespace moss
