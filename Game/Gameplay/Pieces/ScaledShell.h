#pragma once

// The shell a broken armour leaves: sized over its parent, with a health of 30.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Game
{
struct ScaledShell : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Vector3 parentScaled;
    OrvexEngine::Vector3 sizeOffset;

    XELCOR_MANAGED_CLASS();

    void Start();
};
}
