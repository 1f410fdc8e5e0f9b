#pragma once

// The gunner's motion: it stands, turns its muzzle towards the ship in its trigger and fires a
// shot whenever the aim is within 20 degrees and its last shot is `shotInterval` old; the higher
// the difficulty, the faster it turns and fires. A close player shot may make it vanish in
// smoke and appear again at the ship.

#include "Game/Gameplay/Creatures/CreatureMotionBase.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Collider2D;
struct Rigidbody2D;
}

namespace Game
{
struct GameDataManager;

struct GunnerMotion : CreatureMotionBase
{
    float turnRate;
    OrvexEngine::Transform* muzzle;
    float shotInterval;
    float difficulty;
    OrvexEngine::Collider2D* bodyCollider;
    OrvexEngine::Rigidbody2D* bodyRigidbody;
    OrvexEngine::GameObject* smokePrefab;
    OrvexEngine::GameObject* visual;
    GameDataManager* gameData;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void Configure();
    void ResetState();
    System::Collections::IEnumerator* HandleContact();
    System::Collections::IEnumerator* Volley();
    void ReactToThreat(OrvexEngine::Vector3 point);

private:
    XELCOR_ITERATOR static xelcor::Iterator RunHandleContact(GunnerMotion* self);
    XELCOR_ITERATOR static xelcor::Iterator RunVolley(GunnerMotion* self);
    void AimStep();
    void PuffSmoke();
};
}
