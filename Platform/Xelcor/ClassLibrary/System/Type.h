#pragma once

// System.Type: one immortal object per class, the entry point of reflection.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
template <typename T>
struct SZArray;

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
    Type* GetElementType();
    SZArray<Type*>* GetGenericArguments();
    bool IsSubclassOf(Type* other);
    bool IsAssignableFrom(Type* other);
    bool IsInstanceOfType(Object* object);
    String* ToString();
};
}
