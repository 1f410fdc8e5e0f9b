#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/SerializationException.h"

#include <string>

#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/Runtime.h"

XELCOR_DEFINE_CLASS(System::Runtime::Serialization::SerializationException, xelcor::kCorlibImageName,
                    "System.Runtime.Serialization", "SerializationException", System::SystemException)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
}

namespace System::Runtime::Serialization
{
void RaiseSerializationException(const std::string& message)
{
    xelcor::Raise(Exception::Create(SerializationException::Class(), String::FromUtf8(message)));
}
}
