#pragma once

// System.Reflection: methods, fields and properties found by name and binding flags, their
// invocation and values, and custom attributes.

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"

namespace System::Reflection
{
enum class BindingFlags : int32_t
{
    Default = 0,
    IgnoreCase = 1,
    DeclaredOnly = 2,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
    InvokeMethod = 0x100,
    CreateInstance = 0x200,
    GetField = 0x400,
    SetField = 0x800,
    GetProperty = 0x1000,
    SetProperty = 0x2000,
};

constexpr BindingFlags operator|(BindingFlags a, BindingFlags b)
{
    return static_cast<BindingFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

struct MemberInfo : Object
{
    XELCOR_MANAGED_CLASS();
};

struct ParameterInfo : Object
{
    Type* m_ParameterType;
    int32_t m_Position;
    XELCOR_MANAGED_CLASS();

    Type* get_ParameterType() { return m_ParameterType; }
    int32_t get_Position() { return m_Position; }
};

struct MethodInfo : MemberInfo
{
    void* m_method;
    XELCOR_MANAGED_CLASS();

    XelcorMethod* Method() const { return static_cast<XelcorMethod*>(m_method); }
    static MethodInfo* For(XelcorMethod* method);
    String* get_Name();
    Type* get_DeclaringType();
    Type* get_ReturnType();
    bool get_IsStatic();
    bool get_IsPublic();
    bool get_IsVirtual();
    int32_t GetParameterCount();
    SZArray<ParameterInfo*>* GetParameters();
    // Raises TargetInvocationException around an exception of the called method.
    Object* Invoke(Object* target, SZArray<Object*>* parameters);
    bool IsDefined(Type* attributeType, bool inherit);
    // The method's attributes; with inherit, also those of the base methods it overrides.
    SZArray<Object*>* GetCustomAttributes(bool inherit);
};

struct ConstructorInfo : MemberInfo
{
    void* m_method;
    XELCOR_MANAGED_CLASS();

    XelcorMethod* Method() const { return static_cast<XelcorMethod*>(m_method); }
    static ConstructorInfo* For(XelcorMethod* method);
    String* get_Name();
    Type* get_DeclaringType();
    bool get_IsPublic();
    bool get_IsStatic();
    SZArray<ParameterInfo*>* GetParameters();
    // A new instance of the declaring class run through this constructor; an exception of the
    // constructor is raised wrapped in TargetInvocationException.
    Object* Invoke(SZArray<Object*>* parameters);
};

struct FieldInfo : MemberInfo
{
    void* m_field;
    XELCOR_MANAGED_CLASS();

    XelcorField* Field() const { return static_cast<XelcorField*>(m_field); }
    static FieldInfo* For(XelcorField* field);
    String* get_Name();
    Type* get_FieldType();
    Type* get_DeclaringType();
    bool get_IsStatic();
    bool get_IsPublic();
    // Set only by a constructor (readonly).
    bool get_IsInitOnly();
    Object* GetValue(Object* target);
    void SetValue(Object* target, Object* value);
    bool IsDefined(Type* attributeType, bool inherit);
};

struct PropertyInfo : MemberInfo
{
    void* m_property;
    XELCOR_MANAGED_CLASS();

    XelcorProperty* Property() const { return static_cast<XelcorProperty*>(m_property); }
    static PropertyInfo* For(XelcorProperty* property);
    String* get_Name();
    Type* get_PropertyType();
    Type* get_DeclaringType();
    bool get_CanRead() { return Property()->getter != nullptr; }
    bool get_CanWrite() { return Property()->setter != nullptr; }
    // The accessor, or null when there is none or it is not public and nonPublic is false.
    MethodInfo* GetGetMethod(bool nonPublic);
    MethodInfo* GetSetMethod(bool nonPublic);
    Object* GetValue(Object* target, SZArray<Object*>* index);
    void SetValue(Object* target, Object* value, SZArray<Object*>* index);
};

XELCOR_EXCEPTION_CLASS(TargetInvocationException, Exception);
XELCOR_EXCEPTION_CLASS(TargetParameterCountException, Exception);
XELCOR_EXCEPTION_CLASS(AmbiguousMatchException, SystemException);

// Type's reflection entries, kept here with the member classes.
MethodInfo* FindMethod(Type* type, String* name, BindingFlags flags);
MethodInfo* FindMethodForArguments(Type* type, String* name, BindingFlags flags, SZArray<Type*>* types);
FieldInfo* FindField(Type* type, String* name, BindingFlags flags);
PropertyInfo* FindProperty(Type* type, String* name, BindingFlags flags);
SZArray<MethodInfo*>* AllMethods(Type* type, BindingFlags flags);
SZArray<FieldInfo*>* AllFields(Type* type, BindingFlags flags);
SZArray<PropertyInfo*>* AllProperties(Type* type, BindingFlags flags);
SZArray<ConstructorInfo*>* AllConstructors(Type* type, BindingFlags flags);
ConstructorInfo* FindConstructorForArguments(Type* type, SZArray<Type*>* types);
Object* InvokeMember(Type* type, String* name, BindingFlags flags, Object* binder, Object* target, SZArray<Object*>* arguments);
SZArray<Object*>* CustomAttributes(const std::vector<XelcorAttribute>& attributes, XelcorClass* filter);
}

XELCOR_MANAGED_ENUM(System::Reflection::BindingFlags);

namespace System
{
struct Activator : Object
{
    XELCOR_MANAGED_CLASS();
    // A new instance through its parameterless constructor.
    static Object* CreateInstance(Type* type);
};
}
