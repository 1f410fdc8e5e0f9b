#pragma once

// The base of every creature's hit script, the creature's trigger collider: it notices what comes
// into contact and drives the motion and animation scripts on its object. It resets the creature
// each time the pool hands it out and gives up an engagement some time after the contact ended.
//
// The pool tells a new instance of its hand-out before the instance's Start has run, so the
// partners that reset uses (motion, animation, the root's reward) are found at the wake; the
// tagged scene objects are found at Start.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Collider2D;
}

namespace Game
{
struct CreatureAnimationBase;
struct CreatureMotionBase;
struct CreatureReward;

struct CreatureHitBase : OrvexEngine::MonoBehaviour
{
    // Something the creature reacts to is inside the trigger; LoseTarget does not give up then.
    bool contact;
    OrvexEngine::GameObject* tallyObject;
    OrvexEngine::GameObject* gameController;
    bool cargoTaken;
    CreatureMotionBase* motion;
    CreatureAnimationBase* animation;
    CreatureReward* reward;
    float loseTargetDelay;

    XELCOR_MANAGED_CLASS();

    void _ctor() { loseTargetDelay = 10.0f; }
    // The script must sit on a direct child of the creature root: a root-less object fails here.
    void Awake();
    void Start();
    void OnTakenFromPool();
    void OnSpawned() {}
    System::Collections::IEnumerator* IdleRoutine();
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other) { (void)other; }
    void OnTriggerExit2D(OrvexEngine::Collider2D* other) { (void)other; }
    System::Collections::IEnumerator* LoseTarget();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunLoseTarget(CreatureHitBase* self);
    void StartAnimation();
};
}
