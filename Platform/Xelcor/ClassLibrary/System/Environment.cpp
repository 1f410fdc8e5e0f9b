#include "Platform/Xelcor/ClassLibrary/System/Environment.h"

#include <chrono>

#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/ShadowStack.h"

XELCOR_DEFINE_CLASS(System::Environment, xelcor::kCorlibImageName, "System", "Environment", System::Object)
{
    using System::Environment;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.Property<&Environment::get_StackTrace>("StackTrace");
    c.Property<&Environment::get_NewLine>("NewLine");
    c.Property<&Environment::get_TickCount>("TickCount");
}

namespace System
{
String* Environment::get_StackTrace()
{
    return String::FromUtf8(xelcor::CurrentStackTrace());
}

String* Environment::get_NewLine()
{
    return String::FromUtf8("\n");
}

int32_t Environment::get_TickCount()
{
    auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}
}
