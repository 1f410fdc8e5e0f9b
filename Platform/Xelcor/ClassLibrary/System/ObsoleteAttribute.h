#pragma once

// System.ObsoleteAttribute: marks a member that still works but should no longer be used, with
// the note that says what to use instead.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct ObsoleteAttribute : Attribute
{
    String* _message;

    XELCOR_MANAGED_CLASS();

    void _ctor(String* message) { _message = message; }
    String* get_Message() { return _message; }
};
}
