#pragma once

// Shows the saved last and best scores in a text once it starts.

#include "Managed/EngineAPI/Component.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"

namespace Game
{
struct ScoreLabel : OrvexEngine::MonoBehaviour
{
    OrvexEngine::UI::Text* label;
    bool showsScores;

    XELCOR_MANAGED_CLASS();

    void _ctor() { showsScores = true; }
    void Start();
};
}
