// The world's trail recording lands in the shot's own buffers.
#include "player/shot/IShotTask.h"

namespace YMB {

void Shot::RecordTrail(ITask& shot, const TrailSample& sample) {
  if (auto* target = dynamic_cast<IShotTask*>(&shot)) target->recordTrail(sample);
}

}  // namespace YMB
