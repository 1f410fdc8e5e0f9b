#pragma once

#include "Platform/FMOD/FMODTypes.h"

namespace FMOD
{
// A getter's one output: the kit refuses a null pointer for it.
template <class T>
FMOD_RESULT GiveRequired(T* out, const T& value)
{
    if (out == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *out = value;
    return FMOD_OK;
}

// One of a getter's several outputs, written where the caller asked for it.
template <class T>
void GiveIfAsked(T* out, const T& value)
{
    if (out != nullptr)
        *out = value;
}
}  // namespace FMOD
