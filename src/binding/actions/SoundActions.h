#pragma once
// Sound effects and voices of a script object's lists, the character's voice
// table for player shots, and the cruel-voice record of the current boss. A
// list index outside its list, or a failed entry, plays nothing.

#include "binding/actions/ActionTarget.h"

namespace YMB::Action {

void PlaySe(ActionTarget& target, int index);
void PlaySeCenter(ActionTarget& target, int number, float volume, int check);
bool IsPlaySe(ActionTarget& target, int index);
void PlayVoice(ActionTarget& target, int index);
void StopVoice(ActionTarget& target);
// Needs a current boss and a voice entry; otherwise nothing.
void EndCruelVoice(ActionTarget& target, int index);
void PlayWarpSe(ActionTarget& target);

}  // namespace YMB::Action
