#pragma once

// OrvexEngine.AnimationCurve: a managed handle on a native curve. The constructor creates the
// native curve (with the given keys, sorted by time, non-finite keys dropped); the finalizer
// frees it. The engine reads and writes the curve through m_Ptr when serializing script fields.

#include "Managed/EngineAPI/Keyframe.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace OrvexEngine
{
struct AnimationCurve : System::Object
{
    void* m_Ptr;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void _ctor(System::SZArray<Keyframe>* keys);
    void Finalize();
};

static_assert(XELCOR_OFFSETOF(AnimationCurve, m_Ptr) == 16, "native curve right after the header");
}
