#pragma once
// The epilogue's parallax place: a figure that follows the camera at one
// eighth of its movement, so the view scrolling 80 pixels moves it 10 on the
// screen. The figure moves its exact place by its own speed.

namespace YMB {
class EnemyTask;
}

namespace YMB::Event {

// At set-up: keeps the scroll as its origin, stops the common movement and
// shifts the exact place by the origin.
void StartParallax(EnemyTask& figure);
// Every frame after the step: moves by (c_vx, c_vy) and derives c_x, c_y.
void StepParallax(EnemyTask& figure);

}  // namespace YMB::Event
