#pragma once

// The scores panel's two texts, kept as an asset.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct LeaderboardTexts : OrvexEngine::ScriptableObject
{
    System::String* title;
    System::String* signInHint;

    XELCOR_MANAGED_CLASS();

    void _ctor();
};
}
