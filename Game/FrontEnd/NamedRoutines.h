#pragma once

// Coroutines started and stopped by the name of the described method that makes them, and
// operations called by name: the name is the contract between the caller and the method.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
inline void StartRoutineByName(OrvexEngine::MonoBehaviour* owner, const char* methodName, System::Object* argument = nullptr)
{
    owner->StartCoroutine(System::String::FromUtf8(methodName), argument);
}

inline void StopRoutineByName(OrvexEngine::MonoBehaviour* owner, const char* methodName)
{
    owner->StopCoroutine(System::String::FromUtf8(methodName));
}

// An operation of a script met only by name (SendMessage, which logs when nothing answers it).
inline void CallByName(OrvexEngine::MonoBehaviour* receiver, const char* methodName)
{
    xelcor::NullCheck(receiver)->SendMessage(System::String::FromUtf8(methodName));
}

inline void RestartRoutineByName(OrvexEngine::MonoBehaviour* owner, const char* methodName)
{
    StopRoutineByName(owner, methodName);
    StartRoutineByName(owner, methodName);
}

// The same with one argument, a value boxed as the receiving method takes it, a reference as is.
template <typename V>
void CallByName(OrvexEngine::MonoBehaviour* receiver, const char* methodName, V argument)
{
    System::Object* passed = nullptr;
    if constexpr (xelcor::kIsManagedReference<V>)
        passed = reinterpret_cast<System::Object*>(argument);
    else
        passed = reinterpret_cast<System::Object*>(xelcor::Box(argument));
    xelcor::NullCheck(receiver)->SendMessage(System::String::FromUtf8(methodName), passed);
}

// A stored field of a script met only by name; a class without the field raises the managed
// null-reference error, a field of another type the managed invalid-cast error.
inline System::Reflection::FieldInfo* FieldByName(OrvexEngine::MonoBehaviour* owner, const char* fieldName)
{
    return xelcor::NullCheck(xelcor::NullCheck(owner)->GetType()->GetField(System::String::FromUtf8(fieldName)));
}

template <typename V>
V ValueFieldByName(OrvexEngine::MonoBehaviour* owner, const char* fieldName)
{
    System::Object* boxed = FieldByName(owner, fieldName)->GetValue(owner);
    return xelcor::Unbox<V>(reinterpret_cast<XelcorObject*>(boxed));
}

template <typename V>
void SetValueFieldByName(OrvexEngine::MonoBehaviour* owner, const char* fieldName, V value)
{
    FieldByName(owner, fieldName)->SetValue(owner, reinterpret_cast<System::Object*>(xelcor::Box(value)));
}

// A stored reference of a script met only by name, as the class it must have (else null).
template <typename T>
T* ReferenceFieldByName(OrvexEngine::MonoBehaviour* owner, const char* fieldName)
{
    return xelcor::IsInstance<T>(reinterpret_cast<XelcorObject*>(FieldByName(owner, fieldName)->GetValue(owner)));
}

// A stored field of a script met only by its place among its class's own fields (0 first);
// a place past them raises the managed out-of-range error.
inline System::Reflection::FieldInfo* FieldAt(OrvexEngine::MonoBehaviour* owner, int32_t place)
{
    using System::Reflection::BindingFlags;
    const auto declared = BindingFlags(int32_t(BindingFlags::Instance) | int32_t(BindingFlags::Public) |
                                       int32_t(BindingFlags::NonPublic) | int32_t(BindingFlags::DeclaredOnly));
    return xelcor::NullCheck(xelcor::NullCheck(owner)->GetType()->GetFields(declared))->Get(place);
}

template <typename V>
V ValueFieldAt(OrvexEngine::MonoBehaviour* owner, int32_t place)
{
    System::Object* boxed = FieldAt(owner, place)->GetValue(owner);
    return xelcor::Unbox<V>(reinterpret_cast<XelcorObject*>(boxed));
}

template <typename V>
void SetValueFieldAt(OrvexEngine::MonoBehaviour* owner, int32_t place, V value)
{
    FieldAt(owner, place)->SetValue(owner, reinterpret_cast<System::Object*>(xelcor::Box(value)));
}
}
