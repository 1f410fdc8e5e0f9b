#pragma once

// The beam boss's charged beam: the beam shows with a flicker while the hum rises toward
// `humVolume` and `humPitch` at a rate drawn per charge, the action aiming at the brain's target
// all the while; then one large shot fires with a camera shake. A charge whose `running` is
// cleared fires at once; Cancel (the brain's escape) hides the beam and silences the hum.

#include "Game/Gameplay/Bosses/BeamBossAction.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct CameraShake;

struct BeamAction : BeamBossAction
{
    float humVolume;
    float humPitch;
    OrvexEngine::Transform* beamShotPrefab;
    OrvexEngine::GameObject* beamObject;
    CameraShake* cameraShake;
    float chargeRate;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();
    System::Collections::IEnumerator* Perform();
    void Cancel();
};
}
