#pragma once
// The common base of every shot in a stage, the player's and the enemies':
// the NPC base plus the shot properties scripts and the hit code read, a
// trail of the last 20 positions of a source, and the freeze of a shot (a
// frozen shot does no harm).

#include <array>

#include "player/ITaskNPC.h"
#include "player/shot/ShotServices.h"

namespace YMB {

class IShotTask : public ITaskNPC {
 public:
  // The trail keeps this many entries; scripts and the clone controller may
  // leave any value in c_buf_count, so writes take it modulo this length.
  static constexpr int kTrailLength = 20;
  enum TrailColumn : int { TrailX, TrailY, TrailValue1, TrailValue2, TrailPlayer1, TrailPlayer2, TrailWay, kTrailColumns };

  IShotTask(const std::weak_ptr<ITask>& parent, int kind, int layer, int way, int x, int y);

  bool isRemovedOnScroll() const override { return !c_effect && !c_ScrollDrawF; }
  void freeze(ICtx& ctx, int frames) override;
  void unfreeze() override;

  // Writes the sample at entry c_buf_count mod 20, then steps c_buf_count.
  void recordTrail(const Shot::TrailSample& sample);
  int trailAt(TrailColumn column, int entry) const;

  // Predicate of the task searches, for a search that tests the rectangles
  // itself (ICtx::findHitByLayer): a shot with c_attack > 0.
  static bool isAttackingShot(ITask& task);
  // The first attacking shot of the layer whose hit rectangle overlaps `rect`.
  static ITask* findAttackingShotOver(ICtx& ctx, int layer, const Square& rect, const ITask* self);

  std::array<std::array<int, kTrailLength>, kTrailColumns> trail{};
  // How many entries recordTrail has written, at most the trail's length:
  // the entries from 0 up to it hold recorded values.
  int trailRecorded = 0;
  // c_BackEffectF, c_MirrorF, c_hit_status and c_draw_angle are drawing
  // fields: sprite.backEffect, sprite.mirror, sprite.hitStatus, sprite.drawAngle.
  bool c_bufF = false;  // kind 99 left registry key -1 early
  int c_buf_count = 0;
  bool c_effect = false;  // survives a section scroll
  int c_group = 0;
  bool c_HitDarkF = false;
  int c_kind = 0;
  int c_MapCheckType = 0;
  bool c_NoChangeF = false;
  bool c_OnceDeleteF = false;
  double c_org_v = 0.0;
  bool c_pushShotF = false;
  float c_radius = 0.0f;
  bool c_SlashF = false;
  int c_stopedWay = 0;  // side of the last wall stop: 1 up, 2 down, 3 left, 4 right
  bool c_stretchF = false;
  bool c_StringF = false;
  bool c_WallStopF = false;

  // A built-in kind's hit box, relative to its frame.
  struct Box {
    int left, right, up, down;
  };

 protected:
  // The part of a built-in kind's set-up both shot families share: hit box,
  // attack, picture, speeds, size, wall and fly flags, centred on the
  // creation point when `centre` is set, c_move_x/y kept on c_x/y.
  void setUpBody(bool centre, const Box& hit, int attack, const int* picture, bool wall, bool fly, double vx,
                 double vy, int sizeX, int sizeY);

 private:
  int savedAttack_ = 0;
  bool savedStrongF_ = false;
};

}  // namespace YMB
