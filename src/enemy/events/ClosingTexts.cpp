// Kinds 13020 to 13039: the closing lines of the epilogues, one row of the
// text sheet (13020-13029) or the name sheet (13030-13039) each. A line
// fades in rising, stands, and fades out rising again; the second character
// sees them scroll up through the screen unfaded.
#include "app/state/GameState.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/events/EventKinds.h"
#include "enemy/events/EventSupport.h"
#include "player/Numbers.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"

namespace YMB::Event {
namespace {

constexpr int kTextLayer = 74;
constexpr int kLineHeight = 32;
constexpr int kFirstName = 13030;
constexpr int kStandFrames = 200;

bool SecondCharacter() { return State().player.kind == PlayerKind::Second; }

void SetUp(EnemyStatic& line, ICtxEnemy& ctx) {
  const char* sheet = line.c_num >= kFirstName ? "data/common/graphic/ed/name.bmp" : "data/common/graphic/ed/text.bmp";
  const int row = line.c_num % 10;
  line.c_layer = kTextLayer;
  SetUpFigure(line, ctx, {.image = Picture(sheet), .sizeX = 512, .sizeY = kLineHeight, .row = row});
  const PictureSize size = SizeOf(line.sprite.picture);
  line.sprite.sizeX = size.width;
  // A row the sheet does not have shows nothing.
  if ((row + 1) * kLineHeight > size.height) line.sprite.notDraw = 1;
  Enemy::SetDrawMode(line, 1, 1, 0.0f);
  line.sprite.way = 0;
  line.c_NotDeleteF = true;
  line.c_vy = -0.5;
  if (SecondCharacter()) {
    line.setPosition(line.c_move_x, 480 - Scroll::Y());
    line.sprite.alpha = 1.0f;
    line.c_status = 22;
  } else {
    line.setPosition(line.c_move_x, 432 - Scroll::Y());
  }
  line.c_eventF = true;
}

}  // namespace

KindResult BehaveClosingText(EnemyStatic& line, ICtxEnemy& ctx) {
  switch (line.c_status) {
    case 0:
      SetUp(line, ctx);
      break;
    case 1:
      line.sprite.alpha += 0.01f;
      if (line.sprite.alpha >= 1.0f) {
        line.sprite.alpha = 1.0f;
        line.c_NotMoveF = true;
        GoTo(line, 2);
      }
      break;
    case 2:
      if (WaitFrames(line, kStandFrames)) {
        line.c_NotMoveF = false;
        GoTo(line, 9);
      }
      break;
    case 9:
      line.sprite.alpha -= 0.01f;
      if (line.sprite.alpha < 0.0f) return line.end(ctx);
      break;
    case 22:
      if (line.sprite.y + line.sprite.sizeY + Scroll::Y() < 0) return line.end(ctx);
      break;
    default:
      break;
  }
  line.sprite.x = Numbers::Trunc(-Scroll::X()) - line.sprite.sizeX / 2 + 320 + (SecondCharacter() ? 100 : 0);
  line.c_move_x = line.sprite.x;
  return KindResult::Served;
}

}  // namespace YMB::Event
