#pragma once

// The blend factor a followed target gives its followers.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct FollowBlend : OrvexEngine::MonoBehaviour
{
    float blend;

    XELCOR_MANAGED_CLASS();
};
}
