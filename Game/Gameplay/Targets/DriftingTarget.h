#pragma once

// A target of a target level: it drifts sideways a fixed step every frame (slowing once down to
// its last hit point) until the player's shots take its hit points, which grow with the level
// number. Destroyed, it counts as a lost cargo, leaves play and tells the level's objective,
// which completes the level once no target is left. A destroyed target takes no further hits.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Collider2D;
struct Sprite;
}

namespace Game
{
struct CameraShake;
struct GameDataManager;
struct LevelController;
struct LevelObjective;
struct SoundEffectsPlayer;

struct DriftingTarget : OrvexEngine::MonoBehaviour
{
    System::Collections::Generic::List<OrvexEngine::Sprite*>* sprites;
    int32_t hitPoints;
    OrvexEngine::Transform* hitEffectPrefab;
    OrvexEngine::Transform* effectRotation;
    SoundEffectsPlayer* soundPlayer;
    GameDataManager* gameData;
    CameraShake* cameraShake;
    float minSpeed;
    float maxSpeed;
    float speed;
    float slowSpeed;
    OrvexEngine::Component* mover;
    LevelController* levelController;
    OrvexEngine::Collider2D* targetCollider;
    LevelObjective* objective;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void Update();
    void TakeDamage(int32_t amount);

private:
    void Destroyed();
};
}
