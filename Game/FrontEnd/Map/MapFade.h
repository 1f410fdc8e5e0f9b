#pragma once

// The see-through level of a map object (a node, a connector, a reveal item): while enabled it
// keeps its graphic's alpha at value each frame. Disabled, it leaves the colour to others (the
// map intro fades the connectors out itself).

#include "Managed/EngineAPI/Component.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"

namespace Game
{
struct MapFade : OrvexEngine::MonoBehaviour
{
    float value;
    OrvexEngine::UI::Graphic* graphic;

    XELCOR_MANAGED_CLASS();

    void _ctor() { value = 1.0f; }
    void Start();
    void Update();
};
}
