#pragma once
// A voice an enemy speaks: the bosses' lines, the story figures' and the
// voices scripts play through c_play_voice. Unlike the player's voices it
// does not wait for the player's current line, but an enemy whose voices are
// muted (c_no_voice) stays silent.

namespace YMB {
class ITask;
}

namespace YMB::Sound {

inline constexpr int kAnyVoiceGroup = -1;
inline constexpr float kDefaultVoiceVolume = -1.0f;

// Ends a fade of the voice and sets its volume (-1: the default factor);
// then plays it once, centred, unless a voice of the group (-1: any group is
// fine) plays, a replay seeks, or the speaking enemy's c_no_voice is set. A
// variable holding -1 plays nothing.
void PlayTaskVoice(int* variable, int group, const ITask& speaker, float volume);

}  // namespace YMB::Sound
