#pragma once

// A bool field of a script met only by name (its class comes later): false when the class has no
// such bool field.

#include <cstring>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/Metadata.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
inline bool BoolFieldByName(OrvexEngine::MonoBehaviour* owner, const char* fieldName)
{
    auto* object = reinterpret_cast<XelcorObject*>(xelcor::NullCheck(owner));
    for (XelcorClass* klass = object->klass; klass != nullptr; klass = klass->parent)
    {
        XelcorField* field = xelcor::FindField(klass, fieldName);
        if (field != nullptr && field->type->typeCode == kTypeBoolean && !field->type->byRef)
            return *reinterpret_cast<const bool*>(reinterpret_cast<const char*>(object) + field->offset);
    }
    return false;
}
}
