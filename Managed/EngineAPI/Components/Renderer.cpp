/*
 * Binds the renderer classes to managed code and forwards each accessor to a native call. The
 * macros at the top turn the call lists into wrapper types, the class definitions publish members
 * under their script names, and the method bodies at the end invoke the wrappers with this as the
 * receiver. No value is kept on this side, so a read goes to the native renderer each time.
 */
#include "Managed/EngineAPI/Components/Renderer.h"

#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/RendererInternalCalls.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
// Each list entry becomes a type in InternalCalls, and the bodies below call its Invoke. The
// wrappers therefore have to be expanded before those bodies.
ORVEX_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_SPRITE_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_TRAIL_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_LINE_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

// Component is named as the base here as well as in the C++ struct; the two must agree.
XELCOR_DEFINE_CLASS(OrvexEngine::Renderer, OrvexEngine::kEngineImageName, "OrvexEngine", "Renderer", OrvexEngine::Component)
{
    using OrvexEngine::Renderer;
    // Not sealed, unlike the four classes below, which derive from it.
    c.Flags(kTypeAttributePublic);
    c.Property<&Renderer::get_enabled, &Renderer::set_enabled>("enabled");
    c.Property<&Renderer::get_material, &Renderer::set_material>("material");
    c.Property<&Renderer::get_bounds>("bounds");
    c.Property<&Renderer::get_isVisible>("isVisible");
    // Only a getter is given, so scripts can read the layer ID but not assign it through this
    // property; sortingOrder below has both.
    c.Property<&Renderer::get_sortingLayerID>("sortingLayerID");
    c.Property<&Renderer::get_sortingOrder, &Renderer::set_sortingOrder>("sortingOrder");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SpriteRenderer, OrvexEngine::kEngineImageName, "OrvexEngine", "SpriteRenderer",
                    OrvexEngine::Renderer)
{
    using OrvexEngine::SpriteRenderer;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // nullptr in the getter's place makes the property write-only for scripts.
    c.Property<nullptr, &SpriteRenderer::set_sprite>("sprite");
    c.Property<&SpriteRenderer::get_color, &SpriteRenderer::set_color>("color");
}

XELCOR_DEFINE_CLASS(OrvexEngine::TrailRenderer, OrvexEngine::kEngineImageName, "OrvexEngine", "TrailRenderer",
                    OrvexEngine::Renderer)
{
    using OrvexEngine::TrailRenderer;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // All three trail properties are write-only, as the class declares no getters for them.
    c.Property<nullptr, &TrailRenderer::set_time>("time");
    c.Property<nullptr, &TrailRenderer::set_startWidth>("startWidth");
    c.Property<nullptr, &TrailRenderer::set_endWidth>("endWidth");
}

XELCOR_DEFINE_CLASS(OrvexEngine::LineRenderer, OrvexEngine::kEngineImageName, "OrvexEngine", "LineRenderer",
                    OrvexEngine::Renderer)
{
    using OrvexEngine::LineRenderer;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // These are registered as plain methods, since a position needs an index beside its value.
    c.Method<&LineRenderer::SetVertexCount>("SetVertexCount");
    c.Method<&LineRenderer::SetPosition>("SetPosition");
}

XELCOR_DEFINE_CLASS(OrvexEngine::MeshRenderer, OrvexEngine::kEngineImageName, "OrvexEngine", "MeshRenderer",
                    OrvexEngine::Renderer)
{
    // Only the type itself is registered; enabled, material and the rest come from Renderer.
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}

namespace OrvexEngine
{
using namespace InternalCalls;

bool Renderer::get_enabled() { return Renderer_get_enabled::Invoke(this); }
void Renderer::set_enabled(bool value) { Renderer_set_enabled::Invoke(this, value); }
// The wrapper returns an untyped XelcorObject pointer, which ManagedAs turns into the declared
// type.
Material* Renderer::get_material() { return ManagedAs<Material>(Renderer_get_material::Invoke(this)); }
void Renderer::set_material(Material* value) { Renderer_set_material::Invoke(this, value); }

Bounds Renderer::get_bounds()
{
    // The call returns void and writes the bounds through the pointer, so a local is zeroed first
    // and then returned by value.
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
    // Same pattern as get_bounds: the native side fills the local through its address.
    Color value{};
    SpriteRenderer_INTERNAL_get_color::Invoke(this, &value);
    return value;
}

// The address is that of the by-value parameter, which lives only until this method returns.
void SpriteRenderer::set_color(Color value) { SpriteRenderer_INTERNAL_set_color::Invoke(this, &value); }

void TrailRenderer::set_time(float value) { TrailRenderer_set_time::Invoke(this, value); }
void TrailRenderer::set_startWidth(float value) { TrailRenderer_set_startWidth::Invoke(this, value); }
void TrailRenderer::set_endWidth(float value) { TrailRenderer_set_endWidth::Invoke(this, value); }

void LineRenderer::SetVertexCount(int32_t count) { LineRenderer_INTERNAL_CALL_SetVertexCount::Invoke(this, count); }
// The index travels by value and the position by address, matching the int32_t and Vector3 pointer
// in the call list.
void LineRenderer::SetPosition(int32_t index, Vector3 position) { LineRenderer_INTERNAL_CALL_SetPosition::Invoke(this, index, &position); }
}
