#pragma once

// OrvexEngine.ExitGUIException: thrown by GUI code to end the current GUI pass at once. The
// pass recognises exactly this class (not one derived from it), also as an inner exception.

#include "Platform/Xelcor/ClassLibrary/System/Exception.h"

namespace OrvexEngine
{
struct ExitGUIException : System::Exception
{
    XELCOR_MANAGED_CLASS();

    void _ctor() { System::Exception::_ctor(); }
};
}
