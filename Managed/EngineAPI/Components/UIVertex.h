#pragma once

// OrvexEngine.UIVertex: one vertex of user-interface and text geometry, in the engine's own
// 60-byte layout so lists of them are copied to and from the native side as they stand.

#include "Managed/EngineAPI/Math/Color32.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Math/Vector4.h"

namespace OrvexEngine
{
struct UIVertex
{
    Vector3 position;
    Vector3 normal;
    Color32 color;
    Vector2 uv0;
    Vector2 uv1;
    Vector4 tangent;

    XELCOR_MANAGED_CLASS();

    static Color32 s_DefaultColor;
    static Vector4 s_DefaultTangent;
    static UIVertex simpleVert;
    static void StaticConstructor();
};
static_assert(sizeof(UIVertex) == 60, "the vertex crosses to the engine as 60 bytes");
static_assert(XELCOR_OFFSETOF(UIVertex, normal) == 12 && XELCOR_OFFSETOF(UIVertex, color) == 24 &&
                  XELCOR_OFFSETOF(UIVertex, uv0) == 28 && XELCOR_OFFSETOF(UIVertex, uv1) == 36 &&
                  XELCOR_OFFSETOF(UIVertex, tangent) == 44,
              "the vertex's fields sit where the engine reads them");
}
