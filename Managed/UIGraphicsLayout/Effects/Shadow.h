#pragma once

// Draws an offset, tinted copy of every triangle of its graphic under the graphic's own
// geometry. The offset is kept within 600 units on each axis.

#include <cstdint>

#include "Managed/EngineAPI/Components/UIVertex.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Color32.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/UIGraphicsLayout/Effects/BaseMeshEffect.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::UI
{
struct Shadow : BaseMeshEffect
{
    using VertexList = System::Collections::Generic::List<UIVertex>;

    static constexpr float kMaxEffectDistance = 600.0f;

    Color m_EffectColor;
    Vector2 m_EffectDistance;
    bool m_UseGraphicAlpha;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    Color get_effectColor() { return m_EffectColor; }
    void set_effectColor(Color value);
    Vector2 get_effectDistance() { return m_EffectDistance; }
    void set_effectDistance(Vector2 value);
    bool get_useGraphicAlpha() { return m_UseGraphicAlpha; }
    void set_useGraphicAlpha(bool value);

    // Each vertex of [start, end) becomes its shadow, moved by (x, y) in the colour, and a copy
    // of the source vertex is appended: the shadows draw first, the source over them.
    void ApplyShadow(VertexList* verts, Color32 color, int32_t start, int32_t end, float x, float y);
    void ModifyMesh(VertexHelper* vh);

    // The helper's triangles as a vertex stream from the list pool, and the stream written back
    // into the cleared helper, the list returned to the pool.
    static VertexList* TakeVertexStream(VertexHelper* vh);
    static void PutVertexStream(VertexHelper* vh, VertexList* verts);
    Color32 EffectColor32() { return Color32::op_Implicit(m_EffectColor); }
};
}
