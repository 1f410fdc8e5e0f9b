#pragma once

// The three tints an editor draws nodes with.

#include "Managed/EngineAPI/Math/Color.h"

namespace Game
{
struct EditorColors : System::Object
{
    static OrvexEngine::Color greenTint;
    static OrvexEngine::Color redTint;
    static OrvexEngine::Color blueTint;

    XELCOR_MANAGED_CLASS();
    static void StaticConstructor();
};
}
