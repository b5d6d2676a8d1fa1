#pragma once
// The two dispatchers of the built-in particle kinds. The first runs the
// sparks, dust, debris, weather, fire and weapon effects; the second the
// character lights, sparkles, boss swing arcs and the final stage's machine
// effects. Each answers -1 when the particle disposed itself.

namespace YMB {
class ICtxParticle;
class ParticleStatic;
}  // namespace YMB

namespace YMB::Particle {

// The kind's first group, then its second unless the particle disposed
// itself (-1); 0 else.
int BehaveKind(ParticleStatic& particle, ICtxParticle& ctx);

// The groups, by the file that holds them; each ignores kinds it does not own
// and answers 0 for them.
int BehaveSparkKind(ParticleStatic& particle, ICtxParticle& ctx);
int BehaveDustKind(ParticleStatic& particle, ICtxParticle& ctx);
int BehaveWeatherKind(ParticleStatic& particle, ICtxParticle& ctx);
int BehaveFireKind(ParticleStatic& particle, ICtxParticle& ctx);
int BehaveWeaponKind(ParticleStatic& particle, ICtxParticle& ctx);
int BehaveLightKind(ParticleStatic& particle, ICtxParticle& ctx);
int BehaveBossArcKind(ParticleStatic& particle, ICtxParticle& ctx);
int BehaveWarpKind(ParticleStatic& particle, ICtxParticle& ctx);
int BehaveFinalBossKind(ParticleStatic& particle, ICtxParticle& ctx);
int BehaveFinalBossPhaseKind(ParticleStatic& particle, ICtxParticle& ctx);

}  // namespace YMB::Particle
