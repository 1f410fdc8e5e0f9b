#pragma once

// Logs one fixed line when a scene event calls it; DebugNoteCopy logs the same line.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct DebugNote : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    static constexpr char kNote[] = "Debug note";

    void Note();
};
}
