#pragma once

// Starts a row of random slots filling from its first slot.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct RowStarter : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* firstSlot;

    XELCOR_MANAGED_CLASS();

    void Start();
};
}
