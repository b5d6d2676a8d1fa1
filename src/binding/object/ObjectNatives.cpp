// The action groups every kind's class defines after its properties. A group
// of natives adds one line to DefineActionGroups; natives a kind has nothing
// to do for are bound to a stub answering the neutral value.
#include "binding/object/ObjectNatives.h"

#include "binding/actions/ActionNatives.h"
#include "binding/actions/EnemyFieldNatives.h"
#include "binding/properties/KindTables.h"

namespace YMB::Binding {

namespace detail {

void LogInvalidState(const char* what) { Log::Error("script object", "%s", what); }

}  // namespace detail

template <class Object>
void DefineActionGroups(moss::Class& klass) {
  DefineScriptActions<Object>(klass);
  if constexpr (Object::Traits::kind == ScriptKind::Enemy) DefineEnemyFieldNatives<Object>(klass);
}

template void DefineActionGroups<ParticleObject>(moss::Class&);
template void DefineActionGroups<BgObject>(moss::Class&);
template void DefineActionGroups<EnemyShotObject>(moss::Class&);
template void DefineActionGroups<EnemyObject>(moss::Class&);
template void DefineActionGroups<PlayerShotObject>(moss::Class&);

}  // namespace YMB::Binding
