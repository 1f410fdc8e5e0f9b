#pragma once

// OrvexEngine.Gradient: a managed handle on a native gradient (opaque white from start to end
// when new). The constructor creates the native gradient, the finalizer frees it; the engine
// reads and writes it through m_Ptr when serializing script fields.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct Gradient : System::Object
{
    void* m_Ptr;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Finalize();
};

static_assert(XELCOR_OFFSETOF(Gradient, m_Ptr) == 16, "native gradient right after the header");
}
