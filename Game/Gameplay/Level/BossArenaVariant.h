#pragma once

// A variant of the boss scene's controller without members of its own; until that controller
// joins the game it stands as a plain behaviour.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct BossArenaVariant : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
}
