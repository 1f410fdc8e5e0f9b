#pragma once

// Four fixed log lines for scene events to call: the first through the behaviour's print, the
// others through the debug log.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct LogLines : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void PrintLine();
    void LogLineA();
    void LogLineB();
    void LogLineC();
};
}
