#pragma once
// Remembers the answers of the undefined-variable name search. The search
// measures the missing name against every public member of the unit and its
// ancestors (the whole builtin library), so a script that keeps touching one
// missing name, a loop under a handler or a callback run every frame, would
// pay for it on every raise.
//
// An answer holds while nothing it was made from has changed: the same
// environment and member stamp (any member defined anywhere moves it), the
// same unit (its address and a hash of its bytecode, identifiers and scope
// records) and the same name text. Entries keep plain copies of the texts,
// never script values, so nothing they hold outlives an environment.

#include "script/runtime/values/Any.h"

namespace moss {

class Code;

// Code::find_near_member(name), from the cache when the same question was
// answered since the last member change.
AnyRef cached_near_member(Code& code, const Any& name);

}  // namespace moss
