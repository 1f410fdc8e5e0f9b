#pragma once

#include "Platform/FMOD/FMODTypes.h"

// The kit's text for a result: 0 to 95 from its table, null above (the caller chooses its own
// text for an unknown result).
const char* FMOD_ErrorString(FMOD_RESULT result);
