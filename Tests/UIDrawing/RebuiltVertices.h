#pragma once

// The frame's UI rebuild, then the vertices the last rebuilt graphic left in the shared vertex
// helper, in its rect's local space.

#include <vector>

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/UIVertex.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"

inline std::vector<OrvexEngine::UIVertex> RebuiltVertices()
{
    OrvexEngine::Canvas::SendWillRenderCanvases();
    OrvexEngine::UI::VertexHelper* helper = OrvexEngine::UI::Graphic::SharedVertexHelper();
    std::vector<OrvexEngine::UIVertex> vertices(size_t(helper->get_currentVertCount()));
    for (int32_t i = 0; i < helper->get_currentVertCount(); ++i)
        helper->PopulateUIVertex(&vertices[size_t(i)], i);
    return vertices;
}
