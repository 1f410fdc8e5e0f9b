#pragma once

// The game data manager that every front-end script expects to be there; its absence raises the
// managed null-reference error, as any missing reference does.

#include "Game/FrontEnd/GameDataManager.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
inline GameDataManager* RequiredGameData()
{
    return xelcor::NullCheck(GameDataManager::instance);
}
}
