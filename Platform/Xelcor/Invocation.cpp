#include "Platform/Xelcor/Invocation.h"

#include <cstring>
#include <exception>
#include <new>

#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/ShadowStack.h"
#include "Platform/Xelcor/TypeInitialization.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace xelcor
{
namespace
{
[[gnu::always_inline]] inline XelcorObject* CallMethod(const XelcorMethod* method, void* self, void** arguments)
{
    if (method == nullptr)
        RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: method");
    ShadowFrame frame(method);
    if (method->invoker == nullptr)
        RaiseCorlibException("System", "InvalidOperationException",
                             "Late bound operations cannot be performed on a generic method definition.");
    if (method->IsStatic() || (method->flags & kMethodSpecialName) != 0)
        EnsureClassInitialized(method->klass);
    return method->invoker(method, self, arguments);
}

// A C++ failure inside managed code becomes a managed exception at the boundary, so that
// nothing unwinds into the engine.
XelcorObject* ManagedExceptionForNativeFailure(const char* className, const char* what)
{
    XelcorClass* klass = ClassFromName(CorlibImage(), "System", className);
    return System::Exception::Create(klass, System::String::FromUtf8(what));
}
}

// The engine's calls and the runtime's own share one boundary, inlined into both entries so
// that the engine's per-frame calls reach the invoker without a further call.
[[gnu::always_inline]] inline XelcorObject* InvokeAtBoundary(const XelcorMethod* method, void* self, void** arguments, XelcorObject** exception)
{
    if (exception != nullptr)
        *exception = nullptr;
    XelcorObject* raised = nullptr;
    try
    {
        return CallMethod(method, self, arguments);
    }
    catch (const ManagedException& managed)
    {
        raised = managed.Exception();
    }
    catch (const std::bad_alloc&)
    {
        raised = ManagedExceptionForNativeFailure("OutOfMemoryException", "Insufficient memory to continue the execution of the program.");
    }
    catch (const std::exception& failure)
    {
        raised = ManagedExceptionForNativeFailure("SystemException", failure.what());
    }
    if (exception != nullptr)
        *exception = raised;
    else
        ReportUnhandledException(raised);
    return nullptr;
}

XelcorObject* RuntimeInvoke(const XelcorMethod* method, void* self, void** arguments, XelcorObject** exception)
{
    return InvokeAtBoundary(method, self, arguments, exception);
}

void RunDefaultConstructor(XelcorObject* object)
{
    NullCheck(object);
    // A class that declares no constructor has the implicit one, which runs its base's.
    for (const XelcorClass* klass = object->klass; klass != nullptr; klass = klass->parent)
    {
        bool declaresConstructors = false;
        for (XelcorMethod* method : klass->methods)
        {
            if (std::strcmp(method->name, ".ctor") != 0)
                continue;
            declaresConstructors = true;
            if (method->ParameterCount() == 0)
            {
                ShadowFrame frame(method);
                method->invoker(method, object, nullptr);
                return;
            }
        }
        if (declaresConstructors)
            RaiseCorlibException("System", "MissingMethodException", "Default constructor not found.");
    }
}
}

XelcorObject* xelcor_api_runtime_invoke(XelcorMethod* method, void* object, void** arguments, XelcorObject** exception)
{
    return xelcor::InvokeAtBoundary(method, object, arguments, exception);
}
