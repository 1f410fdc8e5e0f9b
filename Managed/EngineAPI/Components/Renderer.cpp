#include "Managed/EngineAPI/Components/Renderer.h"

#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/RendererInternalCalls.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_SPRITE_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_TRAIL_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_LINE_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Renderer, OrvexEngine::kEngineImageName, "OrvexEngine", "Renderer", OrvexEngine::Component)
{
    using OrvexEngine::Renderer;
    c.Flags(kTypeAttributePublic);
    c.Method<&Renderer::get_enabled>("get_enabled");
    c.Method<&Renderer::set_enabled>("set_enabled");
    c.Method<&Renderer::get_material>("get_material");
    c.Method<&Renderer::set_material>("set_material");
    c.Method<&Renderer::get_bounds>("get_bounds");
    c.Method<&Renderer::get_isVisible>("get_isVisible");
    c.Method<&Renderer::get_sortingLayerID>("get_sortingLayerID");
    c.Method<&Renderer::get_sortingOrder>("get_sortingOrder");
    c.Method<&Renderer::set_sortingOrder>("set_sortingOrder");
    c.Property("enabled", "get_enabled", "set_enabled");
    c.Property("material", "get_material", "set_material");
    c.Property("bounds", "get_bounds");
    c.Property("isVisible", "get_isVisible");
    c.Property("sortingLayerID", "get_sortingLayerID");
    c.Property("sortingOrder", "get_sortingOrder", "set_sortingOrder");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SpriteRenderer, OrvexEngine::kEngineImageName, "OrvexEngine", "SpriteRenderer",
                    OrvexEngine::Renderer)
{
    using OrvexEngine::SpriteRenderer;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&SpriteRenderer::set_sprite>("set_sprite");
    c.Method<&SpriteRenderer::get_color>("get_color");
    c.Method<&SpriteRenderer::set_color>("set_color");
    c.Property("sprite", nullptr, "set_sprite");
    c.Property("color", "get_color", "set_color");
}

XELCOR_DEFINE_CLASS(OrvexEngine::TrailRenderer, OrvexEngine::kEngineImageName, "OrvexEngine", "TrailRenderer",
                    OrvexEngine::Renderer)
{
    using OrvexEngine::TrailRenderer;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&TrailRenderer::set_time>("set_time");
    c.Method<&TrailRenderer::set_startWidth>("set_startWidth");
    c.Method<&TrailRenderer::set_endWidth>("set_endWidth");
    c.Property("time", nullptr, "set_time");
    c.Property("startWidth", nullptr, "set_startWidth");
    c.Property("endWidth", nullptr, "set_endWidth");
}

XELCOR_DEFINE_CLASS(OrvexEngine::LineRenderer, OrvexEngine::kEngineImageName, "OrvexEngine", "LineRenderer",
                    OrvexEngine::Renderer)
{
    using OrvexEngine::LineRenderer;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&LineRenderer::SetVertexCount>("SetVertexCount");
    c.Method<&LineRenderer::SetPosition>("SetPosition");
}

namespace OrvexEngine
{
using namespace InternalCalls;

bool Renderer::get_enabled() { return Renderer_get_enabled::Invoke(this); }
void Renderer::set_enabled(bool value) { Renderer_set_enabled::Invoke(this, value); }
Material* Renderer::get_material() { return ManagedAs<Material>(Renderer_get_material::Invoke(this)); }
void Renderer::set_material(Material* value) { Renderer_set_material::Invoke(this, value); }

Bounds Renderer::get_bounds()
{
    Bounds value{};
    Renderer_INTERNAL_get_bounds::Invoke(this, &value);
    return value;
}

bool Renderer::get_isVisible() { return Renderer_get_isVisible::Invoke(this); }
int32_t Renderer::get_sortingLayerID() { return Renderer_get_sortingLayerID::Invoke(this); }
int32_t Renderer::get_sortingOrder() { return Renderer_get_sortingOrder::Invoke(this); }
void Renderer::set_sortingOrder(int32_t value) { Renderer_set_sortingOrder::Invoke(this, value); }

void SpriteRenderer::set_sprite(Sprite* value) { SpriteRenderer_SetSprite_INTERNAL::Invoke(this, value); }

Color SpriteRenderer::get_color()
{
    Color value{};
    SpriteRenderer_INTERNAL_get_color::Invoke(this, &value);
    return value;
}

void SpriteRenderer::set_color(Color value) { SpriteRenderer_INTERNAL_set_color::Invoke(this, &value); }

void TrailRenderer::set_time(float value) { TrailRenderer_set_time::Invoke(this, value); }
void TrailRenderer::set_startWidth(float value) { TrailRenderer_set_startWidth::Invoke(this, value); }
void TrailRenderer::set_endWidth(float value) { TrailRenderer_set_endWidth::Invoke(this, value); }

void LineRenderer::SetVertexCount(int32_t count) { LineRenderer_INTERNAL_CALL_SetVertexCount::Invoke(this, count); }
void LineRenderer::SetPosition(int32_t index, Vector3 position) { LineRenderer_INTERNAL_CALL_SetPosition::Invoke(this, index, &position); }
}
