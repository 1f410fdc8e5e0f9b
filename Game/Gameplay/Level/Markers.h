#pragma once

// Eight components without members of their own: scenes attach them as marks that other code
// looks for.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct MarkerA : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
struct MarkerB : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
struct MarkerC : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
struct MarkerD : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
struct MarkerE : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
struct MarkerF : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
struct MarkerG : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
struct MarkerH : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
}
