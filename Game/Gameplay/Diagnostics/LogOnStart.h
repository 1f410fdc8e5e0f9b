#pragma once

// Development aids whose one method, run by the scene at start-up or from a wired event, writes
// a fixed line: A and B the same line, C a line of its own.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct LogOnStartA : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start();
};

struct LogOnStartB : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start();
};

struct LogOnStartC : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start();
};
}
