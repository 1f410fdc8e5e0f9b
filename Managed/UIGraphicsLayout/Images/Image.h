/*
 * Declares a managed graphic whose state is a sprite, an override for it, and settings for layout
 * and fill. The getters read fields directly, apart from the override sprite and the values worked
 * out on demand. Its layout side gathers nothing in the two calculate passes and gives constants
 * for the minimum and flexible sizes. The static arrays belong to the class, so images share them
 * and nothing about a single image can be kept there between calls.
 */
#pragma once

// Draws a sprite inside its rect transform in one of four layouts: simple, nine-sliced, tiled or
// filled (horizontally, vertically or radially). It reports the sprite's size to auto-layout,
// can refuse raycasts where the sprite is transparent, and repairs stored fill settings.

#include <cstdint>

#include "Managed/EngineAPI/Math/Color32.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Math/Vector4.h"
#include "Managed/UIGraphicsLayout/Masking/MaskableGraphic.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace OrvexEngine
{
struct Sprite;
}

namespace OrvexEngine::UI
{
struct Image : MaskableGraphic
{
    // The values are written out and the underlying type is fixed, because stored settings hold
    // the number and not the name. A new member needs a new number; renumbering would change the
    // layout of existing images.
    enum class Type : int32_t
    {
        Simple = 0,
        Sliced = 1,
        Tiled = 2,
        Filled = 3,
    };
    enum class FillMethod : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4,
    };

    // Past this many quads a tiled image draws one stretched tile, so its mesh stays below the
    // vertex helper's limit.
    static constexpr int32_t kMaxTiledQuads = 16000;

    Sprite* m_Sprite;
    Sprite* m_OverrideSprite;
    Type m_Type;
    bool m_PreserveAspect;
    bool m_FillCenter;
    FillMethod m_FillMethod;
    float m_FillAmount;
    bool m_FillClockwise;
    // A plain integer, not an enum, so the type itself doesn't keep it within a range.
    int32_t m_FillOrigin;
    float m_EventAlphaThreshold;

    // Being static, one set of arrays serves all images, so whatever one image writes here can be
    // overwritten by the next.
    static System::SZArray<Vector2>* s_VertScratch;
    static System::SZArray<Vector2>* s_UVScratch;
    static System::SZArray<Vector3>* s_Xy;
    static System::SZArray<Vector3>* s_Uv;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    static void StaticConstructor();

    Sprite* get_sprite() { return m_Sprite; }
    void set_sprite(Sprite* value);
    // Goes through ActiveSprite() instead of returning m_OverrideSprite, so the result can't be
    // taken as the raw field. get_sprite() does return its raw field.
    Sprite* get_overrideSprite() { return ActiveSprite(); }
    void set_overrideSprite(Sprite* value);
    Type get_type() { return m_Type; }
    void set_type(Type value);
    bool get_preserveAspect() { return m_PreserveAspect; }
    void set_preserveAspect(bool value);
    bool get_fillCenter() { return m_FillCenter; }
    void set_fillCenter(bool value);
    FillMethod get_fillMethod() { return m_FillMethod; }
    void set_fillMethod(FillMethod value);
    float get_fillAmount() { return m_FillAmount; }
    void set_fillAmount(float value);
    bool get_fillClockwise() { return m_FillClockwise; }
    void set_fillClockwise(bool value);
    int32_t get_fillOrigin() { return m_FillOrigin; }
    void set_fillOrigin(int32_t value);
    float get_eventAlphaThreshold() { return m_EventAlphaThreshold; }
    // Stores the value as given and marks nothing dirty, so a new threshold doesn't by itself
    // cause a mesh rebuild.
    void set_eventAlphaThreshold(float value) { m_EventAlphaThreshold = value; }
    Texture* get_mainTexture();
    bool get_hasBorder();
    float get_pixelsPerUnit();

    void OnBeforeSerialize() {}
    void OnAfterDeserialize();
    void OnPopulateMesh(VertexHelper* toFill);
    void SetNativeSize();

    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}
    float get_minWidth() { return 0.0f; }
    float get_preferredWidth();
    // A negative size tells the layout system that the image has no opinion. The 0 from
    // get_minWidth() is a real answer: the image may shrink to nothing.
    float get_flexibleWidth() { return -1.0f; }
    float get_minHeight() { return 0.0f; }
    float get_preferredHeight();
    float get_flexibleHeight() { return -1.0f; }
    int32_t get_layoutPriority() { return 0; }

    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera);

    Sprite* ActiveSprite();
    void GenerateSimpleSprite(VertexHelper* vh, bool lPreserveAspect);
    void GenerateSlicedSprite(VertexHelper* toFill);
    void GenerateTiledSprite(VertexHelper* toFill);
    void GenerateFilledSprite(VertexHelper* toFill, bool preserveAspect);
    Vector4 GetDrawingDimensions(bool shouldPreserveAspect);
    static Vector4 GetAdjustedBorders(Vector4 border, Rect rect);
    static void AddQuad(VertexHelper* vertexHelper, System::SZArray<Vector3>* quadPositions, Color32 color,
                        System::SZArray<Vector3>* quadUVs);
    static void AddQuad(VertexHelper* vertexHelper, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin, Vector2 uvMax);
    static bool RadialCut(System::SZArray<Vector3>* xy, System::SZArray<Vector3>* uv, float fill, bool invert, int32_t corner);
    // Takes a cosine and sine already worked out, and a single array, where the overload above
    // takes a fill fraction and both arrays.
    static void RadialCut(System::SZArray<Vector3>* xy, float cos, float sin, bool invert, int32_t corner);
    Vector2 MapCoordinate(Vector2 local, Rect rect);

private:
    Color32 VertexColor();
    void FillRadialQuadrant(float fx0, float fx1, float fy0, float fy1, Vector4 v, Vector4 uvBounds);
    // Static, so the count depends on the arguments alone. At four vertices a quad, kMaxTiledQuads
    // comes to 16000 * 4 = 64000 vertices, which a 16-bit index can still address.
    static int32_t TiledQuadCount(float width, float height, float tileWidth, float tileHeight, bool withBorders);
    bool AlphaAt(Texture2D* texture, float u, float v);
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::UI::Image::Type);
XELCOR_MANAGED_ENUM(OrvexEngine::UI::Image::FillMethod);
