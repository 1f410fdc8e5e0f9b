#pragma once

// The beam boss's teleport: it vanishes in a puff of smoke, and after half a second to a second
// it reappears within 10 units of the ship along x, at the ship's height. Every teleport after
// the first waits 0.5 s after reappearing.

#include "Game/Gameplay/Bosses/BeamBossAction.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Renderer;
}

namespace Game
{
struct BeamTeleportAction : BeamBossAction
{
    OrvexEngine::Transform* effectPrefab;
    OrvexEngine::Component* hiddenPart;
    OrvexEngine::Behaviour* hitCollider;
    OrvexEngine::Component* body;
    OrvexEngine::Renderer* bodyRenderer;

    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* Perform();
    void Vanish();
    void Reappear();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunPerform(BeamTeleportAction* self);
    void SpawnEffect();
    void ShowBody(bool shown);
};
}
