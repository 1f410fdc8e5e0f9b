#pragma once

// Jiggles two transforms (the camera and one more) by a random offset of up to `amount` every
// 0.0125 s: for 0.3 s after Shake, or until StopShake after ShakeContinuous. The offsets add up;
// the camera follow overwrites the camera's position at its next late update.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CameraShake : OrvexEngine::MonoBehaviour
{
    float amount;
    OrvexEngine::Component* shakeTargetA;
    OrvexEngine::Component* shakeTargetB;

    XELCOR_MANAGED_CLASS();

    void Shake(float shakeAmount);
    void ShakeContinuous(float shakeAmount);
    // Cancels every running shake: the repeated step is cancelled by its name.
    void StopShake();
    void ShakeStep();
};
}
