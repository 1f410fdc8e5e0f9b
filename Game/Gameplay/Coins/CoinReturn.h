#pragma once

// Sends its coin back to the coin pool on request.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CoinReturn : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start() {}
    void ReturnCoin();
};
}
