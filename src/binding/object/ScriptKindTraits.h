#pragma once
// What the script-object templates need to know of one kind, given by a
// specialisation beside the kind's task class:
//
//   template <> struct ScriptKindTraits<ParticleScript> {
//     static constexpr ScriptKind kind = ScriptKind::Particle;
//     static constexpr const char* className = "ParticleObjectType";
//     static constexpr const char* publishedName = "ScriptObject< ParticleScript, ... >";
//     static const HandleList& images(ICtx& ctx, const ITask& task);   // the kind's image list
//     static const HandleList& sounds(ICtx& ctx, const ITask& task);
//     static const HandleList* voices(Face& face, const ITask& task); // null: the kind has none
//     static bool usesKindScript(const ParticleScript& task);        // its own numbered script
//   };

namespace YMB {

template <class Task>
struct ScriptKindTraits;

}  // namespace YMB
