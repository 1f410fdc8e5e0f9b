#pragma once

// An arrow, child of a moving parent, that points left or right toward the nearer of two targets
// at the target's height. It goes as soon as its first target is gone or seen on screen.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"

namespace Game
{
struct OffscreenArrow : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* targetA;
    OrvexEngine::GameObject* targetB;
    OrvexEngine::GameObject* chosenTarget;
    OrvexEngine::Vector3 leftEuler;
    OrvexEngine::Vector3 rightEuler;
    OrvexEngine::Vector3 currentEuler;
    float sideOffset;
    float heightOffset;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Update();
    System::Collections::IEnumerator* WaitOneFrame();

private:
    OrvexEngine::GameObject* NearerTarget();
};
}
