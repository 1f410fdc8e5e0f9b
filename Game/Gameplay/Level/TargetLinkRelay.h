#pragma once

// Copies a link target and its flag, every frame, into the link receiver of the object its
// creature link names. The link and the receiver belong to creature kinds of their own and are
// reached by class and field name.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct TargetLinkRelay : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Object* linkedTarget;
    OrvexEngine::GameObject* linkSource;
    bool hasLinkedTarget;
    OrvexEngine::Component* linkReceiver;

    XELCOR_MANAGED_CLASS();

    void Start();
    void ClearLink();
    void Update();
};
}
