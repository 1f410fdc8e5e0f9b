#pragma once

// OrvexEngine.Renderer and the renderers scripts reach through it: SpriteRenderer,
// TrailRenderer, LineRenderer and MeshRenderer. None adds a field; the native renderer holds every value.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Bounds.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Material;
struct Sprite;

struct Renderer : Component
{
    XELCOR_MANAGED_CLASS();

    bool get_enabled();
    void set_enabled(bool value);
    // This renderer's own copy of its first material, made on first read.
    Material* get_material();
    // Assigns the material itself to the first slot, without a copy.
    void set_material(Material* value);
    Bounds get_bounds();
    bool get_isVisible();
    int32_t get_sortingLayerID();
    // Stored in 16 bits: a larger value keeps only its low 16 bits.
    int32_t get_sortingOrder();
    void set_sortingOrder(int32_t value);
};

struct SpriteRenderer : Renderer
{
    XELCOR_MANAGED_CLASS();

    void set_sprite(Sprite* value);
    Color get_color();
    void set_color(Color value);
};

struct TrailRenderer : Renderer
{
    XELCOR_MANAGED_CLASS();

    void set_time(float value);
    void set_startWidth(float value);
    void set_endWidth(float value);
};

struct LineRenderer : Renderer
{
    XELCOR_MANAGED_CLASS();

    void SetVertexCount(int32_t count);
    void SetPosition(int32_t index, Vector3 position);
};

// No members: scripts add it beside a mesh filter and reach it as a Renderer.
struct MeshRenderer : Renderer
{
    XELCOR_MANAGED_CLASS();
};
}
