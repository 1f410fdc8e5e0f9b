#pragma once

#include <cstdint>

#include "Runtime/Mono/ManagedWrappers.h"

namespace kinetra
{
namespace animation
{
class Playable;

// The managed playable's fields as script code sees them: the native playable sits in the
// wrapper's native-pointer field.
inline void SetManagedPlayablePointer(ScriptingObjectPtr object, Playable* playable)
{
    if (object != nullptr)
        reinterpret_cast<ManagedWrapperLayout*>(object)->nativePointer = playable;
}
inline Playable* GetManagedPlayablePointer(ScriptingObjectPtr object)
{
    return static_cast<Playable*>(GetNativePointerFromManagedObject(object));
}

// False when the playable's class has no such callback, which stops the change at this
// playable; true after the callback ran (an exception is logged), which passes it on.
bool InvokeSetTime(Playable& playable, float time);
bool InvokeSetPlayState(Playable& playable, int32_t state);
}  // namespace animation
}  // namespace kinetra
