/*
 * Wraps runtime class records as managed Type objects and answers questions about them. Of turns a
 * record into its single Type, and TypeClass leads back from a Type to the record, so most methods
 * read the record and pass any class they find through Of. Because Of maps null to null, a missing
 * parent or a failed lookup reaches the caller as a null Type. GetType and MakeGenericType only
 * find classes the runtime already knows; neither creates one.
 */
#include "Platform/Xelcor/ClassLibrary/System/Type.h"

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/Runtime.h"
#include <mutex>
#include <string>

XELCOR_DEFINE_CLASS(System::Type, xelcor::kCorlibImageName, "System", "Type", System::Object)
{
    using System::Type;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&Type::m_Impl>("_impl", kFieldPrivate);
    // These getters are registered as plain methods under their accessor names, while Name,
    // FullName and the others at the end are registered as properties.
    c.Method<&Type::get_Namespace>("get_Namespace");
    c.Method<&Type::get_IsValueType>("get_IsValueType");
    c.Method<&Type::get_IsEnum>("get_IsEnum");
    c.Method<&Type::get_IsInterface>("get_IsInterface");
    c.Method<&Type::get_IsArray>("get_IsArray");
    c.Method<&Type::get_IsAbstract>("get_IsAbstract");
    c.Method<&Type::get_IsClass>("get_IsClass");
    c.Method<&Type::get_IsGenericType>("get_IsGenericType");
    c.Method<&Type::get_IsGenericTypeDefinition>("get_IsGenericTypeDefinition");
    c.Method<&Type::GetGenericTypeDefinition>("GetGenericTypeDefinition");
    c.Method<&Type::MakeGenericType>("MakeGenericType");
    c.Method<&Type::GetProperties>("GetProperties");
    c.Method<&Type::GetConstructors>("GetConstructors");
    c.Method<&Type::GetConstructor>("GetConstructor");
    c.Method<&Type::GetType>("GetType");
    c.Method<&Type::GetElementType>("GetElementType");
    c.Method<&Type::GetGenericArguments>("GetGenericArguments");
    c.Method<&Type::IsSubclassOf>("IsSubclassOf");
    c.Method<&Type::IsAssignableFrom>("IsAssignableFrom");
    c.Method<&Type::IsInstanceOfType>("IsInstanceOfType");
    c.Virtual<&Type::ToString>("ToString");
    using System::String;
    using System::Reflection::BindingFlags;
    c.Method<static_cast<System::Reflection::MethodInfo* (Type::*)(String*)>(&Type::GetMethod)>("GetMethod");
    c.Method<static_cast<System::Reflection::MethodInfo* (Type::*)(String*, BindingFlags)>(&Type::GetMethod)>("GetMethod");
    c.Method<static_cast<System::Reflection::FieldInfo* (Type::*)(String*)>(&Type::GetField)>("GetField");
    c.Method<static_cast<System::Reflection::FieldInfo* (Type::*)(String*, BindingFlags)>(&Type::GetField)>("GetField");
    c.Method<&Type::GetProperty>("GetProperty");
    c.Method<static_cast<System::Reflection::MethodInfo* (Type::*)(String*, BindingFlags, System::Object*, System::SZArray<Type*>*, System::Object*)>(
        &Type::GetMethod)>("GetMethod");
    c.Method<&Type::GetMethods>("GetMethods");
    c.Method<&Type::GetFields>("GetFields");
    c.Method<&Type::InvokeMember>("InvokeMember");
    c.Method<static_cast<System::SZArray<System::Object*>* (Type::*)(bool)>(&Type::GetCustomAttributes)>("GetCustomAttributes");
    c.Method<static_cast<System::SZArray<System::Object*>* (Type::*)(Type*, bool)>(&Type::GetCustomAttributes)>("GetCustomAttributes");
    c.Method<&Type::IsDefined>("IsDefined");
    c.Property<&Type::get_Name>("Name");
    c.Property<&Type::get_FullName>("FullName");
    c.Property<&Type::get_BaseType>("BaseType");
    c.Property<&Type::get_IsPrimitive>("IsPrimitive");
    c.Property<&Type::get_AssemblyQualifiedName>("AssemblyQualifiedName");
}

namespace System
{
namespace
{
// Recursive, so that a nested call to Of on the same thread while the lock is held does not
// deadlock.
std::recursive_mutex& TypeObjectMutex()
{
    static std::recursive_mutex* mutex = new std::recursive_mutex();  // never destroyed: used until the process ends
    return *mutex;
}
}

Type* Type::Of(XelcorClass* klass)
{
    if (klass == nullptr)
        return nullptr;
    // Runs before the lock is taken, and on each call for a class that has a describe function.
    if (klass->describe != nullptr)
        klass->describe();
    // Covers both the test and the creation, so two threads asking for the same class get the same
    // object. Comparing Type pointers relies on that.
    std::lock_guard<std::recursive_mutex> lock(TypeObjectMutex());
    if (klass->cells == nullptr)
        klass->cells = xelcor::AllocateClassCells();
    if (klass->cells->typeObject == nullptr)
    {
        XelcorClass* typeClass = Type::Class();
        // Uncollectable memory, because the object has to outlive every managed reference to it.
        auto* type = static_cast<Type*>(xelcor::AllocateUncollectable(static_cast<size_t>(typeClass->instanceSize)));
        type->klass = typeClass;
        type->m_Impl = klass;
        // Stored last, once klass and m_Impl are set, so the cell never refers to a half-filled
        // object.
        klass->cells->typeObject = type;
    }
    return static_cast<Type*>(klass->cells->typeObject);
}

String* Type::get_Name()
{
    return String::FromUtf8(TypeClass()->name);
}

String* Type::get_FullName()
{
    return String::FromUtf8(xelcor::FullName(TypeClass()));
}

String* Type::get_Namespace()
{
    return String::FromUtf8(TypeClass()->namespaze);
}

Type* Type::get_BaseType()
{
    // A class without a parent gives null.
    return Of(TypeClass()->parent);
}

bool Type::get_IsValueType() { return TypeClass()->IsValueType(); }
bool Type::get_IsEnum() { return TypeClass()->kind == XelcorClassKind::kEnum; }
bool Type::get_IsInterface() { return TypeClass()->IsInterface(); }
bool Type::get_IsArray() { return TypeClass()->kind == XelcorClassKind::kArray; }
bool Type::get_IsAbstract() { return (TypeClass()->flags & kTypeAttributeAbstract) != 0; }
bool Type::get_IsClass() { return !TypeClass()->IsValueType() && !TypeClass()->IsInterface(); }
// True for a definition and for its instantiations alike; get_IsGenericTypeDefinition tells them
// apart.
bool Type::get_IsGenericType() { return TypeClass()->isInflated || TypeClass()->isGenericDefinition; }
bool Type::get_IsGenericTypeDefinition() { return TypeClass()->isGenericDefinition; }

Type* Type::GetGenericTypeDefinition()
{
    XelcorClass* klass = TypeClass();
    // A definition is its own definition, so calling this twice in a row is harmless.
    if (klass->isGenericDefinition)
        return this;
    if (!klass->isInflated)
        xelcor::RaiseCorlibException("System", "InvalidOperationException", "This operation is only valid on generic types.");
    return Of(klass->genericDefinition);
}

Type* Type::MakeGenericType(SZArray<Type*>* typeArguments)
{
    XelcorClass* definition = TypeClass();
    if (!definition->isGenericDefinition)
        xelcor::RaiseCorlibException("System", "InvalidOperationException",
                                     (xelcor::FullName(definition) + " is not a GenericTypeDefinition.").c_str());
    std::vector<XelcorClass*> arguments;
    // The null check on the array sits in the loop condition, so it runs even when the array is
    // empty. The loop unwraps each Type to its class record, the form FindInflatedClass takes.
    for (int32_t i = 0; i < xelcor::NullCheck(typeArguments)->Length(); ++i)
    {
        Type* argument = typeArguments->Data()[i];
        if (argument == nullptr)
            xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: typeArguments");
        arguments.push_back(argument->TypeClass());
    }
    XelcorClass* found = xelcor::FindInflatedClass(definition, arguments);
    if (found != nullptr)
        return Of(found);
    // Any instantiation knows the definition's argument count.
    for (XelcorClass* klass : xelcor::AllClasses())
        if (klass->isInflated && klass->genericDefinition == definition && klass->genericArguments.size() != arguments.size())
            xelcor::RaiseCorlibException("System", "ArgumentException", "The number of generic arguments provided doesn't equal the arity of the generic type definition.");
    // Builds the requested name for the message: definition D with A and B gives "D[A,B", and the
    // closing bracket is added when raising.
    std::string name = xelcor::FullName(definition) + "[";
    for (size_t i = 0; i < arguments.size(); ++i)
        name += (i > 0 ? "," : "") + xelcor::FullName(arguments[i]);
    xelcor::RaiseCorlibException("System", "NotSupportedException",
                                 ("The instantiation " + name + "] was not compiled ahead of time.").c_str());
}

Type* Type::GetElementType()
{
    // Null for anything but an array.
    return TypeClass()->kind == XelcorClassKind::kArray ? Of(TypeClass()->elementClass) : nullptr;
}

SZArray<Type*>* Type::GetGenericArguments()
{
    // With no arguments on the record the result is an empty array, not null.
    const std::vector<XelcorClass*>& arguments = TypeClass()->genericArguments;
    auto* result = SZArray<Type*>::New(static_cast<int32_t>(arguments.size()));
    for (size_t i = 0; i < arguments.size(); ++i)
        result->Data()[i] = Of(arguments[i]);
    return result;
}

bool Type::get_IsPrimitive()
{
    // Decided by the type code of the by-value form, so a type with any other code, such as string
    // or object, is not primitive.
    switch (TypeClass()->byvalType.typeCode)
    {
        case kTypeBoolean:
        case kTypeChar:
        case kTypeSByte:
        case kTypeByte:
        case kTypeInt16:
        case kTypeUInt16:
        case kTypeInt32:
        case kTypeUInt32:
        case kTypeInt64:
        case kTypeUInt64:
        case kTypeSingle:
        case kTypeDouble:
        case kTypeIntPtr:
        case kTypeUIntPtr:
            return true;
        default:
            return false;
    }
}

String* Type::get_AssemblyQualifiedName()
{
    XelcorClass* klass = TypeClass();
    return String::FromUtf8(xelcor::FullName(klass) + ", " + xelcor::AssemblyDisplayName(klass));
}

namespace
{
// Strips spaces only, not tabs or other white space. For "  ab " first is 2 and the last non-space
// is 3, so 2 characters are kept; a blank text gives an empty string.
std::string Trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Splits at the last dot: "A.B.C" becomes namespace "A.B" and name "C", and a name without a dot
// is looked up in the empty namespace. A null image finds nothing, which lets GetType pass on a
// failed image lookup.
XelcorClass* ClassFromFullName(XelcorImage* image, const std::string& fullName)
{
    if (image == nullptr)
        return nullptr;
    size_t dot = fullName.rfind('.');
    std::string namespaze = dot == std::string::npos ? std::string() : fullName.substr(0, dot);
    std::string name = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    return xelcor::ClassFromName(image, namespaze.c_str(), name.c_str());
}
}

Type* Type::GetType(String* typeName, bool throwOnError)
{
    std::string text = String::ToUtf8(xelcor::NullCheck(typeName));
    size_t comma = text.find(',');
    // Without a comma, comma is npos and substr takes the whole text.
    std::string fullName = Trimmed(text.substr(0, comma));
    XelcorClass* found = nullptr;
    if (comma == std::string::npos)
        found = ClassFromFullName(xelcor::FindImage(xelcor::kCorlibImageName), fullName);
    else
    {
        size_t next = text.find(',', comma + 1);
        // Keeps the text between the first and second comma and ignores later parts. In "Foo.Bar,
        // Game, Culture=neutral" the commas are at 7 and 13, so the 5 characters " Game" are
        // trimmed to "Game".
        std::string assembly = Trimmed(text.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1));
        XelcorAssembly* record = xelcor::FindAssembly(assembly.c_str());
        // An unknown assembly counts as a type not found, so throwOnError governs both cases.
        found = record != nullptr ? ClassFromFullName(record->image, fullName) : nullptr;
    }
    if (found == nullptr && throwOnError)
        xelcor::RaiseCorlibException("System", "TypeLoadException", ("Could not load type '" + fullName + "'.").c_str());
    return Of(found);
}

bool Type::IsSubclassOf(Type* other)
{
    xelcor::NullCheck(other);
    // A class is not its own subclass, hence the separate test for equality.
    return TypeClass() != other->TypeClass() && xelcor::ClassHasParent(TypeClass(), other->TypeClass());
}

bool Type::IsAssignableFrom(Type* other)
{
    // The direction is easy to reverse: other is the candidate and this type is the target. A null
    // other gives false, unlike IsSubclassOf, which puts it through NullCheck.
    return other != nullptr && xelcor::ClassIsSubclassOf(other->TypeClass(), TypeClass(), true);
}

bool Type::IsInstanceOfType(Object* object)
{
    return xelcor::IsInstanceOfClass(object, TypeClass());
}

String* Type::ToString()
{
    // Takes the runtime's type name for the by-value form, not FullName, so the text need not
    // match get_FullName.
    return String::FromUtf8(xelcor::TypeName(&TypeClass()->byvalType));
}
}
