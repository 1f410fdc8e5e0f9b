#pragma once

// The fuse creature's motion: once the ship has come into its trigger it flies after it and
// lights its fuse, a sound that rises while the sprite darkens and the body grows; when the
// fuse has burnt down (or the ship is touched) it explodes. A close shot in front may split it
// into two creatures flying apart twice as fast.

#include "Game/Gameplay/Creatures/CreatureMotionBase.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct AudioSource;
struct Rigidbody2D;
struct SpriteRenderer;
}

namespace Game
{
struct CreatureSpawner;
struct DirectionalMover;
struct GameDataManager;

struct FuseCreatureMotion : CreatureMotionBase
{
    float speed;
    float baseSpeed;
    float nearSpeed;
    float climbForce;
    float backOffSpeed;
    float fuseGrowth;
    float fuseRate;
    float fuseTime;
    float fuseTimeStart;
    float farDistance;
    float nearDistance;
    float chaseTuning;
    int32_t chaseFlagA;
    int32_t chaseFlagB;
    float tuningA;
    float tuningB;
    float tuningC;
    bool chasing;
    OrvexEngine::Color fuseColor;
    OrvexEngine::Color normalColor;
    DirectionalMover* walker;
    OrvexEngine::AudioSource* fuseSound;
    OrvexEngine::SpriteRenderer* sprite;
    OrvexEngine::Transform* growTransform;
    OrvexEngine::Rigidbody2D* body;
    OrvexEngine::GameObject* explosionPrefab;
    OrvexEngine::Transform* targetTransform;
    OrvexEngine::Transform* rootTransform;
    CreatureSpawner* spawner;
    float difficulty;
    GameDataManager* gameData;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void ResetState();
    System::Collections::IEnumerator* HandleContact();
    System::Collections::IEnumerator* Fuse();
    System::Collections::IEnumerator* FuseEffect();
    void Update();
    void UpdateFacing();
    void SetSpeedByDistance();
    void SteerAndFace();
    void Explode();
    void ReactToThreat(OrvexEngine::Vector3 point);

private:
    XELCOR_ITERATOR static xelcor::Iterator RunHandleContact(FuseCreatureMotion* self);
    XELCOR_ITERATOR static xelcor::Iterator RunFuse(FuseCreatureMotion* self);
    XELCOR_ITERATOR static xelcor::Iterator RunFuseEffect(FuseCreatureMotion* self);
    void BurnStep(float deltaTime);
    void HideSticker();
};
}
