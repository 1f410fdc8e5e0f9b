#pragma once

// On a creature: the object it is linked to, whose link receiver its target link relay feeds.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CreatureLink : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* linkedObject;

    XELCOR_MANAGED_CLASS();
};
}
