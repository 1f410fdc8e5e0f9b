#pragma once

// A pair of indices an editor keeps (a node and an output, say), or the empty pair.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace Game
{
struct IndexPair : System::Object
{
    int32_t first;
    int32_t second;
    bool isEmpty;

    XELCOR_MANAGED_CLASS();

    // Negative indices become 0.
    void _ctor(int32_t a, int32_t b);
    // Both the smallest int, and empty.
    void _ctor();
    int32_t get_First() { return first; }
    void set_First(int32_t value) { first = value; }
    int32_t get_Second() { return second; }
    void set_Second(int32_t value) { second = value; }
    bool get_IsEmpty() { return isEmpty; }
    void set_IsEmpty(bool value) { isEmpty = value; }
};
}
