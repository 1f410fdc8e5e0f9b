#pragma once

// The base of the companion's actions, each a child of the companion. Execute starts the
// action's Perform coroutine; an action ends by asking its brain for the next one. The base
// Perform only runs for a second.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct CompanionBrain;
struct DirectionalMover;
struct SoundEffectsPlayer;

struct CompanionAction : OrvexEngine::MonoBehaviour
{
    bool running;
    CompanionBrain* brain;
    float delay;
    // The chase speed the action gives its brain.
    float speed;
    SoundEffectsPlayer* soundPlayer;
    OrvexEngine::Transform* target;
    DirectionalMover* mover;

    XELCOR_MANAGED_CLASS();

    void _ctor() { delay = 1.0f; }
    // The sound player by its object's name; the brain and the mover from the parent.
    void Start();
    void Execute();
    System::Collections::IEnumerator* Perform();
    void Cancel() {}
};
}
