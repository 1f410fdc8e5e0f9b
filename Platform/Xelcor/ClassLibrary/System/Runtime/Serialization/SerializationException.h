#pragma once

// System.Runtime.Serialization.SerializationException: what the binary formatter raises for a
// graph it cannot write and for bytes it refuses to read.

#include <string>

#include "Platform/Xelcor/ClassLibrary/System/Exception.h"

namespace System::Runtime::Serialization
{
XELCOR_EXCEPTION_CLASS(SerializationException, SystemException);

// Raises SerializationException with the message.
[[noreturn]] void RaiseSerializationException(const std::string& message);
}
