/*
 * Registers and implements two static entry points that advance a coroutine and call a script
 * method by name. InvokeMoveNext reports through a raw byte address instead of a return value,
 * while InvokeMember goes through reflection on the object's own type. Neither keeps state between
 * calls.
 */
#include "Managed/EngineAPI/SetupCoroutine.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::SetupCoroutine, OrvexEngine::kEngineImageName, "OrvexEngine", "SetupCoroutine", System::Object)
{
    using OrvexEngine::SetupCoroutine;
    c.Flags(kTypeAttributeSealed);
    c.Method<&SetupCoroutine::InvokeMoveNext>("InvokeMoveNext");
    c.Method<&SetupCoroutine::InvokeMember>("InvokeMember");
}

namespace OrvexEngine
{
namespace
{
// Public, non-public, instance, invoke-method.
constexpr auto kInvokeMemberFlags = static_cast<System::Reflection::BindingFlags>(0x134);

[[noreturn]] void RaiseZeroAddress()
{
    auto* exception = xelcor::New<System::ArgumentException>();
    exception->_message = System::String::FromUtf8("The address for the return value is zero.");
    exception->_paramName = System::String::FromUtf8("returnValueAddress");
    xelcor::Raise(exception);
}
}

void SetupCoroutine::InvokeMoveNext(System::Object* enumerator, void* returnValueAddress)
{
    // Tested before the enumerator, so a zero address raises without advancing the coroutine, even
    // when the enumerator is null too.
    if (returnValueAddress == nullptr)
        RaiseZeroAddress();
    // The cast checks no type: the caller must pass an object that implements IEnumerator.
    auto* typed = reinterpret_cast<System::Collections::IEnumerator*>(xelcor::NullCheck(enumerator));
    *static_cast<uint8_t*>(returnValueAddress) = typed->MoveNextVirtual() ? 1 : 0;
}

System::Object* SetupCoroutine::InvokeMember(System::Object* behaviour, System::String* name, System::Object* variable)
{
    System::SZArray<System::Object*>* arguments = nullptr;
    // The array's length is the argument count the lookup sees: none for a null variable, one
    // otherwise.
    if (variable != nullptr)
    {
        arguments = System::SZArray<System::Object*>::New(1);
        arguments->Set(0, variable);
    }
    // The runtime class is used, so methods declared by the derived script are found. The null
    // binder selects reflection's default one.
    System::Type* type = System::Type::Of(xelcor::NullCheck(behaviour)->klass);
    return type->InvokeMember(name, kInvokeMemberFlags, nullptr, behaviour, arguments);
}
}
