#pragma once

// The base of every creature's motion script: how the creature moves, faces, chases, shoots,
// carries and dodges. The hit script beside it writes the engagement fields and starts
// HandleContact by name; the kinds override the virtual operations, which do nothing here (the
// coroutines wait one frame).

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace System::Collections
{
struct IEnumerator;
}

namespace Game
{
struct SoundEffectsPlayer;

struct CreatureMotionBase : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* projectilePrefab;
    // The cargo the creature goes for or holds, or what came into contact; none or a live object.
    OrvexEngine::GameObject* target;
    bool targetInRange;
    bool facingLeft;
    bool turnedLeft;
    bool turnedRight;
    bool targetInFront;
    bool canShoot;
    bool engaged;
    bool facingFromAnimation;
    OrvexEngine::Vector3 leftFacingEuler;
    OrvexEngine::Vector3 rightFacingEuler;
    OrvexEngine::Vector3 currentEuler;
    OrvexEngine::Vector3 facingEuler;
    OrvexEngine::GameObject* root;
    SoundEffectsPlayer* soundEffects;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start() {}
    void Configure() {}
    void ResetState() {}
    System::Collections::IEnumerator* HandleContact();
    System::Collections::IEnumerator* SecondaryRoutine();
    void ReactToThreat(OrvexEngine::Vector3 point) { (void)point; }
};
}
