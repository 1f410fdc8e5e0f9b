#pragma once

// The label that names the level's theme on the heads-up display: Show sets its text to the
// label of the theme type 0, 1, 3 or 4 (type 1 also shows the extra object); other types change
// nothing.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine::UI
{
struct Text;
}

namespace Game
{
struct ThemeLabel : OrvexEngine::MonoBehaviour
{
    OrvexEngine::UI::Text* label;
    System::String* typeZeroLabel;
    System::String* typeOneLabel;
    System::String* typeThreeLabel;
    System::String* typeFourLabel;
    OrvexEngine::GameObject* typeOneExtra;

    XELCOR_MANAGED_CLASS();

    void Show(int32_t type);
};
}
