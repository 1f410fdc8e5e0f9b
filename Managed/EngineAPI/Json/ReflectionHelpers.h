#pragma once

// OrvexEngine.Json.ReflectionHelpers: constructors found by exact parameter types, and getter,
// setter and constructor functions made once from reflection records. Errors raised inside an
// accessor or constructor propagate wrapped by the runtime's invocation.

#include "Managed/EngineAPI/Json/JsonMemberDelegates.h"
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"

namespace OrvexEngine::Json
{
struct ReflectionHelpers : System::Object
{
    XELCOR_MANAGED_CLASS();

    static System::SZArray<System::Object*>* s_EmptyArguments;

    // The first public instance constructor whose parameter types are exactly the list's.
    static System::Reflection::ConstructorInfo* FindConstructor(System::Type* type, System::SZArray<System::Type*>* types);
    // An array class with the one-integer list makes arrays of the given length.
    static ConstructorDelegate* MakeConstructorDelegate(System::Type* type, System::SZArray<System::Type*>* types);
    static GetterDelegate* MakeGetter(System::Reflection::PropertyInfo* property);
    static GetterDelegate* MakeGetter(System::Reflection::FieldInfo* field);
    static SetterDelegate* MakeSetter(System::Reflection::PropertyInfo* property);
    static SetterDelegate* MakeSetter(System::Reflection::FieldInfo* field);
};

// The targets the made functions are bound to: the reflection record they use.
struct MemberAccessClosure : System::Object
{
    System::Object* m_Member;  // a MethodInfo (accessor), a ConstructorInfo, a FieldInfo, or a Type (arrays)

    XELCOR_MANAGED_CLASS();

    System::Object* InvokeGetter(System::Object* source);
    System::Object* ReadField(System::Object* source);
    void InvokeSetter(System::Object* source, System::Object* value);
    void WriteField(System::Object* source, System::Object* value);
    System::Object* Construct(System::SZArray<System::Object*>* arguments);
    System::Object* ConstructArray(System::SZArray<System::Object*>* arguments);
};
}
