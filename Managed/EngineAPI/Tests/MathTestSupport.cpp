/*
 * Brings up one managed runtime for the whole test binary and turns managed exceptions into plain
 * values that tests can compare.
 */
#include "Managed/EngineAPI/Tests/MathTestSupport.h"

#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/Mono/EngineLayerInternalCalls.h"
#include "Runtime/Mono/EngineMathInternalCalls.h"

void StartRuntimeWithMathClasses()
{
    // Each suite's set-up comes through here, and only the first call may initialise and register;
    // later ones return at once.
    static bool started = false;
    if (started)
        return;
    started = true;
    xelcor_api_init("EngineAPI Tests");
    size_t count = 0;
    for (auto table : {&GetEngineMathInternalCalls, &GetEngineLayerInternalCalls})
    {
        // The table function returns its array and writes the length into count, so count is valid
        // only for the table just fetched.
        const xelcor::InternalCallEntry* calls = table(count);
        for (size_t i = 0; i < count; ++i)
            xelcor::AddInternalCall(calls[i].name, calls[i].function);
    }
    OrvexEngine::RegisterEngineMathClasses();
}

Rand& TestRandom() { return GetGlobalRandom(); }

XelcorObject* ManagedExceptionOf(const std::function<void()>& call)
{
    // Only managed exceptions become a return value; any other C++ exception carries on to the
    // caller.
    try
    {
        call();
    }
    catch (const xelcor::ManagedException& exception)
    {
        return exception.Exception();
    }
    return nullptr;
}

std::string ExceptionClassName(XelcorObject* exception)
{
    // The placeholder makes a missing exception show up as a readable mismatch.
    return exception != nullptr ? xelcor_api_class_get_name(xelcor_api_object_get_class(exception)) : "(no exception)";
}

std::string ExceptionMessage(XelcorObject* exception)
{
    if (exception == nullptr)
        return "(no exception)";
    return System::String::ToUtf8(reinterpret_cast<System::Exception*>(exception)->_message);
}
