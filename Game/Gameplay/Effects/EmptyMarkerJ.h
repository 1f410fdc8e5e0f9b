#pragma once

// A marker component without settings; its start and update do nothing.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct EmptyMarkerJ : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start() {}
    void Update() {}
};
}
