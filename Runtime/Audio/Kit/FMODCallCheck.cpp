/*
 * Turns failed kit results into logged errors and passes each result through unchanged, so a call
 * can be checked inside a larger expression. FMOD_OK logs nothing and formats no text.
 */
#include "Runtime/Audio/Kit/FMODCallCheck.h"

#include "Platform/FMOD/FMODErrorString.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"

const char* FMODErrorText(FMOD_RESULT result)
{
    const char* text = FMOD_ErrorString(result);
    return text != nullptr ? text : "Unknown error.";
}

FMOD_RESULT CheckFMODResult(FMOD_RESULT result, const char* sourcePath, int line, const char* callText)
{
    if (result != FMOD_OK)
        ErrorString(FormatString("%s(%d) : Error executing %s (%s)", sourcePath, line, callText, FMODErrorText(result)));
    return result;
}
