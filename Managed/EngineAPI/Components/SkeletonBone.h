#pragma once

// OrvexEngine.SkeletonBone: named by the animation runtime's class table; it carries nothing here.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct SkeletonBone : System::Object
{
    XELCOR_MANAGED_CLASS();
};
}
