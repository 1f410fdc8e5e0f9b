#pragma once

// Static initialisation of a class: its static constructor runs once, before the first
// instance or static use. A constructor that raises makes the class unusable for good: every
// later use raises the same TypeInitializationException.

#include "Platform/Xelcor/Metadata.h"
#include "Platform/Xelcor/TypeTraits.h"

namespace xelcor
{
void EnsureClassInitialized(XelcorClass* klass);

// For managed code before it touches a class's static fields.
template <typename T>
void EnsureInitialized()
{
    XelcorClass* klass = ClassOf<T*>();
    if (klass->initState.load(std::memory_order_acquire) != XelcorInitState::kInitialized)
        EnsureClassInitialized(klass);
}
}
