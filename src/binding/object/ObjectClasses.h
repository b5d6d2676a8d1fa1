#pragma once
// Registration of the script classes of the kinds, made once before scripts run.

namespace YMB::ScriptObjects {

void RegisterObjectClasses();

}  // namespace YMB::ScriptObjects
