#pragma once

// OrvexEngine.NativeHandleReference: the base of managed handles to native objects that are not
// engine objects (no instance ID). Handles compare by their native pointer; a handle whose pointer
// is zero stands for no object and so equals null.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct NativeHandleReference : System::Object
{
    void* m_Ptr;

    XELCOR_MANAGED_CLASS();

    void _ctor() { m_Ptr = nullptr; }
    static bool op_Equality(NativeHandleReference* a, NativeHandleReference* b);
    static bool op_Inequality(NativeHandleReference* a, NativeHandleReference* b) { return !op_Equality(a, b); }
    // Another object is viewed as no handle at all, so a handle without native object equals it.
    bool Equals(System::Object* other);
    int32_t GetHashCode();
};
}
