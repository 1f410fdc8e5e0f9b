#pragma once

// Places `count` + 1 decorations, each a random one of its prefabs, under `parent` at start-up:
// a random narrowing of its width, a slight tilt, a random place across the strip at a fixed
// height and depth, and one tint. The special wave mode gets none.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct DecorationScatter : OrvexEngine::MonoBehaviour
{
    float width;
    int32_t count;
    OrvexEngine::Color tint;
    System::Collections::Generic::List<OrvexEngine::GameObject*>* prefabs;
    OrvexEngine::Transform* parent;

    XELCOR_MANAGED_CLASS();

    void _ctor() { prefabs = System::Collections::Generic::List<OrvexEngine::GameObject*>::New(); }
    void Start();

private:
    void Place(OrvexEngine::GameObject* prefab);
};
}
