#pragma once

// Where an editor places a node of a type.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace Game
{
struct NodePlacement : System::Object
{
    int32_t nodeType;
    float x;
    float y;

    XELCOR_MANAGED_CLASS();
    void _ctor(int32_t type, float placedX, float placedY);
};
}
