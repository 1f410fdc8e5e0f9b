#pragma once

// OrvexEngine.Json.IJsonMappingStrategy: how the JSON writer hands over a value it cannot write
// itself (a date, an enumeration value, an arbitrary object): true with a replacement it can write,
// or false when the value has no written form.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine::Json
{
struct IJsonMappingStrategy : System::Object
{
    XELCOR_MANAGED_CLASS();
    bool TrySerializeNonPrimitive(System::Object* value, System::Object** replacement);

    bool TrySerializeNonPrimitiveVirtual(System::Object* value, System::Object** replacement)
    {
        return xelcor::CallVirtual<&IJsonMappingStrategy::TrySerializeNonPrimitive>(this, value, replacement);
    }
};
}
