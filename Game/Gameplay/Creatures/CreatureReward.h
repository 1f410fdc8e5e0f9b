#pragma once

// The creature root's reward: it prepares a creature each time the creature pool hands it out
// (health scaled by the difficulty, a random coin count, the visual's three presentation
// scripts reset) and pays out when the creature dies: a camera shake, coins from the coin pool,
// the creature's score, and the creature back into its pool.
//
// The pool tells a new instance of its hand-out before the instance's Start has run, so what the
// reset uses (the creature's own components and the game data) is found at the wake; the tagged
// and named scene objects at Start.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CameraShake;
struct CreatureDamageReceiver;
struct GameDataManager;
struct HealthRecord;
struct ScoreCounter;
struct VisualFacing;
struct VisualScalePop;
struct VisualTint;

struct CreatureReward : OrvexEngine::MonoBehaviour
{
    using GameObject = OrvexEngine::GameObject;

    int32_t baseHealth;
    GameObject* coinPrefab;
    int32_t rewardParameter;
    int32_t coinCount;
    GameObject* rewardObject;
    GameObject* secondTagged;
    GameObject* visualRoot;
    CameraShake* cameraShake;
    ScoreCounter* scoreCounter;
    int32_t scoreValue;
    bool awardsScore;
    VisualTint* presentationA;
    VisualScalePop* presentationB;
    VisualFacing* presentationC;
    OrvexEngine::Behaviour* activeBehaviour;
    HealthRecord* health;
    // The root's damage receiver: it takes the kill hit of a creature handed out after the level.
    CreatureDamageReceiver* hitScript;
    // The level number in difficulty mode, the run's difficulty value otherwise (the opposite of
    // the spawner's choice).
    float difficulty;
    GameDataManager* gameData;

    XELCOR_MANAGED_CLASS();

    void _ctor() { rewardParameter = 10; }
    void Awake();
    void Start();
    void OnTakenFromPool() { ResetForSpawn(); }
    void ResetForSpawn();
    void RerollCoins();
    void ReduceReward();
    void Die();
};
}
