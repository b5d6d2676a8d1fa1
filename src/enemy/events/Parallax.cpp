/*
 * Places a figure against a slowly trailing camera: StartParallax runs once and keeps the scroll
 * that StepParallax then measures from.
 */
#include "enemy/events/Parallax.h"

#include "enemy/EnemyTask.h"
#include "player/Numbers.h"
#include "world/Scroll.h"

namespace YMB::Event {

namespace {
constexpr double kParallaxRate = 0.125;
}

void StartParallax(EnemyTask& figure) {
  figure.fields.initScrollX = Scroll::XInt();
  figure.fields.initScrollY = Scroll::Y();
  figure.c_NotMoveF = true;
  figure.c_move_x += figure.fields.initScrollX;
  figure.c_move_y += figure.fields.initScrollY;
}

void StepParallax(EnemyTask& figure) {
  figure.c_move_x += figure.c_vx;
  figure.c_move_y += figure.c_vy;
  const int scroll = Scroll::XInt();
  // With origin 100 and place 500, scroll 180 gives -10 + 320 = 310, drawn at 490; at scroll 100
  // it was drawn at 500.
  figure.sprite.x = Numbers::Trunc((figure.fields.initScrollX - scroll) * kParallaxRate +
                                   (Numbers::Trunc(figure.c_move_x) - scroll));
  figure.sprite.y = Numbers::Trunc(figure.c_move_y) - figure.fields.initScrollY;
}

}  // namespace YMB::Event
