#pragma once

// The main boss's summon: it vanishes, calls one more creature than it draws (five or six with
// the defaults) around the ship, of two kinds at random, then reappears a moment after the last.

#include "Game/Gameplay/Bosses/MainBossAction.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct MainBossTeleportAction;

struct MainBossSummonAction : MainBossAction
{
    OrvexEngine::GameObject* hiddenObject;
    MainBossTeleportAction* teleport;
    OrvexEngine::Transform* creaturePrefabA;
    OrvexEngine::Transform* creaturePrefabB;
    OrvexEngine::Transform* chosenPrefab;
    int32_t maxCount;
    int32_t minCount;
    int32_t count;
    int32_t choice;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Execute();
    System::Collections::IEnumerator* Perform();
    void Cancel() {}

private:
    XELCOR_ITERATOR static xelcor::Iterator RunPerform(MainBossSummonAction* self);
    void SummonOne();
};
}
