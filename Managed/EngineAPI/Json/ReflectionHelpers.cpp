/*
 * Wraps reflection records in delegates, so that callers can read, write or construct without
 * handling reflection themselves. Each Make function puts one record into a new
 * MemberAccessClosure and binds a delegate to the closure method that suits the record's kind.
 * Calling the delegate runs that method, which casts the record back and invokes it. The casts are
 * unchecked, so the pairing of record and method made in the Make functions must be kept.
 * Constructors are matched by exact parameter types, with array types handled apart.
 */
#include "Managed/EngineAPI/Json/ReflectionHelpers.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Json::ConstructorDelegate, OrvexEngine::kEngineImageName, "OrvexEngine.Json", "ConstructorDelegate",
                    System::MulticastDelegate)
{
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Json::GetterDelegate, OrvexEngine::kEngineImageName, "OrvexEngine.Json", "GetterDelegate",
                    System::MulticastDelegate)
{
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Json::SetterDelegate, OrvexEngine::kEngineImageName, "OrvexEngine.Json", "SetterDelegate",
                    System::MulticastDelegate)
{
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Json::ReflectionHelpers, OrvexEngine::kEngineImageName, "OrvexEngine.Json", "ReflectionHelpers",
                    System::Object)
{
    using OrvexEngine::Json::ReflectionHelpers;
    // Abstract and sealed together mark a static class: it can be neither instantiated nor derived
    // from.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.StaticField<&ReflectionHelpers::s_EmptyArguments>("EmptyObjects", kFieldPrivate | kFieldInitOnly);
    c.Method<&ReflectionHelpers::FindConstructor>("FindConstructor");
    c.Method<&ReflectionHelpers::MakeConstructorDelegate>("MakeConstructorDelegate");
    // The casts pick one overload each; both are registered under the same managed name and differ
    // by parameter type.
    c.Method<static_cast<OrvexEngine::Json::GetterDelegate* (*)(System::Reflection::PropertyInfo*)>(&ReflectionHelpers::MakeGetter)>("MakeGetter");
    c.Method<static_cast<OrvexEngine::Json::GetterDelegate* (*)(System::Reflection::FieldInfo*)>(&ReflectionHelpers::MakeGetter)>("MakeGetter");
    c.Method<static_cast<OrvexEngine::Json::SetterDelegate* (*)(System::Reflection::PropertyInfo*)>(&ReflectionHelpers::MakeSetter)>("MakeSetter");
    c.Method<static_cast<OrvexEngine::Json::SetterDelegate* (*)(System::Reflection::FieldInfo*)>(&ReflectionHelpers::MakeSetter)>("MakeSetter");
}

XELCOR_DEFINE_CLASS(OrvexEngine::Json::MemberAccessClosure, OrvexEngine::kEngineImageName, "OrvexEngine.Json", "MemberAccessClosure",
                    System::Object)
{
    using OrvexEngine::Json::MemberAccessClosure;
    c.Flags(kTypeAttributeSealed);
    c.Field<&MemberAccessClosure::m_Member>("member", kFieldPrivate);
    c.Method<&MemberAccessClosure::InvokeGetter>("InvokeGetter");
    c.Method<&MemberAccessClosure::ReadField>("ReadField");
    c.Method<&MemberAccessClosure::InvokeSetter>("InvokeSetter");
    c.Method<&MemberAccessClosure::WriteField>("WriteField");
    c.Method<&MemberAccessClosure::Construct>("Construct");
    c.Method<&MemberAccessClosure::ConstructArray>("ConstructArray");
}

namespace OrvexEngine::Json
{
System::SZArray<System::Object*>* ReflectionHelpers::s_EmptyArguments = nullptr;

namespace
{
using System::Reflection::ConstructorInfo;
using System::Reflection::FieldInfo;
using System::Reflection::MethodInfo;
using System::Reflection::PropertyInfo;

// The delegate holds the closure as its target and the closure holds the record, so the record
// stays reachable as long as the delegate does.
MemberAccessClosure* NewClosure(System::Object* member)
{
    auto* closure = reinterpret_cast<MemberAccessClosure*>(xelcor::NewObject(MemberAccessClosure::Class()));
    closure->m_Member = member;
    return closure;
}

System::SZArray<System::Object*>* EmptyArguments()
{
    // Made on first use and then shared by getter calls. An empty array has no elements to change,
    // so sharing it cannot mix up calls.
    if (ReflectionHelpers::s_EmptyArguments == nullptr)
        ReflectionHelpers::s_EmptyArguments = System::SZArray<System::Object*>::New(0);
    return ReflectionHelpers::s_EmptyArguments;
}

// Type identity at every position: no conversions.
bool ParametersAre(System::Reflection::ConstructorInfo* constructor, System::SZArray<System::Type*>* types)
{
    System::SZArray<System::Reflection::ParameterInfo*>* parameters = constructor->GetParameters();
    // Compared first, so that the index below stays within both lists.
    if (parameters->Length() != types->Length())
        return false;
    // A list of int32 matches a constructor taking int32, but not one taking int64 or a
    // by-reference int32. The by-reference flag is read from the runtime's method record.
    for (int32_t i = 0; i < types->Length(); ++i)
        if (parameters->Data()[i]->get_ParameterType() != types->Data()[i] ||
            constructor->Method()->parameterTypes[static_cast<size_t>(i)]->byRef)
            return false;
    return true;
}

bool IsArrayLengthList(System::SZArray<System::Type*>* types)
{
    // The null test must precede TypeClass, as the list may hold a null entry.
    return types->Length() == 1 && types->Data()[0] != nullptr && types->Data()[0]->TypeClass() == xelcor::ClassOf<int32_t>();
}
}

ConstructorInfo* ReflectionHelpers::FindConstructor(System::Type* type, System::SZArray<System::Type*>* types)
{
    xelcor::NullCheck(types);
    // The flags leave out non-public constructors and the static one. When none matches, the
    // result is null and no exception is raised.
    auto* constructors = xelcor::NullCheck(type)->GetConstructors(System::Reflection::BindingFlags::Public | System::Reflection::BindingFlags::Instance);
    for (int32_t i = 0; i < constructors->Length(); ++i)
        if (ParametersAre(constructors->Data()[i], types))
            return constructors->Data()[i];
    return nullptr;
}

ConstructorDelegate* ReflectionHelpers::MakeConstructorDelegate(System::Type* type, System::SZArray<System::Type*>* types)
{
    // Arrays with a length list are handled before the lookup and bind the array's Type itself,
    // not a constructor. An array with any other list goes on to FindConstructor.
    if (xelcor::NullCheck(type)->TypeClass()->kind == XelcorClassKind::kArray && IsArrayLengthList(xelcor::NullCheck(types)))
        return ConstructorDelegate::Create<&MemberAccessClosure::ConstructArray>(NewClosure(type));
    ConstructorInfo* constructor = FindConstructor(type, types);
    // Null tells the caller that the type cannot be constructed with this list.
    if (constructor == nullptr)
        return nullptr;
    return ConstructorDelegate::Create<&MemberAccessClosure::Construct>(NewClosure(constructor));
}

GetterDelegate* ReflectionHelpers::MakeGetter(PropertyInfo* property)
{
    // The property must have a getter, since the accessor goes into the closure untested;
    // MakeGetters checks get_CanRead first. True admits non-public accessors, so filtering by
    // visibility is the caller's task.
    MethodInfo* accessor = xelcor::NullCheck(property)->GetGetMethod(true);
    return GetterDelegate::Create<&MemberAccessClosure::InvokeGetter>(NewClosure(accessor));
}

GetterDelegate* ReflectionHelpers::MakeGetter(FieldInfo* field)
{
    return GetterDelegate::Create<&MemberAccessClosure::ReadField>(NewClosure(xelcor::NullCheck(field)));
}

SetterDelegate* ReflectionHelpers::MakeSetter(PropertyInfo* property)
{
    // The same precondition holds for writing: MakeSetters checks get_CanWrite before it calls
    // this.
    MethodInfo* accessor = xelcor::NullCheck(property)->GetSetMethod(true);
    return SetterDelegate::Create<&MemberAccessClosure::InvokeSetter>(NewClosure(accessor));
}

SetterDelegate* ReflectionHelpers::MakeSetter(FieldInfo* field)
{
    return SetterDelegate::Create<&MemberAccessClosure::WriteField>(NewClosure(xelcor::NullCheck(field)));
}

System::Object* MemberAccessClosure::InvokeGetter(System::Object* source)
{
    // Needs a MethodInfo in m_Member, which the property overload of MakeGetter supplies.
    return static_cast<MethodInfo*>(m_Member)->Invoke(source, EmptyArguments());
}

System::Object* MemberAccessClosure::ReadField(System::Object* source)
{
    return static_cast<FieldInfo*>(m_Member)->GetValue(source);
}

void MemberAccessClosure::InvokeSetter(System::Object* source, System::Object* value)
{
    // A new array for each call, unlike the shared empty one, because it carries this call's value
    // and nested or concurrent calls would overwrite it.
    auto* arguments = System::SZArray<System::Object*>::New(1);
    arguments->Data()[0] = value;
    static_cast<MethodInfo*>(m_Member)->Invoke(source, arguments);
}

void MemberAccessClosure::WriteField(System::Object* source, System::Object* value)
{
    static_cast<FieldInfo*>(m_Member)->SetValue(source, value);
}

System::Object* MemberAccessClosure::Construct(System::SZArray<System::Object*>* arguments)
{
    // The arguments must fit the parameter list that was given to MakeConstructorDelegate.
    return static_cast<ConstructorInfo*>(m_Member)->Invoke(arguments);
}

System::Object* MemberAccessClosure::ConstructArray(System::SZArray<System::Object*>* arguments)
{
    // m_Member is the array's own type, so its element class is what CreateInstance needs: for
    // int32[] and arguments holding 3, the result is an int32 array of length 3.
    XelcorClass* arrayClass = static_cast<System::Type*>(m_Member)->TypeClass();
    // The first argument must be a boxed int32; further ones are not looked at.
    int32_t length = xelcor::Unbox<int32_t>(xelcor::NullCheck(arguments)->At(0));
    return System::Array::CreateInstance(arrayClass->elementClass, length);
}
}

namespace OrvexEngine::Json
{
void RaiseCacheChangeNotImplemented()
{
    // Raises, so it does not return to its caller; a cache gains entries through lookups alone.
    xelcor::RaiseCorlibException("System", "NotImplementedException", "A thread-safe cache is changed only by its own lookups.");
}
}
