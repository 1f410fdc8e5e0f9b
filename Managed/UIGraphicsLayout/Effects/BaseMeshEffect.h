#pragma once

// The base of the components that rewrite the geometry of the graphic beside them after it was
// produced. Enabling, disabling or animating an effect asks the graphic for new vertices.

#include "Managed/UIBase/Behaviour/UIBehaviour.h"

namespace OrvexEngine
{
struct Mesh;
}

namespace OrvexEngine::UI
{
struct Graphic;
struct VertexHelper;

struct BaseMeshEffect : EventSystems::UIBehaviour
{
    Graphic* m_Graphic;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}

    // Looked up again when the cached one is null or destroyed.
    Graphic* get_graphic();

    void OnEnable() { DirtyGraphicVertices(); }
    void OnDisable() { DirtyGraphicVertices(); }
    void OnDidApplyAnimationProperties() { DirtyGraphicVertices(); }

    // The legacy path: the mesh goes through a helper of its own, which is disposed also when the
    // modification raises.
    void ModifyMesh(Mesh* mesh);
    void ModifyMesh(VertexHelper* vh);

    void DirtyGraphicVertices();
};
}
