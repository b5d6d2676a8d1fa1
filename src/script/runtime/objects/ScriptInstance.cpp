/*
 * Attaches the inline variable block, and leaves it before that member is destroyed.
 */
#include "script/runtime/objects/ScriptInstance.h"

namespace moss {

ScriptInstance::ScriptInstance() { use_instance_variables(&inline_block_); }

ScriptInstance::~ScriptInstance() { leave_instance_variables(); }

}  // namespace moss
