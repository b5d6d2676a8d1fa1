#pragma once
// The player's puppet in the openings: an invisible child that takes its
// director's mode word as its step and poses and moves the player by it.

#include "enemy/events/EventKinds.h"

namespace YMB::Event {

// Each opening poses the player from its own rows.
enum class PuppetPoses { Opening, OpeningStage, GroupOpening, FinalOpening, FinalOpeningShort };

KindResult BehavePlayerPuppet(EnemyStatic& puppet, ICtxEnemy& ctx, PuppetPoses poses);

}  // namespace YMB::Event
