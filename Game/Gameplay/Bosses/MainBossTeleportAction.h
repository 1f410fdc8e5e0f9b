#pragma once

// The main boss's teleport: it vanishes in a puff of smoke and after one to three seconds
// reappears within 20 units of the ship along x, at the ship's height. Every teleport after the
// first waits 0.5 s after reappearing. The summon and the dodge sensor vanish and reappear
// through it too.

#include "Game/Gameplay/Bosses/MainBossAction.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Renderer;
}

namespace Game
{
struct MainBossTeleportAction : MainBossAction
{
    OrvexEngine::Transform* effectPrefab;
    OrvexEngine::Behaviour* hitCollider;
    OrvexEngine::Component* body;
    OrvexEngine::Renderer* bodyRenderer;

    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* Perform();
    void Vanish();
    void Reappear();
    // The body placed at the ship, its x moved by up to the spread either way.
    void LandNearShip(float spread);

private:
    XELCOR_ITERATOR static xelcor::Iterator RunPerform(MainBossTeleportAction* self);
    void Show(bool shown);
};
}
