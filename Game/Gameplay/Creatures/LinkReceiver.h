#pragma once

// On an object a creature is linked to: the target its creature's link relay passes on each
// frame, and whether there is one.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct LinkReceiver : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Object* linkedTarget;
    bool hasLinkedTarget;

    XELCOR_MANAGED_CLASS();
};
}
