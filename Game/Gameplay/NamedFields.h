#pragma once

// Fields of components whose classes the game does not know, reached by reflection: by name, or
// the first field the component's own class declares. A missing field raises the null reference.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
inline System::Reflection::FieldInfo* FieldNamed(System::Object* owner, const char* name)
{
    return xelcor::NullCheck(xelcor::NullCheck(owner)->GetType()->GetField(System::String::FromUtf8(name)));
}

inline System::Reflection::FieldInfo* FirstDeclaredField(System::Object* owner)
{
    using System::Reflection::BindingFlags;
    const auto flags = BindingFlags(int32_t(BindingFlags::DeclaredOnly) | int32_t(BindingFlags::Instance) |
                                    int32_t(BindingFlags::Public) | int32_t(BindingFlags::NonPublic));
    System::SZArray<System::Reflection::FieldInfo*>* fields = xelcor::NullCheck(owner)->GetType()->GetFields(flags);
    return xelcor::NullCheck(fields->Length() > 0 ? fields->Data()[0] : nullptr);
}

template <typename V>
V ReadField(System::Reflection::FieldInfo* field, System::Object* owner)
{
    return xelcor::Unbox<V>(field->GetValue(owner));
}
}
