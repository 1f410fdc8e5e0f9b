#pragma once

// Copies each vertex position of its graphic into the vertex's second UV set, for shaders that
// shade by position. It runs whether or not it is enabled.

#include "Managed/UIGraphicsLayout/Effects/BaseMeshEffect.h"

namespace OrvexEngine::UI
{
struct PositionAsUV1 : BaseMeshEffect
{
    XELCOR_MANAGED_CLASS();

    void _ctor() {}

    void ModifyMesh(VertexHelper* vh);
};
}
