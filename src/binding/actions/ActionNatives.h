#pragma once
// Registers the actions on one kind's script-object class: every name on
// every kind (a kind with nothing to do answers the neutral value), with the
// registered parameter names and defaults, in the order of their groups:
// task actions, creation, drawing, sound, player and stage control, then the
// enemy's own properties and the enemy shot's bomb test.

#include "script/runtime/objects/Class.h"

namespace YMB::Binding {

template <class Object>
void DefineScriptActions(moss::Class& klass);

}  // namespace YMB::Binding
