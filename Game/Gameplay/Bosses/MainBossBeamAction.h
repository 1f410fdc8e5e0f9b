#pragma once

// The main boss's charged beam, the same charge and shot as the beam boss's: the hum rises while
// the beam shows and the action aims at the target, then one large shot fires with a shake.

#include "Game/Gameplay/Bosses/MainBossAction.h"

namespace Game
{
struct CameraShake;

struct MainBossBeamAction : MainBossAction
{
    float humVolume;
    float humPitch;
    OrvexEngine::Transform* beamShotPrefab;
    OrvexEngine::Component* beamObject;
    CameraShake* cameraShake;
    float chargeRate;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();
    System::Collections::IEnumerator* Perform();
    void Cancel();
};
}
