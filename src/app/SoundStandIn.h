#pragma once
// The sound layer has landed: this name forwards to it until no file includes it.

#include "app/Sound.h"
