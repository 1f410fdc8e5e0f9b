#pragma once

// The glow the attack controller spawns while the fire finger charges: it grows to twice its
// size with the charge, plays a hum whose volume and pitch follow the charge and fades it out
// once the charge is full, and returns to the objects pool in the frame the finger lifts (that
// frame's scale and hum are still updated).

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct AudioSource;
}

namespace Quillomar
{
struct SpawnPool;
}

namespace Game
{
struct PlayerAttackController;

struct ChargeGlow : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Vector3 scale;
    float chargeLevel;
    float maxCharge;
    float ratio;
    OrvexEngine::GameObject* ship;
    OrvexEngine::AudioSource* hum;
    bool fading;
    float volume;
    PlayerAttackController* attack;

    XELCOR_MANAGED_CLASS();

    // The hum is taken here: a new instance hears of its hand-out before its Start runs.
    void Awake();
    void Start();
    void OnTakenFromPool(Quillomar::SpawnPool* pool);
    void OnReturnedToPool(Quillomar::SpawnPool* pool);
    void Update();

private:
    void UpdateScale();
    void UpdateHum();
};
}
