/*
 * Sets up the base class, then the five kinds' binders; each kind's registration body runs once,
 * so every ScriptImpl constructor may call this.
 */
#include "binding/object/ObjectClasses.h"

#include "binding/object/ObjectClass.h"
#include "binding/properties/KindTables.h"

namespace YMB::ScriptObjects {

void RegisterObjectClasses() {
  RegisterBaseClass();
  Binding::RegisterObjectClass<ParticleObject>();
  Binding::RegisterObjectClass<BgObject>();
  Binding::RegisterObjectClass<EnemyShotObject>();
  Binding::RegisterObjectClass<EnemyObject>();
  Binding::RegisterObjectClass<PlayerShotObject>();
}

}  // namespace YMB::ScriptObjects
