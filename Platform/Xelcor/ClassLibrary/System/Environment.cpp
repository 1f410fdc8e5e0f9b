/*
 * Answers managed queries about the process, namely its stack trace, line ending and a millisecond
 * counter, and sets or removes environment variables. Nothing is cached here;
 * SetEnvironmentVariable changes the environment of the process itself.
 */
#include "Platform/Xelcor/ClassLibrary/System/Environment.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/ShadowStack.h"

XELCOR_DEFINE_CLASS(System::Environment, xelcor::kCorlibImageName, "System", "Environment", System::Object)
{
    using System::Environment;
    // Abstract and sealed together is how a C# static class appears in metadata: it can be neither
    // instantiated nor derived from.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.Method<&Environment::get_StackTrace>("get_StackTrace");
    c.Method<&Environment::get_NewLine>("get_NewLine");
    c.Method<&Environment::get_TickCount>("get_TickCount");
    c.Method<&Environment::SetEnvironmentVariable>("SetEnvironmentVariable");
    c.Property("StackTrace", "get_StackTrace");
    c.Property("NewLine", "get_NewLine");
    c.Property("TickCount", "get_TickCount");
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
    // The clock's starting point is unspecified, so only differences mean anything. The narrowing
    // keeps the low 32 bits: after 2147483647 the count goes on at -2147483648, and it repeats
    // about every 49.7 days.
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}
}

namespace System
{
void Environment::SetEnvironmentVariable(String* variable, String* value)
{
    if (variable == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: variable");
    const std::string name = variable->ToUtf8();
    // c_str() is read only up to the first null character, so a longer name would be cut short
    // there, and '=' separates name from value in the environment.
    if (name.empty() || name.find('=') != std::string::npos || name.find('\0') != std::string::npos)
        xelcor::RaiseCorlibException("System", "ArgumentException",
                                     "Environment variable name cannot be empty or contain '=' or a null character.");
    const std::string text = String::ToUtf8(value);
    if (text.find('\0') != std::string::npos)
        xelcor::RaiseCorlibException("System", "ArgumentException", "Environment variable value cannot contain a null character.");
    // An empty text removes the variable instead of setting it to nothing; the 1 lets setenv
    // replace an existing value.
    const int result = text.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), text.c_str(), 1);
    if (result != 0)
        xelcor::RaiseCorlibException("System", "OutOfMemoryException", "The environment variable cannot be set.");
}
}
