#pragma once

// The second keeper's file's record: that keeper's first two integer fields.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace Game
{
struct SecondaryProgressData : System::Object
{
    int32_t valueA;
    int32_t valueB;

    XELCOR_MANAGED_CLASS();
    void _ctor() {}
};
}
