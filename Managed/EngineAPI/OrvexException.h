#pragma once

// The engine's own exception, raised by internal calls for misuse the engine reports itself.

#include "Platform/Xelcor/ClassLibrary/System/Exception.h"

namespace OrvexEngine
{
struct OrvexException : System::SystemException
{
    XELCOR_MANAGED_CLASS();
};
}
