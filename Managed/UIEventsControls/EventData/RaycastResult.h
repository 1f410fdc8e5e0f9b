#pragma once

// One raycast hit: the object, the raycaster that found it, and the keys the hits are sorted by.

#include <cstdint>

#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/TypeTraits.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct GameObject;
}

namespace OrvexEngine::EventSystems
{
struct BaseRaycaster;

struct RaycastResult
{
    GameObject* m_GameObject;
    BaseRaycaster* module;
    float distance;
    float index;  // hits already in the shared list when this one was appended
    int32_t depth;
    int32_t sortingLayer;  // the id, not the value
    int32_t sortingOrder;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;

    XELCOR_MANAGED_CLASS();

    GameObject* get_gameObject() { return m_GameObject; }
    void set_gameObject(GameObject* value) { m_GameObject = value; }
    // Engine equality: a destroyed object or raycaster makes the hit invalid.
    bool get_isValid();
    void Clear();
    System::String* ToString();
};
}
