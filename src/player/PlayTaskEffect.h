#pragma once
// The sound effect of an object in the stage: played once from the start,
// panned by where the object stands on the screen. The player, items,
// enemies and shots all play their effects through it.

namespace YMB {
class ITask;
}

namespace YMB::Sound {

// Ends a fade of the sound, sets its volume (a negative factor means 1.0) and,
// unless a replay seeks, plays it panned at the task's centre (screen x 320 is
// the middle; a task that is not drawn plays centred). A variable holding -1 (a
// sound that failed to load) makes no call at all.
void PlayTaskEffect(const ITask& task, const int* soundVariable, float volumeFactor);

// The pan of a task's effect, -10000..10000.
int TaskEffectPan(const ITask& task);

}  // namespace YMB::Sound
