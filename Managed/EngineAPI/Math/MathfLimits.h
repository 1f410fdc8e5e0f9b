#pragma once

// OrvexEngine.MathfLimits: the float limits Mathf derives its Epsilon from. The fields are
// written once by the static constructor and read behind full barriers, as volatile fields are.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct MathfLimits : System::Object
{
    XELCOR_MANAGED_CLASS();

    static float minNormal;     // 0x00800000, the smallest normal float
    static float minDenormal;   // 0x00000001, the smallest denormal float
    static bool flushToZero;    // denormals read as zero on the target processors

    static void StaticConstructor();
    static float ReadMinNormal();
    static float ReadMinDenormal();
    static bool ReadFlushToZero();
};
}
