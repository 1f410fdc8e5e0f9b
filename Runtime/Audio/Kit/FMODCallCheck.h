#pragma once

#include "Platform/FMOD/FMODTypes.h"

// The kit's text for a result, "Unknown error." for one its table does not hold.
const char* FMODErrorText(FMOD_RESULT result);

// A failing kit call posts "%s(%d) : Error executing %s (%s)" with the calling unit's source
// path, the line, the call as written and the kit's text; the caller goes on. Returns the
// result, so callers may still branch on it.
FMOD_RESULT CheckFMODResult(FMOD_RESULT result, const char* sourcePath, int line, const char* callText);

#define ORVEX_FMOD_CHECK(sourcePath, callText, expression) CheckFMODResult((expression), (sourcePath), __LINE__, (callText))
