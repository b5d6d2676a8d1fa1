#pragma once
// What the player's drawing reads but the frame decides: the damage blink,
// the action timer and the charge glow with its sounds. The world advances
// them once a world frame, after its update, whether the frame is drawn or
// not; the drawing only reads them.

namespace YMB::Draw {

// The figure's counters: the damage blink and the action timer.
void AdvancePlayerFigure();

// The charge glow's level for the drawing, the charge sounds and the charge
// count's loop back.
void AdvanceChargeGlow();

}  // namespace YMB::Draw
