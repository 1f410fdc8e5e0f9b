#pragma once

// A loose load lying in the level. Idle it lies on the ground; a creature may grab it and fly
// off with it, and when the creature lets go or is gone it falls. Falling, the ship catches it
// by touching it and carries it one unit below itself, slower for every load it carries. Carried
// down onto the landing object it unloads an item every quarter second, each worth points, and
// disappears after the last. A cargo that lands too fast, or falls into a hazard, is lost: it
// breaks, the level has one cargo less and the creature that held it takes a crushing hit.
//
// The level controller follows its falling and carried flags; creatures grab and release it by
// its fields and start WhileHeld by name.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Collider2D;
struct Collision2D;
struct Rigidbody2D;
}

namespace Game
{
struct LevelController;
struct ScoreCounter;
struct ShipCargoState;
struct ShipHealth;
struct ShipMover;
struct SoundEffectsPlayer;

struct Cargo : OrvexEngine::MonoBehaviour
{
    using GameObject = OrvexEngine::GameObject;

    bool grabbed;
    bool held;
    bool falling;
    bool carried;
    bool touchingGround;
    // A landing faster downwards than this (negative is down) breaks the cargo.
    float breakSpeed;
    GameObject* breakEffectPrefab;
    GameObject* ship;
    GameObject* holder;
    GameObject* unloadItemPrefab;
    ScoreCounter* scoreCounter;
    LevelController* levelController;
    float verticalSpeed;
    float weightFactor;
    int32_t unloadBatch;
    OrvexEngine::Object* linkedPrefab;
    GameObject* linkedInstance;
    int32_t pointsPerItem;
    SoundEffectsPlayer* soundPlayer;
    OrvexEngine::Rigidbody2D* body;
    ShipCargoState* shipCargo;
    ShipMover* shipMover;
    ShipHealth* shipHealth;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();
    void Start();
    void ResetState();
    void Update();
    void OnCollisionEnter2D(OrvexEngine::Collision2D* collision);
    void OnCollisionExit2D(OrvexEngine::Collision2D* collision);
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
    void Lose();
    System::Collections::IEnumerator* WhileHeld();
    System::Collections::IEnumerator* Carry();
    System::Collections::IEnumerator* Unload();

private:
    void Break();
    void Catch(GameObject* catcher);
    void SlowShip();
    void UnloadItem(float share);
    void FinishUnloading();
    XELCOR_ITERATOR static xelcor::Iterator RunWhileHeld(Cargo* self);
    XELCOR_ITERATOR static xelcor::Iterator RunCarry(Cargo* self);
    XELCOR_ITERATOR static xelcor::Iterator RunUnload(Cargo* self);
};
}
