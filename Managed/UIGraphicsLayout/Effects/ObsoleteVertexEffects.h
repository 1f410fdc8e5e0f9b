#pragma once

// The vertex-list forms of mesh effects, kept as declarations only so that old scripts name a
// type that tells them what replaced it. Nothing calls them.

#include "Managed/EngineAPI/Components/UIVertex.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::UI
{
struct BaseVertexEffect : System::Object
{
    XELCOR_MANAGED_CLASS();

    void ModifyVertices(System::Collections::Generic::List<UIVertex>* vertices);
};

struct IVertexModifier : System::Object
{
    XELCOR_MANAGED_CLASS();

    void ModifyVertices(System::Collections::Generic::List<UIVertex>* verts);
};
}
