#pragma once

// Operations with arguments and fields of scripts whose classes the game's band gets later, met
// by name on the managed class: the caller and the class agree on the name, as with a message.
// A missing operation or field is logged once per call and changes nothing, as SendMessage does
// when nothing answers; an exception the operation raises reaches the caller.

#include <cstring>
#include <cstdint>
#include <string>
#include <type_traits>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/Invocation.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/Metadata.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace Game
{
namespace NamedOperationsDetail
{
inline void LogMissing(XelcorObject* object, const char* kind, const char* name)
{
    const std::string text = std::string("No ") + kind + " " + name + " on " + xelcor::FullName(object->klass);
    OrvexEngine::Debug::LogWarning(System::String::FromUtf8(text.c_str()));
}

inline XelcorField* FieldOf(XelcorObject* object, const char* fieldName, int typeCode)
{
    for (XelcorClass* klass = object->klass; klass != nullptr; klass = klass->parent)
    {
        XelcorField* field = xelcor::FindField(klass, fieldName);
        if (field != nullptr && field->type->typeCode == typeCode && !field->type->byRef)
            return field;
    }
    return nullptr;
}
}

// Calls the receiver's operation of that name and parameter count, passing the arguments by value.
template <typename... Arguments>
void InvokeByName(OrvexEngine::MonoBehaviour* receiver, const char* methodName, Arguments... arguments)
{
    auto* object = reinterpret_cast<XelcorObject*>(xelcor::NullCheck(receiver));
    XelcorMethod* method = nullptr;
    for (XelcorClass* klass = object->klass; klass != nullptr && method == nullptr; klass = klass->parent)
        method = xelcor::FindMethodInClass(klass, methodName, int32_t(sizeof...(Arguments)));
    if (method == nullptr)
    {
        NamedOperationsDetail::LogMissing(object, "operation", methodName);
        return;
    }
    void* values[sizeof...(Arguments) + 1] = {&arguments..., nullptr};
    XelcorObject* exception = nullptr;
    xelcor::RuntimeInvoke(method, object, values, &exception);
    if (exception != nullptr)
        xelcor::Raise(exception);
}

template <typename T>
constexpr int kFieldTypeCode = std::is_same_v<T, bool> ? kTypeBoolean : std::is_same_v<T, float> ? kTypeSingle : kTypeInt32;

// The value of the owner's field of that name and type; the type's default when it has none.
template <typename T>
T FieldByName(OrvexEngine::MonoBehaviour* owner, const char* fieldName)
{
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, int32_t>);
    auto* object = reinterpret_cast<XelcorObject*>(xelcor::NullCheck(owner));
    T value{};
    if (XelcorField* field = NamedOperationsDetail::FieldOf(object, fieldName, kFieldTypeCode<T>))
        std::memcpy(&value, reinterpret_cast<const char*>(object) + field->offset, sizeof value);
    else
        NamedOperationsDetail::LogMissing(object, "field", fieldName);
    return value;
}

template <typename T>
void SetFieldByName(OrvexEngine::MonoBehaviour* owner, const char* fieldName, T value)
{
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, int32_t>);
    auto* object = reinterpret_cast<XelcorObject*>(xelcor::NullCheck(owner));
    if (XelcorField* field = NamedOperationsDetail::FieldOf(object, fieldName, kFieldTypeCode<T>))
        std::memcpy(reinterpret_cast<char*>(object) + field->offset, &value, sizeof value);
    else
        NamedOperationsDetail::LogMissing(object, "field", fieldName);
}

// Sets the n-th bool field (from 0, in declaration order) of the owner's own class: the flags of
// the scene's components that a list sets without knowing their classes. A class with fewer bool
// fields is left as it is.
inline void SetNthBoolField(OrvexEngine::Component* owner, int n, bool value)
{
    auto* object = reinterpret_cast<XelcorObject*>(xelcor::NullCheck(owner));
    for (XelcorField* field : object->klass->fields)
    {
        if (field->type->typeCode != kTypeBoolean || field->type->byRef || field->staticAddress != nullptr)
            continue;
        if (n-- == 0)
        {
            *reinterpret_cast<bool*>(reinterpret_cast<char*>(object) + field->offset) = value;
            return;
        }
    }
}
}
