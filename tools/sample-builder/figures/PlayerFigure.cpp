/*
 * Draws one pose of a small jointed body into a canvas cell, from angles, offsets and colours
 * alone. DrawPlayerFigure first has Place turn the pose into joint positions, and the drawing
 * helpers then work from those points, so limbs, weapon and head stay attached however the pose
 * moves. Shapes are painted back to front, so the order of calls decides what covers what. Shading
 * and outlining follow once the shapes are down, and a pose with appear below 1 is finally cut off
 * at a row and filled out with light.
 */
#include "figures/PlayerFigure.h"

#include <algorithm>
#include <cmath>

namespace sample {

namespace {

constexpr double kPi = 3.141592653589793;
// The floor row inside the 96-pixel cell. With neither lift nor crouch the hip sits at 94 - 9 -
// 9.5 - 1 = 74.5, so straight legs end at y 93 and leave room for the boots below.
constexpr double kFloorY = 94.0;
constexpr double kCentreX = 48.0;
constexpr double kThigh = 9.0;
constexpr double kShin = 9.5;
constexpr double kTorso = 14.0;
constexpr double kUpperArm = 7.5;
constexpr double kForearm = 7.0;
constexpr double kHeadRadius = 6.5;
constexpr std::uint32_t kOutline = 0x141018;
constexpr std::uint32_t kEye = 0x201820;
constexpr std::uint32_t kFlash = 0xFFF080;
constexpr std::uint32_t kSlash = 0xF0F8FF;
constexpr std::uint32_t kIce = 0xA0E8FF;
constexpr std::uint32_t kBeam = 0xE0F4FF;

// Joint positions in cell pixels, y growing downwards. Both legs share the hip and both arms the
// shoulder; "front" is the viewer's side, painted over the torso.
struct Joints {
  Point hip, neck, head, shoulder;
  Point frontKnee, frontFoot, backKnee, backFoot;
  Point frontElbow, frontHand, backElbow, backHand;
};

// Works outwards from the hip, each joint placed from one already set, so the order of the lines
// matters. Crouch only lowers the hip: the bones keep their lengths, so a crouching pose must also
// bend or spread the legs, or the feet sink by the same amount.
Joints Place(const FigurePose& pose) {
  Joints j;
  j.hip = {kCentreX, kFloorY - kThigh - kShin - 1.0 - pose.lift + pose.crouch};
  // Pi is straight up in the pose's angles, so taking lean away from it tips the torso towards the
  // facing side.
  j.neck = Towards(j.hip, kPi - pose.lean, kTorso);
  // The head follows only 0.6 of the lean and stays more upright than the torso: a lean of 0.5
  // tilts it by 0.3.
  j.head = Towards(j.neck, kPi - pose.lean * 0.6, kHeadRadius + 0.5);
  // The angle -lean is the exact opposite of pi - lean, so the shoulder lies 2 pixels back down
  // the torso's own line.
  j.shoulder = Towards(j.neck, -pose.lean, 2.0);
  j.frontKnee = Towards(j.hip, pose.frontThigh, kThigh);
  j.frontFoot = Towards(j.frontKnee, pose.frontShin, kShin);
  j.backKnee = Towards(j.hip, pose.backThigh, kThigh);
  j.backFoot = Towards(j.backKnee, pose.backShin, kShin);
  j.frontElbow = Towards(j.shoulder, pose.frontUpper, kUpperArm);
  j.frontHand = Towards(j.frontElbow, pose.frontFore, kForearm);
  j.backElbow = Towards(j.shoulder, pose.backUpper, kUpperArm);
  j.backHand = Towards(j.backElbow, pose.backFore, kForearm);
  return j;
}

void Leg(Canvas& canvas, Point hip, Point knee, Point foot, std::uint32_t colour, std::uint32_t boot) {
  canvas.limb(hip, knee, 6.0, colour);
  canvas.limb(knee, foot, 5.0, colour);
  canvas.ellipse(foot.x - 2.0, foot.y - 0.5, 4.0, 2.5, boot);
}

void Arm(Canvas& canvas, Point shoulder, Point elbow, Point hand, std::uint32_t sleeve, std::uint32_t skin) {
  canvas.limb(shoulder, elbow, 4.5, sleeve);
  canvas.limb(elbow, hand, 4.0, sleeve);
  canvas.disc(hand, 2.2, skin);
}

// The direction of the forearm, for what the hand holds.
double ForearmAngle(const Joints& j) { return std::atan2(-(j.frontHand.x - j.frontElbow.x), j.frontHand.y - j.frontElbow.y); }

// Each weapon hangs from the front hand. Body picks the moment: sword and staff go under the front
// arm, so the hand closes over them, while the cannon goes over it, because it encloses the
// forearm.
void Weapon(Canvas& canvas, const FigureStyle& style, const FigurePose& pose, const Joints& j) {
  const double along = ForearmAngle(j);
  switch (style.weapon) {
    case FigureWeapon::ArmCannon: {
      const Point tip = Towards(j.frontHand, along, 6.0);
      canvas.limb(j.frontElbow, tip, 7.0, style.metal);
      canvas.limb(Towards(j.frontHand, along, 3.0), tip, 4.0, Shade(style.metal, 0.7));
      if (pose.muzzle) {
        const Point flash = Towards(tip, along, 5.0);
        canvas.disc(flash, 4.5, kFlash);
        canvas.disc(Towards(flash, along, 5.0), 2.5, 0xFFFFFF);
      }
      break;
    }
    case FigureWeapon::Sword: {
      double blade = along;
      // Aim and Swing keep the blade in line with the forearm. Raised ignores the arm and points
      // it up, 0.3 past the vertical to the back.
      if (pose.grip == Grip::Rest) blade = along + 0.5;
      if (pose.grip == Grip::Raised) blade = kPi + 0.3;
      const Point guard = Towards(j.frontHand, blade, 2.0);
      canvas.limb(Towards(j.frontHand, blade + kPi, 3.0), guard, 3.0, 0x704020);
      canvas.limb(Towards(guard, blade + kPi / 2, 3.5), Towards(guard, blade - kPi / 2, 3.5), 2.5, 0xD0B040);
      canvas.limb(guard, Towards(guard, blade, 20.0), 3.0, style.metal);
      canvas.line(guard, Towards(guard, blade, 19.0), 0xFFFFFF);
      break;
    }
    case FigureWeapon::Staff: {
      double shaft = kPi;  // upright
      // At Rest the arm's angle has no effect on the shaft; Raised leans it 0.4 from upright
      // towards the facing side.
      if (pose.grip == Grip::Aim || pose.grip == Grip::Swing) shaft = along;
      if (pose.grip == Grip::Raised) shaft = kPi - 0.4;
      const Point top = Towards(j.frontHand, shaft, 14.0);
      canvas.limb(Towards(j.frontHand, shaft + kPi, 9.0), top, 2.5, 0x8A5A30);
      const Point gem = Towards(top, shaft, 3.0);
      // A kite with its long point 5 ahead and the other three 3 from the centre. The centre is 3
      // beyond the top, so the rear point meets the shaft.
      canvas.polygon({Towards(gem, shaft, 5.0), Towards(gem, shaft + kPi / 2, 3.0), Towards(gem, shaft + kPi, 3.0),
                      Towards(gem, shaft - kPi / 2, 3.0)},
                     kIce);
      if (pose.muzzle) {
        for (int shard = 0; shard < 3; ++shard) {
          // The shards fan out at -0.35, 0 and 0.35 from the shaft, 9, 12 and 15 pixels from the
          // gem.
          const Point at = Towards(gem, shaft + (shard - 1) * 0.35, 9.0 + shard * 3.0);
          canvas.polygon({Towards(at, shaft, 4.0), Towards(at, shaft + kPi / 2, 1.8), Towards(at, shaft + kPi, 2.0),
                          Towards(at, shaft - kPi / 2, 1.8)},
                         0xE0F8FF);
        }
      }
      break;
    }
  }
}

void SlashArc(Canvas& canvas, const Joints& j, int kind) {
  // Screen angles: 0 to the right, clockwise; the figure faces left (pi).
  switch (kind) {
    // Pi / 2 is straight down on the screen, so this sweeps from just past the bottom through the
    // facing side to the upper left. Case 2 runs from the facing side over the top to the upper
    // right.
    case 1: canvas.arc(j.shoulder, 22.0, 27.0, kPi * 0.55, kPi * 1.35, kSlash); break;
    case 2: canvas.arc(j.shoulder, 22.0, 27.0, kPi * 1.0, kPi * 1.75, kSlash); break;
    case 3: canvas.arc(j.hip, 26.0, 30.0, 0.0, kPi * 2.0, kSlash); break;
    default: return;
  }
}

void Head(Canvas& canvas, const FigureStyle& style, const FigurePose& pose, const Joints& j) {
  const Point c = j.head;
  canvas.disc(c, kHeadRadius, style.skin);
  switch (style.weapon) {
    case FigureWeapon::ArmCannon:  // a helmet with a visor line
      canvas.ellipse(c.x + 0.5, c.y - 2.0, kHeadRadius + 0.8, kHeadRadius - 1.5, style.suit);
      canvas.rect(c.x - 7.0, c.y - 2.5, 5.0, 2.0, style.trim);
      canvas.rect(c.x + 3.0, c.y - 1.0, 4.0, 6.0, style.suit);
      break;
    case FigureWeapon::Sword:  // spiky hair and a headband
      canvas.polygon({{c.x - 6.0, c.y - 3.0}, {c.x - 2.0, c.y - 10.0}, {c.x + 1.0, c.y - 6.0}, {c.x + 5.0, c.y - 11.0},
                      {c.x + 6.0, c.y - 5.0}, {c.x + 11.0, c.y - 3.0}, {c.x + 6.0, c.y + 4.0}},
                     style.hair);
      canvas.rect(c.x - 6.5, c.y - 3.5, 13.0, 2.0, style.trim);
      canvas.polygon({{c.x + 6.0, c.y - 3.5}, {c.x + 13.0, c.y - 1.0}, {c.x + 12.0, c.y + 1.0}, {c.x + 6.0, c.y - 1.5}},
                     style.trim);
      break;
    case FigureWeapon::Staff:  // a pointed hood
      canvas.polygon({{c.x - 7.0, c.y - 1.0}, {c.x - 3.0, c.y - 8.0}, {c.x + 10.0, c.y - 14.0}, {c.x + 6.0, c.y - 6.0},
                      {c.x + 7.5, c.y + 6.0}, {c.x + 2.0, c.y + 6.0}},
                     style.suit);
      canvas.rect(c.x - 7.0, c.y - 2.5, 9.0, 1.5, style.trim);
      break;
  }
  // The back of the head goes over the headgear, and the return leaves out the face.
  if (pose.fromBehind) {
    canvas.ellipse(c.x, c.y, kHeadRadius, kHeadRadius, style.weapon == FigureWeapon::Staff ? style.suit : style.hair);
    return;
  }
  // Tested before blink, so hurt wins when a pose sets both.
  if (pose.hurt) {  // squeezed shut
    canvas.line({c.x - 5.0, c.y - 1.0}, {c.x - 2.0, c.y + 1.0}, kEye);
    canvas.line({c.x - 5.0, c.y + 1.0}, {c.x - 2.0, c.y - 1.0}, kEye);
    canvas.rect(c.x - 5.0, c.y + 3.0, 2.0, 2.0, 0x902020);
  } else if (pose.blink) {
    canvas.rect(c.x - 5.0, c.y, 3.0, 1.0, kEye);
  } else {
    canvas.rect(c.x - 5.0, c.y - 1.0, 2.0, 3.0, kEye);
  }
}

void Body(Canvas& canvas, const FigureStyle& style, const FigurePose& pose, const Joints& j) {
  const std::uint32_t backShade = Shade(style.suit, 0.65);
  if (style.weapon == FigureWeapon::Sword) {  // the cape, blown back
    // Lift blows the tail further back and up: at a lift of 10 it ends 16 behind the shoulder and
    // 1 below the hip, instead of 14 and 4.
    const Point tail = {j.shoulder.x + 14.0 + pose.lift * 0.2, j.hip.y + 4.0 - pose.lift * 0.3};
    canvas.polygon({{j.shoulder.x - 2.0, j.shoulder.y - 1.0}, {j.shoulder.x + 5.0, j.shoulder.y - 1.0}, tail,
                    {tail.x - 7.0, tail.y + 3.0}, {j.hip.x + 1.0, j.hip.y}},
                   Shade(style.trim, 0.55));
  }
  // In the plain standing pose the shoulder is at y 62.5, so the load spans 33.5 to 47.5 and rests
  // on the head, whose top is at 47.
  if (pose.carrying) canvas.disc({j.shoulder.x, j.shoulder.y - 22.0}, 7.0, 0x404048);
  Leg(canvas, j.hip, j.backKnee, j.backFoot, backShade, Shade(style.hair, 0.6));
  // From behind, neither arm is hidden by the torso, so both are painted last instead.
  if (!pose.fromBehind) Arm(canvas, j.shoulder, j.backElbow, j.backHand, backShade, Shade(style.skin, 0.75));
  canvas.limb(j.hip, j.neck, 11.0, style.suit);
  const Point belt = Towards(j.hip, kPi - pose.lean, 3.0);
  canvas.rect(belt.x - 5.5, belt.y - 1.0, 11.0, 2.0, style.trim);
  if (style.weapon == FigureWeapon::Staff) {  // the robe's skirt
    canvas.polygon({{j.hip.x - 6.0, j.hip.y - 2.0}, {j.hip.x + 6.0, j.hip.y - 2.0}, {j.hip.x + 9.0, j.hip.y + 10.0},
                    {j.hip.x - 9.0, j.hip.y + 10.0}},
                   style.suit);
    canvas.rect(j.hip.x - 9.0, j.hip.y + 8.5, 18.0, 1.5, style.trim);
  }
  Leg(canvas, j.hip, j.frontKnee, j.frontFoot, style.suit, Shade(style.hair, 0.8));
  Head(canvas, style, pose, j);
  // Returns before Weapon, so a climbing figure has empty hands.
  if (pose.fromBehind) {
    Arm(canvas, j.shoulder, j.backElbow, j.backHand, style.suit, style.skin);
    Arm(canvas, j.shoulder, j.frontElbow, j.frontHand, style.suit, style.skin);
    return;
  }
  // The load needs the back arm in front: this copy in full colours goes over the torso and head,
  // on top of the shaded one.
  if (pose.carrying) Arm(canvas, j.shoulder, j.backElbow, j.backHand, style.suit, style.skin);
  if (style.weapon != FigureWeapon::ArmCannon) Weapon(canvas, style, pose, j);
  Arm(canvas, j.shoulder, j.frontElbow, j.frontHand, style.suit, style.skin);
  if (style.weapon == FigureWeapon::ArmCannon) Weapon(canvas, style, pose, j);
}

// Forming out of light: the rows above the formed part are the beam.
void Appear(Canvas& canvas, double formed) {
  // The beam widens as the figure forms. At 0.55 it covers x 41 to 52 and formedFrom is 67, so the
  // figure keeps row 67 and those below it.
  const int beamLeft = static_cast<int>(kCentreX - 3 - formed * 6);
  const int beamWidth = static_cast<int>(6 + formed * 12);
  const int formedFrom = static_cast<int>(kFloorY - formed * 48.0);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (y < formedFrom) canvas.erase(x, y);
    }
  }
  for (int y = 4; y <= static_cast<int>(kFloorY); ++y) {
    for (int x = beamLeft; x < beamLeft + beamWidth; ++x) {
      // Above the cut the beam takes each pixel of its columns; below it only the undrawn ones, so
      // light shows round the figure and not over it. Columns lie at most 9 from the centre, which
      // keeps the mix below 1.
      if (y < formedFrom || !canvas.drawn(x, y)) canvas.pixel(x, y, Mix(kBeam, 0x60A0FF, std::abs(x - kCentreX) / 12.0));
    }
  }
}

}  // namespace

void DrawPlayerFigure(Canvas& canvas, const FigureStyle& style, const FigurePose& pose) {
  const Joints joints = Place(pose);
  // Glow and slash go down before the body, which therefore covers their middle.
  if (pose.glowing) canvas.ellipse(joints.hip.x, joints.hip.y - 8.0, 19.0, 28.0, 0x403870);
  SlashArc(canvas, joints, pose.slashArc);
  Body(canvas, style, pose, joints);
  canvas.shadeDrawn(0.5, static_cast<int>(style.suit));
  canvas.outline(kOutline);
  // Comes last, so the beam gets neither shading nor outline. A negative appear counts as 0, which
  // puts the cut at the floor row.
  if (pose.appear < 1.0) Appear(canvas, std::max(0.0, pose.appear));
}

}  // namespace sample
