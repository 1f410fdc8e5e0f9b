#pragma once

// The heads-up display's weapon icons: each frame the three icons show the spread, heavy and
// extra weapons the loadout marked. The second flag is the display's own and shows nothing.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct WeaponIndicator : OrvexEngine::MonoBehaviour
{
    bool spreadShown;
    bool secondFlag;
    bool heavyShown;
    bool extraShown;
    OrvexEngine::GameObject* spreadIcon;
    OrvexEngine::GameObject* heavyIcon;
    OrvexEngine::GameObject* extraIcon;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}
