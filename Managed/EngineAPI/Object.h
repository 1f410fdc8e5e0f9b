#pragma once

// OrvexEngine.Object: the managed wrapper of a native engine object. The engine writes both
// fields when it binds the wrapper and clears them when the native object is destroyed, so a
// wrapper of a dead object compares equal to null.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct Object : System::Object
{
    int32_t m_InstanceID;
    void* m_CachedPtr;

    XELCOR_MANAGED_CLASS();

    int32_t GetInstanceID() { return m_InstanceID; }
    int32_t GetHashCode() { return m_InstanceID; }
    bool Equals(System::Object* other);

    // Two nulls are equal; a null and a wrapper whose native pointer is gone are equal; otherwise
    // equal when the instance IDs are.
    static bool CompareObjects(Object* a, Object* b);
    static bool op_Equality(Object* a, Object* b) { return CompareObjects(a, b); }
    static bool op_Inequality(Object* a, Object* b) { return !CompareObjects(a, b); }
    static bool op_Implicit(Object* exists) { return !CompareObjects(exists, nullptr); }
};

static_assert(XELCOR_OFFSETOF(Object, m_InstanceID) == 16, "instance ID right after the header");
static_assert(XELCOR_OFFSETOF(Object, m_CachedPtr) == 24, "native pointer after the instance ID");
}
