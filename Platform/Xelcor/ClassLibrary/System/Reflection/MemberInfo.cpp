/*
 * Implements managed reflection on top of the runtime's class records: member lookup by name,
 * flags or argument types, late-bound calls, field access, attributes and object creation. Type's
 * methods forward to the Find and All functions, which walk from a XelcorClass to its bases,
 * filter the records and wrap what they find in new info objects that point back at the record.
 * Calls through methods, constructors and properties meet in CallMethod, which checks and unboxes
 * the arguments and wraps exceptions from the target. A Find function returns null when nothing
 * fits, whereas InvokeMember raises.
 */
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Invocation.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/ShadowStack.h"
#include "Platform/Xelcor/TypeInitialization.h"

using System::Reflection::BindingFlags;

XELCOR_DEFINE_ENUM(System::Reflection::BindingFlags, xelcor::kCorlibImageName, "System.Reflection", "BindingFlags")
{
    // Apart from Default, each value is a single bit, so flags combine with | and Has can test
    // them one by one.
    c.EnumValue("Default", 0).EnumValue("IgnoreCase", 1).EnumValue("DeclaredOnly", 2).EnumValue("Instance", 4);
    c.EnumValue("Static", 8).EnumValue("Public", 16).EnumValue("NonPublic", 32).EnumValue("InvokeMethod", 0x100);
    c.EnumValue("CreateInstance", 0x200).EnumValue("GetField", 0x400).EnumValue("SetField", 0x800);
    c.EnumValue("GetProperty", 0x1000).EnumValue("SetProperty", 0x2000);
}

XELCOR_DEFINE_CLASS(System::Reflection::MemberInfo, xelcor::kCorlibImageName, "System.Reflection", "MemberInfo", System::Object)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
}

XELCOR_DEFINE_CLASS(System::Reflection::ParameterInfo, xelcor::kCorlibImageName, "System.Reflection", "ParameterInfo", System::Object)
{
    using System::Reflection::ParameterInfo;
    c.Flags(kTypeAttributePublic);
    c.Field<&ParameterInfo::m_ParameterType>("ClassImpl", kFieldPrivate);
    c.Field<&ParameterInfo::m_Position>("PositionImpl", kFieldPrivate);
    c.Property<&ParameterInfo::get_ParameterType>("ParameterType");
    c.Property<&ParameterInfo::get_Position>("Position");
}

XELCOR_DEFINE_CLASS(System::Reflection::ConstructorInfo, xelcor::kCorlibImageName, "System.Reflection", "ConstructorInfo",
                    System::Reflection::MemberInfo)
{
    using System::Reflection::ConstructorInfo;
    c.Flags(kTypeAttributePublic);
    c.Field<&ConstructorInfo::m_method>("mhandle", kFieldPrivate);
    c.Method<&ConstructorInfo::get_DeclaringType>("get_DeclaringType");
    c.Method<&ConstructorInfo::get_IsPublic>("get_IsPublic");
    c.Method<&ConstructorInfo::get_IsStatic>("get_IsStatic");
    c.Method<&ConstructorInfo::GetParameters>("GetParameters");
    c.Method<&ConstructorInfo::Invoke>("Invoke");
    c.Property<&ConstructorInfo::get_Name>("Name");
}

XELCOR_DEFINE_CLASS(System::Reflection::MethodInfo, xelcor::kCorlibImageName, "System.Reflection", "MethodInfo",
                    System::Reflection::MemberInfo)
{
    using System::Reflection::MethodInfo;
    c.Flags(kTypeAttributePublic);
    c.Field<&MethodInfo::m_method>("mhandle", kFieldPrivate);
    c.Method<&MethodInfo::get_DeclaringType>("get_DeclaringType");
    c.Method<&MethodInfo::get_ReturnType>("get_ReturnType");
    c.Method<&MethodInfo::get_IsStatic>("get_IsStatic");
    c.Method<&MethodInfo::get_IsPublic>("get_IsPublic");
    c.Method<&MethodInfo::get_IsVirtual>("get_IsVirtual");
    c.Method<&MethodInfo::GetParameters>("GetParameters");
    c.Method<&MethodInfo::Invoke>("Invoke");
    c.Method<&MethodInfo::IsDefined>("IsDefined");
    c.Method<&MethodInfo::GetCustomAttributes>("GetCustomAttributes");
    c.Property<&MethodInfo::get_Name>("Name");
}

XELCOR_DEFINE_CLASS(System::Reflection::FieldInfo, xelcor::kCorlibImageName, "System.Reflection", "FieldInfo",
                    System::Reflection::MemberInfo)
{
    using System::Reflection::FieldInfo;
    c.Flags(kTypeAttributePublic);
    c.Field<&FieldInfo::m_field>("fhandle", kFieldPrivate);
    c.Method<&FieldInfo::get_FieldType>("get_FieldType");
    c.Method<&FieldInfo::get_DeclaringType>("get_DeclaringType");
    c.Method<&FieldInfo::get_IsStatic>("get_IsStatic");
    c.Method<&FieldInfo::get_IsPublic>("get_IsPublic");
    c.Method<&FieldInfo::get_IsInitOnly>("get_IsInitOnly");
    c.Method<&FieldInfo::GetValue>("GetValue");
    c.Method<&FieldInfo::SetValue>("SetValue");
    c.Method<&FieldInfo::IsDefined>("IsDefined");
    c.Property<&FieldInfo::get_Name>("Name");
}

XELCOR_DEFINE_CLASS(System::Reflection::PropertyInfo, xelcor::kCorlibImageName, "System.Reflection", "PropertyInfo",
                    System::Reflection::MemberInfo)
{
    using System::Reflection::PropertyInfo;
    c.Flags(kTypeAttributePublic);
    c.Field<&PropertyInfo::m_property>("prop", kFieldPrivate);
    c.Method<&PropertyInfo::get_DeclaringType>("get_DeclaringType");
    c.Method<&PropertyInfo::GetGetMethod>("GetGetMethod");
    c.Method<&PropertyInfo::GetSetMethod>("GetSetMethod");
    c.Method<&PropertyInfo::GetValue>("GetValue");
    c.Method<&PropertyInfo::SetValue>("SetValue");
    c.Property<&PropertyInfo::get_Name>("Name");
    c.Property<&PropertyInfo::get_PropertyType>("PropertyType");
    c.Property<&PropertyInfo::get_CanRead>("CanRead");
    c.Property<&PropertyInfo::get_CanWrite>("CanWrite");
}

XELCOR_DEFINE_CLASS(System::Reflection::TargetInvocationException, xelcor::kCorlibImageName, "System.Reflection",
                    "TargetInvocationException", System::Exception)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
}

XELCOR_DEFINE_CLASS(System::Reflection::TargetParameterCountException, xelcor::kCorlibImageName, "System.Reflection",
                    "TargetParameterCountException", System::Exception)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
}

XELCOR_DEFINE_CLASS(System::Reflection::AmbiguousMatchException, xelcor::kCorlibImageName, "System.Reflection",
                    "AmbiguousMatchException", System::SystemException)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
}

XELCOR_DEFINE_CLASS(System::Activator, xelcor::kCorlibImageName, "System", "Activator", System::Object)
{
    // Abstract and sealed together are how metadata expresses a static class, one that can be
    // neither created nor derived from.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.Method<&System::Activator::CreateInstance>("CreateInstance");
}

namespace System::Reflection
{
namespace
{
bool Has(BindingFlags flags, BindingFlags bit)
{
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(bit)) != 0;
}

// Both tests must pass, so flags need Public or NonPublic as well as Instance or Static. Public
// alone matches nothing, because neither an instance nor a static member gets past the second
// test.
bool MatchesAccess(BindingFlags flags, bool isPublic, bool isStatic)
{
    if (!(isPublic ? Has(flags, BindingFlags::Public) : Has(flags, BindingFlags::NonPublic)))
        return false;
    return isStatic ? Has(flags, BindingFlags::Static) : Has(flags, BindingFlags::Instance);
}

bool NamesMatch(const char* memberName, String* name, BindingFlags flags)
{
    std::string wanted = String::ToUtf8(name);
    if (!Has(flags, BindingFlags::IgnoreCase))
        return wanted == memberName;
    // The sizes are compared first because std::equal gets no end for memberName and would
    // otherwise read past its terminator when the wanted name is longer.
    return wanted.size() == std::strlen(memberName) &&
           std::equal(wanted.begin(), wanted.end(), memberName, [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// InvokeMember falls back on this set. The Type methods that take no flags spell out the same
// three.
constexpr BindingFlags kDefaultLookup = BindingFlags::Public | BindingFlags::Instance | BindingFlags::Static;

// Members of the class and, unless DeclaredOnly, of its bases; static members of bases are not
// inherited by reflection.
template <typename Visit>
void ForEachClassInLookup(const XelcorClass* klass, BindingFlags flags, Visit visit)
{
    // The class itself comes first, so a derived member is met before a base member of the same
    // name. visit learns whether it is looking at the starting class and returns true to end the
    // walk.
    for (const XelcorClass* current = klass; current != nullptr; current = current->parent)
    {
        if (visit(current, current == klass))
            return;
        if (Has(flags, BindingFlags::DeclaredOnly))
            return;
    }
}

bool MethodMatches(const XelcorMethod* method, bool declaredHere, BindingFlags flags)
{
    // Constructors have lookup functions of their own, so they are kept out of method results, as
    // are generic definitions.
    if (method->isGenericDefinition || std::strcmp(method->name, ".ctor") == 0)
        return false;
    if (!declaredHere && method->IsStatic())
        return false;
    // The low three bits of the method flags hold the access level, so they must be masked out
    // before the comparison with kMethodPublic.
    return MatchesAccess(flags, (method->flags & 0x7) == kMethodPublic, method->IsStatic());
}

bool FieldMatches(const XelcorField* field, bool declaredHere, BindingFlags flags)
{
    bool isStatic = (field->flags & kFieldStatic) != 0;
    if (!declaredHere && isStatic)
        return false;
    return MatchesAccess(flags, (field->flags & kFieldAccessMask) == kFieldPublic, isStatic);
}

// Null counts as not public, which lets callers pass a property's missing accessor without a test.
bool IsPublicMethod(const XelcorMethod* method)
{
    return method != nullptr && (method->flags & 0x7) == kMethodPublic;
}

bool IsConstructor(const XelcorMethod* method)
{
    return std::strcmp(method->name, ".ctor") == 0 && !method->IsStatic();
}

// A property takes its access from its accessors: public when one is, static when they are.
bool PropertyMatches(const XelcorProperty* property, bool declaredHere, BindingFlags flags)
{
    // The getter speaks for the property when there is one, the setter otherwise. With neither
    // there is nothing to judge by, so the property does not match.
    const XelcorMethod* accessor = property->getter != nullptr ? property->getter : property->setter;
    if (accessor == nullptr)
        return false;
    bool isPublic = IsPublicMethod(property->getter) || IsPublicMethod(property->setter);
    // A missing accessor counts as private here, so the property is private only if every accessor
    // it has is. A public getter with a private setter is therefore still found through a derived
    // class.
    bool isPrivate = (property->getter == nullptr || (property->getter->flags & 0x7) == kMethodPrivate) &&
                     (property->setter == nullptr || (property->setter->flags & 0x7) == kMethodPrivate);
    // Private and static properties of base classes are not inherited by reflection.
    if (!declaredHere && (accessor->IsStatic() || isPrivate))
        return false;
    return MatchesAccess(flags, isPublic, accessor->IsStatic());
}

// Builds new ParameterInfo objects on each call. Positions start at 0 and do not count the target
// of an instance method.
SZArray<ParameterInfo*>* ParametersOf(const XelcorMethod* method)
{
    auto* result = SZArray<ParameterInfo*>::New(method->ParameterCount());
    for (int32_t i = 0; i < method->ParameterCount(); ++i)
    {
        auto* parameter = reinterpret_cast<ParameterInfo*>(xelcor::NewObject(ParameterInfo::Class()));
        parameter->m_ParameterType = Type::Of(method->parameterTypes[static_cast<size_t>(i)]->klass);
        parameter->m_Position = i;
        result->Data()[i] = parameter;
    }
    return result;
}

// The records travel as void* so that one template serves methods, fields, properties and
// constructors. wrap must cast back to the type that was put in; the order of the records is kept.
template <typename T>
SZArray<T*>* ToManagedArray(const std::vector<void*>& records, T* (*wrap)(void*))
{
    auto* result = SZArray<T*>::New(static_cast<int32_t>(records.size()));
    for (size_t i = 0; i < records.size(); ++i)
        result->Data()[i] = wrap(records[i]);
    return result;
}

// The argument pointer the invoke convention wants for one boxed argument.
void* ArgumentPointer(Object* argument, const XelcorType* parameterType, std::vector<std::vector<unsigned char>>& zeroValues)
{
    XelcorClass* parameterClass = parameterType->klass;
    // A reference parameter takes the object pointer itself, a value parameter a pointer to the
    // bytes inside the box. Null passes for a reference parameter without a class check.
    if (!parameterClass->IsValueType())
    {
        if (argument != nullptr && !xelcor::IsInstanceOfClass(argument, parameterClass))
            xelcor::RaiseCorlibException("System", "ArgumentException", "Object type cannot be converted to target type.");
        return argument;
    }
    if (argument == nullptr)
    {
        // Null for a value type stands for its zero value. The bytes belong to zeroValues, so the
        // caller has to keep that vector alive until the returned pointer has been used.
        zeroValues.emplace_back(static_cast<size_t>(parameterClass->valueSize), 0);
        return zeroValues.back().data();
    }
    // Numbers are not widened: a boxed Int32 is refused for an Int64 parameter. The one exception
    // lets an enum parameter take a box of its underlying type, which holds the same bytes.
    if (argument->klass != parameterClass &&
        !(parameterClass->kind == XelcorClassKind::kEnum && argument->klass == parameterClass->elementClass))
        xelcor::RaiseCorlibException("System", "ArgumentException", "Object type cannot be converted to target type.");
    return reinterpret_cast<char*>(argument) + xelcor::kObjectHeaderSize;
}

// The shared path of late-bound calls. Argument count, target and argument types are checked
// before the try block, so those errors reach the caller as they are, while a managed exception
// raised inside it arrives wrapped in TargetInvocationException.
Object* CallMethod(XelcorMethod* method, Object* target, SZArray<Object*>* parameters)
{
    // A null array counts as no arguments, which suits a method without parameters.
    int32_t count = parameters != nullptr ? parameters->Length() : 0;
    if (count != method->ParameterCount())
        xelcor::Raise(Exception::Create(TargetParameterCountException::Class(), String::FromUtf8("Parameter count mismatch.")));
    XelcorMethod* called = method;
    void* self = nullptr;
    if (!method->IsStatic())
    {
        xelcor::NullCheck(target);
        // The record may come from a base class, so the target's own class decides which override
        // runs, as it would in an ordinary virtual call.
        called = xelcor::ResolveVirtualMethod(target->klass, method);
        // Methods of a value type expect `this` to point at the value, past the header. What
        // counts is the class that declares the resolved method, not the class of the target: a
        // boxed Int32 is passed as a bare value to Int32.ToString but as the whole box to
        // Object.GetType.
        self = called->klass->IsValueType() ? static_cast<void*>(reinterpret_cast<char*>(target) + xelcor::kObjectHeaderSize)
                                            : static_cast<void*>(target);
    }
    std::vector<std::vector<unsigned char>> zeroValues;
    zeroValues.reserve(static_cast<size_t>(count));
    std::vector<void*> arguments(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        arguments[static_cast<size_t>(i)] = ArgumentPointer(parameters->Data()[i], method->parameterTypes[static_cast<size_t>(i)], zeroValues);
    // Without an invoker there is nothing to call. Raised ahead of the try block, this error is
    // not mistaken for one thrown by the target.
    if (called->invoker == nullptr)
        xelcor::RaiseCorlibException("System", "InvalidOperationException",
                                     "Late bound operations cannot be performed on a generic method definition.");
    try
    {
        // The frame lives as long as the try block, so it covers both the class initialization and
        // the call, and it is gone when the handler builds the wrapper.
        xelcor::ShadowFrame frame(called);
        // A static call may be the first use of the class, so its initialization has to come
        // before the call. A managed exception from it is wrapped like one from the method.
        if (called->IsStatic())
            xelcor::EnsureClassInitialized(called->klass);
        return static_cast<Object*>(called->invoker(called, self, arguments.data()));
    }
    catch (const xelcor::ManagedException& raised)
    {
        auto* wrapper = Exception::Create(TargetInvocationException::Class(),
                                          String::FromUtf8("Exception has been thrown by the target of an invocation."));
        // The wrapper keeps the original exception as its inner one, so the caller can still find
        // out what the target raised.
        wrapper->_innerException = static_cast<Exception*>(raised.Exception());
        xelcor::Raise(wrapper);
    }
}

void* FieldAddress(XelcorField* field, Object* target)
{
    if ((field->flags & kFieldStatic) != 0)
    {
        // The initializer may assign the field, so it has to run before the address is handed out.
        // target is ignored for a static field and may be null.
        xelcor::EnsureClassInitialized(field->parent);
        return field->staticAddress;
    }
    xelcor::NullCheck(target);
    // The offset means something only in an object of the declaring class or one derived from it.
    // In any other object the address would fall on unrelated memory.
    if (!xelcor::IsInstanceOfClass(target, field->parent))
        xelcor::RaiseCorlibException("System", "ArgumentException", "Field is not defined on the target object's type.");
    // The offset counts from the start of the object, so no header size is added, unlike for the
    // value inside a box.
    return reinterpret_cast<char*>(target) + field->offset;
}

// kind is both the start of the message and the choice of exception: "Method" gives
// MissingMethodException, while "Field" and "Property" give MissingMemberException.
[[noreturn]] void RaiseMissingMember(const char* kind, Type* type, String* name)
{
    std::string message = std::string(kind) + " '" + xelcor::FullName(type->TypeClass()) + "." + String::ToUtf8(name) + "' not found.";
    xelcor::RaiseCorlibException("System", std::strcmp(kind, "Method") == 0 ? "MissingMethodException" : "MissingMemberException",
                                 message.c_str());
}
}

// Each call makes a new wrapper, so two lookups of one method give distinct objects that share a
// record. Passing null through lets the Find functions hand on a failed lookup without a test.
MethodInfo* MethodInfo::For(XelcorMethod* method)
{
    if (method == nullptr)
        return nullptr;
    auto* info = reinterpret_cast<MethodInfo*>(xelcor::NewObject(Class()));
    info->m_method = method;
    return info;
}

String* MethodInfo::get_Name() { return String::FromUtf8(Method()->name); }
Type* MethodInfo::get_DeclaringType() { return Type::Of(Method()->klass); }
Type* MethodInfo::get_ReturnType() { return Type::Of(Method()->returnType->klass); }
bool MethodInfo::get_IsStatic() { return Method()->IsStatic(); }
bool MethodInfo::get_IsPublic() { return (Method()->flags & 0x7) == kMethodPublic; }
bool MethodInfo::get_IsVirtual() { return Method()->IsVirtual(); }
int32_t MethodInfo::GetParameterCount() { return Method()->ParameterCount(); }
SZArray<ParameterInfo*>* MethodInfo::GetParameters() { return ParametersOf(Method()); }

ConstructorInfo* ConstructorInfo::For(XelcorMethod* method)
{
    if (method == nullptr)
        return nullptr;
    auto* info = reinterpret_cast<ConstructorInfo*>(xelcor::NewObject(Class()));
    info->m_method = method;
    return info;
}

String* ConstructorInfo::get_Name() { return String::FromUtf8(Method()->name); }
Type* ConstructorInfo::get_DeclaringType() { return Type::Of(Method()->klass); }
bool ConstructorInfo::get_IsPublic() { return IsPublicMethod(Method()); }
bool ConstructorInfo::get_IsStatic() { return Method()->IsStatic(); }
SZArray<ParameterInfo*>* ConstructorInfo::GetParameters() { return ParametersOf(Method()); }

Object* ConstructorInfo::Invoke(SZArray<Object*>* parameters)
{
    XelcorClass* klass = Method()->klass;
    // Tested before anything is allocated or initialized, so a refused call has no side effects.
    if ((klass->flags & kTypeAttributeAbstract) != 0)
        xelcor::RaiseCorlibException("System", "MemberAccessException", "Cannot create an abstract class.");
    // Static state has to be ready before the constructor body runs. Since this happens outside
    // CallMethod, an exception from the class initializer is not wrapped here.
    xelcor::EnsureClassInitialized(klass);
    auto* created = static_cast<Object*>(xelcor::NewObject(klass));
    // The constructor fills the object in place, so the result of the call is dropped and the
    // object itself returned. For a value type that object is the box, and CallMethod moves `this`
    // past its header.
    CallMethod(Method(), created, parameters);
    return created;
}

Object* MethodInfo::Invoke(Object* target, SZArray<Object*>* parameters)
{
    return CallMethod(Method(), target, parameters);
}

// An attribute of a class derived from attributeType counts as well. Only what is recorded on this
// method is considered, and a null attributeType raises instead of matching everything.
bool MethodInfo::IsDefined(Type* attributeType, bool)
{
    return CustomAttributes(Method()->attributes, xelcor::NullCheck(attributeType)->TypeClass())->Length() > 0;
}

SZArray<Object*>* MethodInfo::GetCustomAttributes(bool inherit)
{
    const XelcorMethod* method = Method();
    // This is a copy because base attributes may be appended to it below, and the method's own
    // record must stay as it is.
    std::vector<XelcorAttribute> attributes = method->attributes;
    if (inherit && method->IsVirtual())
    {
        // A method overriding a base one fills the base's vtable slot; the base's own record
        // holds the attributes written there.
        for (const XelcorClass* base = method->klass->parent; base != nullptr; base = base->parent)
            for (const XelcorMethod* candidate : base->methods)
                if (candidate->slot == method->slot && std::strcmp(candidate->name, method->name) == 0)
                    attributes.insert(attributes.end(), candidate->attributes.begin(), candidate->attributes.end());
    }
    // The null filter keeps every attribute. The method's own come first, followed by those of the
    // nearest base and so on outward.
    return CustomAttributes(attributes, nullptr);
}

FieldInfo* FieldInfo::For(XelcorField* field)
{
    if (field == nullptr)
        return nullptr;
    auto* info = reinterpret_cast<FieldInfo*>(xelcor::NewObject(Class()));
    info->m_field = field;
    return info;
}

String* FieldInfo::get_Name() { return String::FromUtf8(Field()->name); }
Type* FieldInfo::get_FieldType() { return Type::Of(Field()->type->klass); }
Type* FieldInfo::get_DeclaringType() { return Type::Of(Field()->parent); }
bool FieldInfo::get_IsStatic() { return (Field()->flags & kFieldStatic) != 0; }
bool FieldInfo::get_IsPublic() { return (Field()->flags & kFieldAccessMask) == kFieldPublic; }
bool FieldInfo::get_IsInitOnly() { return (Field()->flags & kFieldInitOnly) != 0; }

Object* FieldInfo::GetValue(Object* target)
{
    return static_cast<Object*>(xelcor::BoxValue(Field()->type->klass, FieldAddress(Field(), target)));
}

void FieldInfo::SetValue(Object* target, Object* value)
{
    XelcorField* field = Field();
    // Resolving the address first means that a null or unsuitable target raises before the value
    // is looked at.
    void* address = FieldAddress(field, target);
    std::vector<std::vector<unsigned char>> zeroValues;
    // The value follows the same rules as a call argument: null becomes zero for a value type
    // field, and a wrong class raises ArgumentException. zeroValues may own the bytes behind
    // source, so it must outlive the memcpy.
    void* source = ArgumentPointer(value, field->type, zeroValues);
    // For a value type source points at bytes to copy. For a reference type source is itself the
    // reference to store, so copying from it would write the object's contents into the field.
    if (field->type->klass->IsValueType())
        std::memcpy(address, source, static_cast<size_t>(field->type->klass->valueSize));
    else
        *static_cast<void**>(address) = source;
}

bool FieldInfo::IsDefined(Type* attributeType, bool)
{
    return CustomAttributes(Field()->attributes, xelcor::NullCheck(attributeType)->TypeClass())->Length() > 0;
}

PropertyInfo* PropertyInfo::For(XelcorProperty* property)
{
    if (property == nullptr)
        return nullptr;
    auto* info = reinterpret_cast<PropertyInfo*>(xelcor::NewObject(Class()));
    info->m_property = property;
    return info;
}

String* PropertyInfo::get_Name() { return String::FromUtf8(Property()->name); }

Type* PropertyInfo::get_PropertyType()
{
    XelcorProperty* property = Property();
    if (property->getter != nullptr)
        return Type::Of(property->getter->returnType->klass);
    // A setter takes the value as its last parameter, after any index parameters, so that one
    // gives the property type. This relies on a setter being there whenever the getter is missing.
    return Type::Of(property->setter->parameterTypes.back()->klass);
}

Type* PropertyInfo::get_DeclaringType() { return Type::Of(Property()->parent); }

MethodInfo* PropertyInfo::GetGetMethod(bool nonPublic)
{
    XelcorMethod* getter = Property()->getter;
    // Null means either that there is no getter or that it is not public and nonPublic was false;
    // the caller cannot tell which.
    return getter != nullptr && (nonPublic || IsPublicMethod(getter)) ? MethodInfo::For(getter) : nullptr;
}

MethodInfo* PropertyInfo::GetSetMethod(bool nonPublic)
{
    XelcorMethod* setter = Property()->setter;
    return setter != nullptr && (nonPublic || IsPublicMethod(setter)) ? MethodInfo::For(setter) : nullptr;
}

Object* PropertyInfo::GetValue(Object* target, SZArray<Object*>* index)
{
    // Only the absence of a getter is refused; its access level is not examined. index supplies
    // the getter's arguments and may be null for a property without an index.
    if (Property()->getter == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentException", "Get Method not found for property.");
    return CallMethod(Property()->getter, target, index);
}

void PropertyInfo::SetValue(Object* target, Object* value, SZArray<Object*>* index)
{
    if (Property()->setter == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentException", "Set Method not found for property.");
    int32_t count = index != nullptr ? index->Length() : 0;
    // The setter wants the index arguments first and the value last: index {2} with value x
    // becomes {2, x}, and a null index gives just {x}. A new array is built, so the caller's index
    // array is left untouched.
    auto* arguments = SZArray<Object*>::New(count + 1);
    for (int32_t i = 0; i < count; ++i)
        arguments->Data()[i] = index->Data()[i];
    arguments->Data()[count] = value;
    CallMethod(Property()->setter, target, arguments);
}

MethodInfo* FindMethod(Type* type, String* name, BindingFlags flags)
{
    xelcor::NullCheck(name);
    XelcorMethod* found = nullptr;
    ForEachClassInLookup(type->TypeClass(), flags, [&](const XelcorClass* klass, bool declaredHere) {
        for (XelcorMethod* method : klass->methods)
            if (MethodMatches(method, declaredHere, flags) && NamesMatch(method->name, name, flags))
            {
                // Two matches in one class are ambiguous, because this lookup has no argument
                // types to decide by; asking Int32 for "ToString" meets both its overloads.
                // Matches in different classes do not clash, since the walk ends after the first
                // class that has one.
                if (found != nullptr && found->klass == method->klass)
                    xelcor::RaiseCorlibException("System.Reflection", "AmbiguousMatchException", "Ambiguous match found.");
                if (found == nullptr)
                    found = method;
            }
        return found != nullptr;
    });
    return MethodInfo::For(found);
}

namespace
{
// Distances start at 0, so a negative value cannot be mistaken for one.
constexpr int32_t kNoMatch = -1;

// How far an argument of class `argument` is from parameter class `parameter`: 0 for the same
// class, the number of base steps for a base class, one more than any chain for an interface or
// a box into object; kNoMatch when the runtime would not pass it.
int32_t ConversionDistance(const XelcorType* parameterType, XelcorClass* argument)
{
    XelcorClass* parameter = parameterType->klass;
    // A by-ref parameter needs exactly the same class, since the callee may write a value of its
    // own type back through it. The base class steps below must not apply to it.
    if (parameterType->byRef)
        return parameter == argument ? 0 : kNoMatch;
    if (parameter == argument)
        return 0;
    // Having failed the equality test, a value type parameter can take nothing else, so the walk
    // along the bases is skipped.
    if (parameter->IsValueType())
        return kNoMatch;
    int32_t steps = 0;
    // Counts steps from the argument's class up to the parameter's: an Int32 argument reaches
    // Object in two steps, through ValueType, and gives 2.
    for (const XelcorClass* current = argument; current != nullptr; current = current->parent, ++steps)
        if (current == parameter)
            return steps;
    // What remains is a class that fits without being on the parent chain, as with an interface.
    // The large number ranks it behind a match through a base class.
    return xelcor::ClassIsSubclassOf(argument, parameter, true) ? 1000 : kNoMatch;
}

// Adds up the distances of all arguments, or gives kNoMatch as soon as one does not fit. For the
// types {Int32, Int32}, a method taking (Object, Int32) scores 2 + 0 = 2. Two empty lists give 0,
// and a null entry raises once the counts agree.
int32_t ArgumentsDistance(const XelcorMethod* method, SZArray<Type*>* types)
{
    if (method->ParameterCount() != types->Length())
        return kNoMatch;
    int32_t total = 0;
    for (int32_t i = 0; i < types->Length(); ++i)
    {
        int32_t distance = ConversionDistance(method->parameterTypes[static_cast<size_t>(i)], xelcor::NullCheck(types->Data()[i])->TypeClass());
        if (distance == kNoMatch)
            return kNoMatch;
        total += distance;
    }
    return total;
}
}

// Takes the method with the smallest total distance over the class and its bases. The walk does
// not stop at the first class with a match, so an exact overload in a base beats a looser one in
// the derived class.
MethodInfo* FindMethodForArguments(Type* type, String* name, BindingFlags flags, SZArray<Type*>* types)
{
    xelcor::NullCheck(name);
    xelcor::NullCheck(types);
    XelcorMethod* best = nullptr;
    int32_t bestDistance = kNoMatch;
    bool ambiguous = false;
    ForEachClassInLookup(type->TypeClass(), flags, [&](const XelcorClass* klass, bool declaredHere) {
        for (XelcorMethod* method : klass->methods)
        {
            // A base class's private methods are out of reach for the derived type, so they are
            // dropped even when flags include NonPublic.
            bool hiddenInBase = !declaredHere && (method->flags & 0x7) == kMethodPrivate;
            if (hiddenInBase || !MethodMatches(method, declaredHere, flags) || !NamesMatch(method->name, name, flags))
                continue;
            int32_t distance = ArgumentsDistance(method, types);
            if (distance == kNoMatch)
                continue;
            // An override seen again in a base class is the same method, not a rival.
            bool overridden = best != nullptr && best->IsVirtual() && method->IsVirtual() && best->slot == method->slot;
            if (overridden)
                continue;
            if (best == nullptr || distance < bestDistance)
            {
                best = method;
                bestDistance = distance;
                // A closer match cancels a tie among more distant ones: the distances 2, 2, 1 end
                // with one clear winner, while 2, 1, 1 stays ambiguous.
                ambiguous = false;
            }
            else if (distance == bestDistance)
                ambiguous = true;
        }
        return false;
    });
    // Decided only after the whole walk, because a later class may still offer a closer match that
    // settles the tie.
    if (ambiguous)
        xelcor::RaiseCorlibException("System.Reflection", "AmbiguousMatchException", "Ambiguous match found.");
    return MethodInfo::For(best);
}

FieldInfo* FindField(Type* type, String* name, BindingFlags flags)
{
    xelcor::NullCheck(name);
    XelcorField* found = nullptr;
    ForEachClassInLookup(type->TypeClass(), flags, [&](const XelcorClass* klass, bool declaredHere) {
        for (XelcorField* field : klass->fields)
            if (FieldMatches(field, declaredHere, flags) && NamesMatch(field->name, name, flags))
            {
                // The first match in the nearest class is taken and ends the walk, so a field in
                // the derived class hides one of the same name in a base.
                found = field;
                return true;
            }
        return false;
    });
    return FieldInfo::For(found);
}

PropertyInfo* FindProperty(Type* type, String* name, BindingFlags flags)
{
    xelcor::NullCheck(name);
    XelcorProperty* found = nullptr;
    ForEachClassInLookup(type->TypeClass(), flags, [&](const XelcorClass* klass, bool) {
        for (XelcorProperty* property : klass->properties)
            if (NamesMatch(property->name, name, flags))
            {
                found = property;
                return true;
            }
        return false;
    });
    return PropertyInfo::For(found);
}

// Gathers matches from the class first and then from each base in turn. They are collected as
// records because the managed array needs its length before it can be created.
SZArray<MethodInfo*>* AllMethods(Type* type, BindingFlags flags)
{
    std::vector<void*> methods;
    ForEachClassInLookup(type->TypeClass(), flags, [&](const XelcorClass* klass, bool declaredHere) {
        for (XelcorMethod* method : klass->methods)
            if (MethodMatches(method, declaredHere, flags))
                methods.push_back(method);
        return false;
    });
    return ToManagedArray<MethodInfo>(methods, [](void* method) { return MethodInfo::For(static_cast<XelcorMethod*>(method)); });
}

SZArray<FieldInfo*>* AllFields(Type* type, BindingFlags flags)
{
    std::vector<void*> fields;
    ForEachClassInLookup(type->TypeClass(), flags, [&](const XelcorClass* klass, bool declaredHere) {
        for (XelcorField* field : klass->fields)
            if (FieldMatches(field, declaredHere, flags))
                fields.push_back(field);
        return false;
    });
    return ToManagedArray<FieldInfo>(fields, [](void* field) { return FieldInfo::For(static_cast<XelcorField*>(field)); });
}

SZArray<PropertyInfo*>* AllProperties(Type* type, BindingFlags flags)
{
    std::vector<void*> properties;
    // PropertyMatches judges a property by its accessors, so flags select on the access and
    // staticness of the getter and setter.
    ForEachClassInLookup(type->TypeClass(), flags, [&](const XelcorClass* klass, bool declaredHere) {
        for (XelcorProperty* property : klass->properties)
            if (PropertyMatches(property, declaredHere, flags))
                properties.push_back(property);
        return false;
    });
    return ToManagedArray<PropertyInfo>(properties, [](void* property) { return PropertyInfo::For(static_cast<XelcorProperty*>(property)); });
}

SZArray<ConstructorInfo*>* AllConstructors(Type* type, BindingFlags flags)
{
    // Constructors are never inherited.
    std::vector<void*> constructors;
    // Static ones are already excluded by IsConstructor, hence the fixed false. flags must
    // therefore include Instance, together with Public or NonPublic, to find anything.
    for (XelcorMethod* method : type->TypeClass()->methods)
        if (IsConstructor(method) && MatchesAccess(flags, IsPublicMethod(method), false))
            constructors.push_back(method);
    return ToManagedArray<ConstructorInfo>(constructors, [](void* method) { return ConstructorInfo::For(static_cast<XelcorMethod*>(method)); });
}

// Ranks as FindMethodForArguments does, but among the public constructors of this one class. An
// empty types array finds the constructor without parameters, at distance 0; null comes back when
// none fits.
ConstructorInfo* FindConstructorForArguments(Type* type, SZArray<Type*>* types)
{
    xelcor::NullCheck(types);
    XelcorMethod* best = nullptr;
    int32_t bestDistance = kNoMatch;
    bool ambiguous = false;
    for (XelcorMethod* method : type->TypeClass()->methods)
    {
        if (!IsConstructor(method) || !IsPublicMethod(method))
            continue;
        int32_t distance = ArgumentsDistance(method, types);
        if (distance == kNoMatch)
            continue;
        if (best == nullptr || distance < bestDistance)
        {
            best = method;
            bestDistance = distance;
            ambiguous = false;
        }
        else if (distance == bestDistance)
            ambiguous = true;
    }
    if (ambiguous)
        xelcor::RaiseCorlibException("System.Reflection", "AmbiguousMatchException", "Ambiguous match found.");
    return ConstructorInfo::For(best);
}

// Handles one kind of request per call, tested in the order method, field, property, so the
// earlier kind wins when flags name several. The unnamed parameter, Type's binder, has no
// influence.
Object* InvokeMember(Type* type, String* name, BindingFlags flags, Object*, Object* target, SZArray<Object*>* arguments)
{
    int32_t count = arguments != nullptr ? arguments->Length() : 0;
    // The mask takes in Instance (4), Static (8), Public (16) and NonPublic (32). With none of
    // them MatchesAccess would refuse every member, so the default set is added: InvokeMethod
    // alone, 0x100, becomes 0x11C.
    if ((static_cast<int32_t>(flags) & 0x7C) == 0)
        flags = flags | kDefaultLookup;
    if (Has(flags, BindingFlags::InvokeMethod))
    {
        XelcorMethod* chosen = nullptr;
        ForEachClassInLookup(type->TypeClass(), flags, [&](const XelcorClass* klass, bool declaredHere) {
            for (XelcorMethod* method : klass->methods)
                if (MethodMatches(method, declaredHere, flags) && method->ParameterCount() == count && NamesMatch(method->name, name, flags))
                {
                    // Overloads are told apart by the number of arguments alone, and the first fit
                    // in the nearest class is taken. Argument types are checked later, when
                    // CallMethod prepares the call.
                    chosen = method;
                    return true;
                }
            return false;
        });
        if (chosen == nullptr)
            RaiseMissingMember("Method", type, name);
        return CallMethod(chosen, target, arguments);
    }
    if (Has(flags, BindingFlags::GetField) || Has(flags, BindingFlags::SetField))
    {
        FieldInfo* field = FindField(type, name, flags);
        if (field == nullptr)
            RaiseMissingMember("Field", type, name);
        // Reading wins over writing when flags hold both GetField and SetField.
        if (Has(flags, BindingFlags::GetField))
            return field->GetValue(target);
        // The first argument is the new value. Without arguments null is passed on, which SetValue
        // stores as null or, for a value type field, as zero.
        field->SetValue(target, count > 0 ? arguments->Data()[0] : nullptr);
        return nullptr;
    }
    if (Has(flags, BindingFlags::GetProperty) || Has(flags, BindingFlags::SetProperty))
    {
        PropertyInfo* property = FindProperty(type, name, flags);
        if (property == nullptr)
            RaiseMissingMember("Property", type, name);
        // When reading, the arguments serve as the index values of the property.
        if (Has(flags, BindingFlags::GetProperty))
            return property->GetValue(target, arguments);
        property->SetValue(target, count > 0 ? arguments->Data()[count - 1] : nullptr, nullptr);
        return nullptr;
    }
    xelcor::RaiseCorlibException("System", "ArgumentException", "Must specify binding flags describing the invoke operation required.");
}

// Creates attribute objects from their records on each call, in the order of the records. A null
// filter keeps all of them; otherwise a class derived from filter matches too.
SZArray<Object*>* CustomAttributes(const std::vector<XelcorAttribute>& attributes, XelcorClass* filter)
{
    // Holds pointers into attributes, which stay valid because that vector is not changed
    // meanwhile. Selecting first gives the length that the managed array needs.
    std::vector<const XelcorAttribute*> matching;
    for (const XelcorAttribute& attribute : attributes)
        if (filter == nullptr || xelcor::ClassIsSubclassOf(attribute.klass, filter, true))
            matching.push_back(&attribute);
    auto* result = SZArray<Object*>::New(static_cast<int32_t>(matching.size()));
    for (size_t i = 0; i < matching.size(); ++i)
        result->Data()[i] = static_cast<Object*>(xelcor::NewAttributeInstance(*matching[i]));
    return result;
}
}

namespace System
{
Reflection::MethodInfo* Type::GetMethod(String* name) { return Reflection::FindMethod(this, name, Reflection::BindingFlags::Public | Reflection::BindingFlags::Instance | Reflection::BindingFlags::Static); }
Reflection::MethodInfo* Type::GetMethod(String* name, Reflection::BindingFlags flags) { return Reflection::FindMethod(this, name, flags); }
Reflection::MethodInfo* Type::GetMethod(String* name, Reflection::BindingFlags flags, Object*, SZArray<Type*>* types, Object*)
{
    // Only name, flags and types take part in the choice; the two unnamed parameters are ignored.
    return Reflection::FindMethodForArguments(this, name, flags, types);
}
Reflection::FieldInfo* Type::GetField(String* name) { return Reflection::FindField(this, name, Reflection::BindingFlags::Public | Reflection::BindingFlags::Instance | Reflection::BindingFlags::Static); }
Reflection::FieldInfo* Type::GetField(String* name, Reflection::BindingFlags flags) { return Reflection::FindField(this, name, flags); }
Reflection::PropertyInfo* Type::GetProperty(String* name) { return Reflection::FindProperty(this, name, Reflection::BindingFlags::Public | Reflection::BindingFlags::Instance | Reflection::BindingFlags::Static); }
SZArray<Reflection::MethodInfo*>* Type::GetMethods(Reflection::BindingFlags flags) { return Reflection::AllMethods(this, flags); }
SZArray<Reflection::FieldInfo*>* Type::GetFields(Reflection::BindingFlags flags) { return Reflection::AllFields(this, flags); }
SZArray<Reflection::PropertyInfo*>* Type::GetProperties(Reflection::BindingFlags flags) { return Reflection::AllProperties(this, flags); }
SZArray<Reflection::ConstructorInfo*>* Type::GetConstructors(Reflection::BindingFlags flags) { return Reflection::AllConstructors(this, flags); }
Reflection::ConstructorInfo* Type::GetConstructor(SZArray<Type*>* types) { return Reflection::FindConstructorForArguments(this, types); }

Object* Type::InvokeMember(String* name, Reflection::BindingFlags flags, Object* binder, Object* target, SZArray<Object*>* arguments)
{
    return Reflection::InvokeMember(this, name, flags, binder, target, arguments);
}

SZArray<Object*>* Type::GetCustomAttributes(bool inherit)
{
    return GetCustomAttributes(nullptr, inherit);
}

SZArray<Object*>* Type::GetCustomAttributes(Type* attributeType, bool inherit)
{
    std::vector<XelcorAttribute> attributes = TypeClass()->attributes;
    // Base attributes are added after the class's own, nearest base first. An attribute present at
    // several levels appears once for each.
    if (inherit)
        for (const XelcorClass* base = TypeClass()->parent; base != nullptr; base = base->parent)
            attributes.insert(attributes.end(), base->attributes.begin(), base->attributes.end());
    return Reflection::CustomAttributes(attributes, attributeType != nullptr ? attributeType->TypeClass() : nullptr);
}

bool Type::IsDefined(Type* attributeType, bool inherit)
{
    // The null check matters here, because GetCustomAttributes takes a null type to mean no filter
    // and the answer would then be true for a class with any attribute.
    return GetCustomAttributes(xelcor::NullCheck(attributeType), inherit)->Length() > 0;
}

Object* Activator::CreateInstance(Type* type)
{
    XelcorClass* klass = xelcor::NullCheck(type)->TypeClass();
    // Neither an abstract class nor an interface can have instances, so this has to be ruled out
    // before NewObject allocates one.
    if ((klass->flags & kTypeAttributeAbstract) != 0 || klass->IsInterface())
        xelcor::RaiseCorlibException("System", "MissingMethodException", "Cannot create an abstract class.");
    XelcorObject* instance = xelcor::NewObject(klass);
    // For a value type the new box is already the result, and no constructor is run.
    if (!klass->IsValueType())
        xelcor::RunDefaultConstructor(instance);
    return static_cast<Object*>(instance);
}
}
