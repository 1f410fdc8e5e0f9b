#pragma once

// Keeps a mirror of an object one group width away, on the other side of the origin, so that a
// repeating strip shows the object at both ends. The group is the tagged object whose children
// are the repeated pieces; its width is measured once from their renderers.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct WrapMirror : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Transform* source;
    OrvexEngine::Transform* mirror;
    OrvexEngine::GameObject* group;
    float groupWidth;
    float shift;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Update();
};
}
