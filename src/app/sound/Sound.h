#pragma once
// The game's sound layer in one include: music (Music.h), sound effects
// (SoundEffect.h), voices (SoundVoice.h), fades (SoundFade.h), the whole-table
// operations (SoundControl.h) and the volume rule (SoundVolume.h). Everything
// runs on the game thread through the kit's sound operations.

#include "app/sound/Music.h"
#include "app/sound/SoundControl.h"
#include "app/sound/SoundEffect.h"
#include "app/sound/SoundFade.h"
#include "app/sound/SoundVoice.h"
#include "app/sound/SoundVolume.h"
