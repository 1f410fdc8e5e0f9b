#pragma once

// System.Type: one immortal object per class, the entry point of reflection.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
template <typename T>
struct SZArray;

namespace Reflection
{
enum class BindingFlags : int32_t;
struct MethodInfo;
struct FieldInfo;
struct PropertyInfo;
struct ConstructorInfo;
}

struct Type : Object
{
    void* m_Impl;  // the class record

    XELCOR_MANAGED_CLASS();

    // The type object of a class: made once, never collected.
    static Type* Of(XelcorClass* klass);
    template <typename T>
    static Type* Of()
    {
        return Of(xelcor::ClassOf<T>());
    }
    XelcorClass* TypeClass() const { return static_cast<XelcorClass*>(m_Impl); }

    String* get_Name();
    String* get_FullName();
    String* get_Namespace();
    Type* get_BaseType();
    bool get_IsValueType();
    bool get_IsEnum();
    bool get_IsInterface();
    bool get_IsArray();
    bool get_IsAbstract();
    bool get_IsClass();
    bool get_IsGenericType();
    bool get_IsGenericTypeDefinition();
    // bool, char, the integers, float, double, IntPtr and UIntPtr.
    bool get_IsPrimitive();
    // "Namespace.Name, Assembly, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null".
    String* get_AssemblyQualifiedName();
    // A type by its full name, optionally followed by ", Assembly" and further parts; a name
    // without an assembly part is looked up in the core library. Null when none is found and
    // throwOnError is false, else TypeLoadException.
    static Type* GetType(String* typeName, bool throwOnError);
    Type* GetElementType();
    SZArray<Type*>* GetGenericArguments();
    // Raises InvalidOperationException for a type that is no generic instantiation.
    Type* GetGenericTypeDefinition();
    // The instantiation of this generic definition with the given arguments. Instantiations are
    // compiled ahead of time: one the program does not contain raises NotSupportedException;
    // a wrong argument count raises ArgumentException, a non-definition InvalidOperationException.
    Type* MakeGenericType(SZArray<Type*>* typeArguments);
    bool IsSubclassOf(Type* other);
    bool IsAssignableFrom(Type* other);
    bool IsInstanceOfType(Object* object);
    String* ToString();

    // Reflection: default flags find public instance and static members.
    Reflection::MethodInfo* GetMethod(String* name);
    Reflection::MethodInfo* GetMethod(String* name, Reflection::BindingFlags flags);
    // The method whose parameters accept the argument types under the runtime's overload
    // matching: identity, a derived class or interface for its base, boxing for object; the
    // best match wins. Private methods of base classes are not visible.
    Reflection::MethodInfo* GetMethod(String* name, Reflection::BindingFlags flags, Object* binder, SZArray<Type*>* types,
                                      Object* modifiers);
    Reflection::FieldInfo* GetField(String* name);
    Reflection::FieldInfo* GetField(String* name, Reflection::BindingFlags flags);
    Reflection::PropertyInfo* GetProperty(String* name);
    // A property is public when one of its accessors is, static when its accessors are.
    SZArray<Reflection::PropertyInfo*>* GetProperties(Reflection::BindingFlags flags);
    SZArray<Reflection::ConstructorInfo*>* GetConstructors(Reflection::BindingFlags flags);
    // The public instance constructor whose parameters accept the types (overload matching).
    Reflection::ConstructorInfo* GetConstructor(SZArray<Type*>* types);
    SZArray<Reflection::MethodInfo*>* GetMethods(Reflection::BindingFlags flags);
    SZArray<Reflection::FieldInfo*>* GetFields(Reflection::BindingFlags flags);
    Object* InvokeMember(String* name, Reflection::BindingFlags flags, Object* binder, Object* target, SZArray<Object*>* arguments);
    SZArray<Object*>* GetCustomAttributes(bool inherit);
    SZArray<Object*>* GetCustomAttributes(Type* attributeType, bool inherit);
    bool IsDefined(Type* attributeType, bool inherit);
};
}
