#pragma once

// The same note as DebugNote, as a class of its own for the scenes that use it.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct DebugNoteCopy : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Note();
};
}
