#pragma once

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"
#include "Runtime/Mono/ScriptingWrappers.h"

namespace kinetra
{
namespace animation
{
class Playable;

// A managed playable: the native playable is its first field after the object header.
struct ManagedPlayableLayout : XelcorObject
{
    Playable* nativePlayable;
    int32_t uniqueId;
};

inline void SetManagedPlayablePointer(ScriptingObjectPtr object, Playable* playable)
{
    if (object != nullptr)
        static_cast<ManagedPlayableLayout*>(object)->nativePlayable = playable;
}
inline Playable* GetManagedPlayablePointer(ScriptingObjectPtr object)
{
    return object != nullptr ? static_cast<ManagedPlayableLayout*>(object)->nativePlayable : nullptr;
}

// False when the playable's class has no such callback, which stops the change at this
// playable; true after the callback ran (an exception is logged), which passes it on.
bool InvokeSetTime(Playable& playable, float time);
bool InvokeSetPlayState(Playable& playable, int32_t state);
}  // namespace animation
}  // namespace kinetra
