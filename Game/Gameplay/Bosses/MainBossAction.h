#pragma once

// The base of the main boss's actions, each a child of the boss. Execute starts the action's
// Perform coroutine; an action ends by asking its brain for the next one. The base Perform only
// runs for a second and asks for nothing; the brain's restart and defeat call Cancel on every
// action.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"

namespace Game
{
struct DirectionalMover;
struct MainBossBrain;
struct SoundEffectsPlayer;

struct MainBossAction : OrvexEngine::MonoBehaviour
{
    bool running;
    MainBossBrain* brain;
    float delay;
    float speed;
    SoundEffectsPlayer* soundPlayer;
    OrvexEngine::Transform* ship;
    DirectionalMover* mover;

    XELCOR_MANAGED_CLASS();

    void _ctor() { delay = 1.0f; }
    // The sound player by its object's name, the brain and the mover from the parent, the ship
    // by its tag.
    void Start();
    void Execute();
    System::Collections::IEnumerator* Perform();
    void Cancel() {}
    // The end of this action and the brain's next one.
    void Finish();
};
}
