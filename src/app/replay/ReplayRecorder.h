#pragma once
// Recording the game's input as a replay and playing it back. Every frame of a
// game started anew appends the twelve button states to "replay.cache" (see
// ReplayHeader.h); each stage start stores the state needed to replay from
// there and re-seeds both random generators, so that playing the recorded
// buttons back reproduces the game.

#include "app/replay/ReplayHeader.h"

namespace YMB {
class ICtxScene;
}

namespace YMB::Replay {

void StartRecording();
// Stage record 0's progress mask (a new game from the title or continue).
void SetStartProgress(int mask);
// At a stage start (the stage-start mark is set): the stage record when
// recording, then both generators re-seeded from it and the mark cleared.
// Nothing beyond the 17th stage.
void BeginStage(ICtxScene& scene);
// Appends the current frame; a failed write stops recording. 0.
int RecordFrame();
void PreparePlayback();
// The next recorded frame into the published buttons; -1 when playback ended.
int ReadFrame(ICtxScene& scene);
// The live controls during playback, before the frame is read: PAUSE time
// display, START stop, WeaponChange seek, JUMP/SHOT fast-forward. -1 when
// playback was stopped.
int HandleReplayKeys(ICtxScene& scene);
// Back to the replay scene. -1.
int StopPlayback(ICtxScene& scene);
// A frame could not be written: the game goes on without recording. 0.
int StopRecordingOnError();

}  // namespace YMB::Replay
