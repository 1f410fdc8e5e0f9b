#include "Platform/Xelcor/Invocation.h"

#include <cstring>
#include <exception>
#include <new>

#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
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
[[gnu::always_inline]] inline void RefuseMissingMethod(const XelcorMethod* method)
{
    if (method == nullptr)
        RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: method");
}

// Inside the method's frame: a generic definition cannot be called, and a static or special-name
// method first runs its class's static constructor.
[[gnu::always_inline]] inline void EnterMethod(const XelcorMethod* method)
{
    if (method->invoker == nullptr)
        RaiseCorlibException("System", "InvalidOperationException",
                             "Late bound operations cannot be performed on a generic method definition.");
    if (method->IsStatic() || (method->flags & kMethodSpecialName) != 0)
        EnsureClassInitialized(method->klass);
}

[[gnu::always_inline]] inline XelcorObject* CallMethod(const XelcorMethod* method, void* self, void** arguments)
{
    RefuseMissingMethod(method);
    ShadowFrame frame(method);
    EnterMethod(method);
    return method->invoker(method, self, arguments);
}

// A parameterless instance method of a reference class returning System.Boolean: its typed entry
// takes the object as the invoke convention does and gives the value without a box.
[[gnu::always_inline]] inline bool HasBooleanEntry(const XelcorMethod* method)
{
    return method->function != nullptr && method->invoker != nullptr && !method->IsStatic() && method->parameterTypes.empty() &&
           method->returnType != nullptr && method->returnType->typeCode == kTypeBoolean && !method->returnType->byRef &&
           method->klass != nullptr && method->klass->kind == XelcorClassKind::kReference;
}

[[gnu::always_inline]] inline bool CallMethodReturningBool(const XelcorMethod* method, void* self, void** arguments)
{
    RefuseMissingMethod(method);
    if (!HasBooleanEntry(method))
    {
        XelcorObject* box = CallMethod(method, self, arguments);
        return box != nullptr && *reinterpret_cast<bool*>(reinterpret_cast<char*>(box) + kObjectHeaderSize);
    }
    ShadowFrame frame(method);
    EnterMethod(method);
    if (self == nullptr)
        RaiseNullReference();
    return reinterpret_cast<bool (*)(void*)>(method->function)(self);
}

// A C++ failure inside managed code becomes a managed exception at the boundary, so that
// nothing unwinds into the engine.
XelcorObject* ManagedExceptionForNativeFailure(const char* className, const char* what)
{
    XelcorClass* klass = ClassFromName(CorlibImage(), "System", className);
    return System::Exception::Create(klass, System::String::FromUtf8(what));
}
}

// The engine's calls and the runtime's own share one boundary, inlined into every entry so that
// the engine's per-frame calls reach the method without a further call.
template <typename Result, typename Call>
[[gnu::always_inline]] inline Result AtBoundary(XelcorObject** exception, Call&& call)
{
    if (exception != nullptr)
        *exception = nullptr;
    XelcorObject* raised = nullptr;
    try
    {
        return call();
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
    return Result{};
}

[[gnu::always_inline]] inline XelcorObject* InvokeAtBoundary(const XelcorMethod* method, void* self, void** arguments, XelcorObject** exception)
{
    return AtBoundary<XelcorObject*>(exception, [&] { return CallMethod(method, self, arguments); });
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

bool xelcor_api_runtime_invoke_bool(XelcorMethod* method, void* object, void** arguments, XelcorObject** exception)
{
    return xelcor::AtBoundary<bool>(exception, [&] { return xelcor::CallMethodReturningBool(method, object, arguments); });
}

bool xelcor_api_runtime_invoke_move_next(XelcorMethod* moveNext, void* object, XelcorMethod* current, XelcorObject** value,
                                         bool* valueRead, XelcorObject** exception)
{
    using System::Collections::IteratorEnumerator;
    *valueRead = false;
    auto* enumerator = static_cast<XelcorObject*>(object);
    // The runtime's own iterator is stepped as its typed entry would be, without asking its record
    // what the record answers the same way every time (an instance method that takes nothing); its
    // frame stays on the shadow stack for what the step logs.
    if (moveNext == nullptr || moveNext != xelcor::MethodOf<&IteratorEnumerator::MoveNext>::record || enumerator == nullptr ||
        enumerator->klass != moveNext->klass)
        return xelcor::AtBoundary<bool>(exception, [&] { return xelcor::CallMethodReturningBool(moveNext, object, nullptr); });
    const bool moved = xelcor::AtBoundary<bool>(exception, [&] {
        xelcor::ShadowFrame frame(moveNext);
        return reinterpret_cast<IteratorEnumerator*>(enumerator)->MoveNext();
    });
    // A step that raised reports false; a true result had no exception. The record of the
    // iterator's Current belongs to the same class as its MoveNext.
    if (moved && current == xelcor::MethodOf<&IteratorEnumerator::get_Current>::record)
    {
        *value = reinterpret_cast<XelcorObject*>(reinterpret_cast<IteratorEnumerator*>(enumerator)->get_Current());
        *valueRead = true;
    }
    return moved;
}
