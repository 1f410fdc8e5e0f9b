#pragma once

// The level's alert on its alert object: a value shown as a whole number on its label.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine::UI
{
struct Text;
}

namespace Game
{
struct AlertDisplay : OrvexEngine::MonoBehaviour
{
    float value;
    OrvexEngine::UI::Text* label;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}
