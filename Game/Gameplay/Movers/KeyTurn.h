#pragma once

// A test aid: keys Q and E turn the object toward -90 or 90 degrees about y, each angle along
// the shorter arc.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Game
{
struct KeyTurn : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Vector3 targetEuler;
    OrvexEngine::Vector3 currentEuler;

    XELCOR_MANAGED_CLASS();

    void _ctor() { targetEuler = OrvexEngine::Vector3{0.0f, 45.0f, 0.0f}; }
    void Start();
    void Update();
};
}
