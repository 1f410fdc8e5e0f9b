#pragma once

// The ship's bought shield, on its own object under the ship with the HealthRecord that counts
// its shield points (health) and armour points (armour). A hit takes armour first, then shield
// points; every hit restarts a countdown of whole seconds after which the shield refills a point
// every 0.05 s, shield points first, then armour. When the shield points run out the shield
// breaks: its visual goes, the bought armour is used up for the level, and the countdown takes
// the longer break delay.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct CameraShake;
struct DamageTint;
struct GameDataManager;
struct HealthRecord;
struct IconRow;
struct SoundEffectsPlayer;

struct ShipShield : OrvexEngine::MonoBehaviour
{
    using GameObject = OrvexEngine::GameObject;

    IconRow* healthIcons;
    IconRow* armourIcons;
    // Without the shield it never breaks and Refresh hides it.
    bool equipped;
    CameraShake* cameraShake;
    HealthRecord* record;
    GameObject* hitEffectPrefab;
    GameObject* breakEffectPrefab;
    int32_t countdown;
    int32_t hitRechargeDelay;
    int32_t breakRechargeDelay;
    bool refilling;
    bool countdownRunning;
    // Armour is not refilled.
    bool armourLocked;
    GameObject* shieldVisual;
    SoundEffectsPlayer* soundEffects;
    OrvexEngine::Behaviour* activeBehaviour;
    DamageTint* damageTint;
    int32_t hitRechargeDelayAtStart;
    OrvexEngine::MonoBehaviour* breakReactionA;
    OrvexEngine::MonoBehaviour* breakReactionB;
    GameDataManager* gameData;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Absorb(float damage);
    void Refresh();
    System::Collections::IEnumerator* RechargeCountdown();
    System::Collections::IEnumerator* Refill();

private:
    void ShowIcons();
    void Break();
    XELCOR_ITERATOR static xelcor::Iterator RunRechargeCountdown(ShipShield* self);
    XELCOR_ITERATOR static xelcor::Iterator RunRefill(ShipShield* self);
};
}
