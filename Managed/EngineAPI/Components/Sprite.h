#pragma once

// OrvexEngine.Sprite, the sprite data utility the UI builds its quads with, and the sorting
// layer value type. Every value is read from the native sprite or tag manager.

#include <cstdint>

#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector4.h"
#include "Managed/EngineAPI/Object.h"

namespace OrvexEngine
{
struct Texture2D;

struct Sprite : Object
{
    XELCOR_MANAGED_CLASS();

    Rect get_rect();
    float get_pixelsPerUnit();
    Texture2D* get_texture();
    // Raises OrvexException for a tightly packed sprite, which keeps no rectangle.
    Rect get_textureRect();
    // Left, bottom, right, top.
    Vector4 get_border();
};

// The unique ID of a sorting layer.
struct SortingLayer
{
    int32_t m_Id;

    XELCOR_MANAGED_CLASS();

    // The layer's position in the sorting order relative to the default layer.
    static int32_t GetLayerValueFromID(int32_t id);
};
}

namespace OrvexEngine::Sprites
{
struct DataUtility : System::Object
{
    XELCOR_MANAGED_CLASS();

    static Vector4 GetInnerUV(Sprite* sprite);
    static Vector4 GetOuterUV(Sprite* sprite);
    static Vector4 GetPadding(Sprite* sprite);
    static Vector2 GetMinSize(Sprite* sprite);
};
}
