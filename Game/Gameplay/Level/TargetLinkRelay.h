#pragma once

// Copies a link target and its flag, every frame, into the link receiver of the object its
// creature link names.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct LinkReceiver;

struct TargetLinkRelay : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Object* linkedTarget;
    OrvexEngine::GameObject* linkSource;
    bool hasLinkedTarget;
    LinkReceiver* linkReceiver;

    XELCOR_MANAGED_CLASS();

    void Start();
    void ClearLink();
    void Update();
};
}
