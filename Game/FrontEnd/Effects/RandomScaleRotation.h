#pragma once

// Gives its object a random even scale and a random turn about z at start.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Transform;
}

namespace Game
{
struct RandomScaleRotation : OrvexEngine::MonoBehaviour
{
    float minScale;
    float maxScale;
    OrvexEngine::Transform* target;
    OrvexEngine::Vector3 chosenScale;

    XELCOR_MANAGED_CLASS();

    void Start();
};
}
