#pragma once

// A nest that winds up in place: it spins faster every frame while its material's colour settles
// from the settings' colour toward `settleColor`, counts down whole seconds, and then spawns one
// creature from the creature pool, chosen by the weight table of the tally object, and goes to
// the coin pool. With the tally full it destroys itself and spawns nothing.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct SpinningNest : OrvexEngine::MonoBehaviour
{
    float spinAcceleration;
    float spinSpeed;
    float maxSpinSpeed;
    float countdown;
    float countdownStart;
    OrvexEngine::Color settleColor;
    OrvexEngine::Color startColor;
    OrvexEngine::GameObject* tallyObject;
    OrvexEngine::GameObject* spawnEffectPrefab;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();
    void Start();
    void ResetCountdown();
    void ApplyStartColor();
    void Update();
    System::Collections::IEnumerator* SpawnRoutine();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunSpawn(SpinningNest* nest);
    void SpawnCreature();
};
}
