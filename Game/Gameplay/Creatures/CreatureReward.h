#pragma once

// The creature root's reward: it prepares a creature taken from the pool and pays out when the
// creature dies. The creature scripts read only whether it is enabled; its fields and
// operations come with the reward's own work.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CreatureReward : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
}
