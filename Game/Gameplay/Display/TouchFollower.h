#pragma once

// Eases its object toward the world point under a single touch, at the camera distance it had at
// start-up; frames with more than one touch leave it where it is.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Game
{
struct TouchFollower : OrvexEngine::MonoBehaviour
{
    float cameraDistance;
    OrvexEngine::Vector3 touchWorldPoint;
    float followSpeed;

    XELCOR_MANAGED_CLASS();

    void _ctor() { followSpeed = 10.0f; }
    void Start();
    void Update();
};
}
