#pragma once

// Four shadows of its graphic, one in each diagonal direction of the effect distance, under the
// graphic's own geometry.

#include "Managed/UIGraphicsLayout/Effects/Shadow.h"

namespace OrvexEngine::UI
{
struct Outline : Shadow
{
    static constexpr int32_t kCopies = 5;

    XELCOR_MANAGED_CLASS();

    void _ctor() { Shadow::_ctor(); }

    void ModifyMesh(VertexHelper* vh);
};
}
