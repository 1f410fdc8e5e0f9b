#pragma once

// Lays the level's scenery pieces across the ground: the level controller writes the ground
// width and calls Build, which spaces the pieces evenly over it, centred on the builder.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct SceneryBuilder : OrvexEngine::MonoBehaviour
{
    float width;
    System::Collections::Generic::List<OrvexEngine::Transform*>* pieces;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Build();

    void BuildVirtual() { xelcor::CallVirtual<&SceneryBuilder::Build>(this); }
};
}
