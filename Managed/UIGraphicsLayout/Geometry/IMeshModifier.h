#pragma once

// A component beside a graphic that rewrites the graphic's geometry after it was produced. Two
// slots: the mesh form, kept for the legacy modification path, then the vertex-helper form.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct Mesh;
}

namespace OrvexEngine::UI
{
struct VertexHelper;

struct IMeshModifier : System::Object
{
    XELCOR_MANAGED_CLASS();

    void ModifyMesh(Mesh* mesh);
    void ModifyMesh(VertexHelper* verts);
};
}
