#pragma once
// The game's sound layer in one include: music (Music.h), sound effects
// (SoundEffect.h), voices (SoundVoice.h), fades (SoundFade.h), the whole-table
// operations (SoundControl.h) and the volume rule (SoundVolume.h). Everything
// runs on the game thread through the kit's sound operations.

#include "app/Music.h"
#include "app/SoundControl.h"
#include "app/SoundEffect.h"
#include "app/SoundFade.h"
#include "app/SoundVoice.h"
#include "app/SoundVolume.h"
