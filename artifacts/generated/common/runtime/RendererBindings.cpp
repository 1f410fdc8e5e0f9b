// The native side of OrvexEngine.Renderer, SpriteRenderer, TrailRenderer and LineRenderer:
// renderer state, per-renderer material instances and the line and trail settings.
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include <iterator>

#include "Managed/EngineAPI/Components/RendererInternalCalls.h"
#include "Managed/EngineAPI/Math/Bounds.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/MeshesRenderers/LineRenderer.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/MeshesRenderers/TrailRenderer.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"

namespace
{
// Equal size is what is checked; the code below copies member by member, so it does not depend on
// the order of the fields.
static_assert(sizeof(OrvexEngine::Bounds) == sizeof(AABB), "bounds cross as centre and extents");
static_assert(sizeof(OrvexEngine::Color) == sizeof(ColorRGBA), "colours cross as four floats");

// Returns a reference, so an unusable receiver has to be dealt with inside InternalCallReceiver;
// the callers here have no null case.
Renderer& Self(XelcorObject* self) { return InternalCallReceiver<Renderer>(self); }

// A null or destroyed argument counts as none.
template <class T>
T* OptionalArgument(XelcorObject* wrapper)
{
    Object* object = NativeOfWrapper(wrapper);
    // The class test guards the static_cast. An object of another class is treated like no
    // argument, without an exception.
    return object != nullptr && object->IsDerivedFrom(T::kClassID) ? static_cast<T*>(object) : nullptr;
}

bool Renderer_get_enabled(XelcorObject* self) { return Self(self).GetEnabled(); }
void Renderer_set_enabled(XelcorObject* self, bool enabled) { Self(self).SetEnabled(enabled); }

XelcorObject* Renderer_get_material(XelcorObject* self)
{
    // The lookup goes through the script-specific helper, not a plain getter, and the native
    // material is then given its managed wrapper, or a new one if it has none.
    return GetOrCreateManagedWrapper(RendererGetMaterialFromScript(Self(self)));
}

void Renderer_set_material(XelcorObject* self, XelcorObject* material)
{
    // The receiver is resolved before the argument, so a bad receiver is dealt with before the
    // material is looked at.
    Renderer& renderer = Self(self);
    // A null, destroyed or wrongly typed material arrives as nullptr, which is how a script takes
    // the material away.
    RendererSetMaterialFromScript(renderer, OptionalArgument<Material>(material));
}

// The box is written through result because it is a structure. Every path that gets past the
// receiver writes it.
void Renderer_INTERNAL_get_bounds(XelcorObject* self, OrvexEngine::Bounds* result)
{
    Renderer& renderer = Self(self);
    AABB bounds;
    GameObject* gameObject = renderer.GetGameObject();
    // The game object is tested first, since it is dereferenced in the second test. If either
    // fails, the box is set to zero size at the origin, so the script does not get whatever was
    // left in bounds. Otherwise centre 1 with extent 0.5 means 0.5 to 1.5 along that axis.
    if (gameObject == nullptr || !GetRendererWorldBounds(*gameObject, bounds))
        bounds = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    *result = OrvexEngine::Bounds{OrvexEngine::Vector3{bounds.m_Center.x, bounds.m_Center.y, bounds.m_Center.z},
                                  OrvexEngine::Vector3{bounds.m_Extent.x, bounds.m_Extent.y, bounds.m_Extent.z}};
}

bool Renderer_get_isVisible(XelcorObject* self) { return Self(self).IsVisible(); }
int32_t Renderer_get_sortingLayerID(XelcorObject* self) { return Self(self).GetSortingLayerID(); }
int32_t Renderer_get_sortingOrder(XelcorObject* self) { return Self(self).GetSortingOrder(); }
// Uses the script-specific helper, while the getter reads the renderer directly; native code that
// calls another setter would bypass that helper.
void Renderer_set_sortingOrder(XelcorObject* self, int32_t order) { RendererSetSortingOrderFromScript(Self(self), order); }

void SpriteRenderer_SetSprite_INTERNAL(XelcorObject* self, XelcorObject* sprite)
{
    SpriteRenderer& renderer = InternalCallReceiver<SpriteRenderer>(self);
    // A sprite that is null, destroyed or of another class becomes nullptr here.
    Sprite* native = OptionalArgument<Sprite>(sprite);
    // The renderer is given the sprite's instance ID, not its pointer; 0 stands for no sprite.
    renderer.SetSprite(native != nullptr ? native->GetInstanceID() : 0);
}

void SpriteRenderer_INTERNAL_get_color(XelcorObject* self, OrvexEngine::Color* result)
{
    // The reference points into the renderer's own data, so the components are copied out to the
    // script's structure at once.
    const ColorRGBA& color = InternalCallReceiver<SpriteRenderer>(self).GetColor();
    *result = OrvexEngine::Color{color.r, color.g, color.b, color.a};
}

void SpriteRenderer_INTERNAL_set_color(XelcorObject* self, OrvexEngine::Color* color)
{
    // The components are passed on unclamped, so values outside 0 to 1 reach the renderer
    // unchanged.
    InternalCallReceiver<SpriteRenderer>(self).SetColor(ColorRGBA(color->r, color->g, color->b, color->a));
}

// The trail setters resolve the receiver as a TrailRenderer, not through Self, because these
// settings do not exist on the base class. The values are not checked here.
void TrailRenderer_set_time(XelcorObject* self, float value) { InternalCallReceiver<TrailRenderer>(self).SetTime(value); }
void TrailRenderer_set_startWidth(XelcorObject* self, float value) { InternalCallReceiver<TrailRenderer>(self).SetStartWidth(value); }
void TrailRenderer_set_endWidth(XelcorObject* self, float value) { InternalCallReceiver<TrailRenderer>(self).SetEndWidth(value); }

void LineRenderer_INTERNAL_CALL_SetVertexCount(XelcorObject* self, int32_t count)
{
    // The count is handed over as given, negative values included; limits are left to the
    // renderer.
    InternalCallReceiver<LineRenderer>(self).SetVertexCount(count);
}

void LineRenderer_INTERNAL_CALL_SetPosition(XelcorObject* self, int32_t index, OrvexEngine::Vector3* position)
{
    // The position is copied into a native vector, so the script's pointer is needed only during
    // this call. The index is not checked here.
    InternalCallReceiver<LineRenderer>(self).SetPosition(index, Vector3f(position->x, position->y, position->z));
}

// There is one table per script class. A function above becomes callable from scripts through its
// entry in the matching list.
const xelcor::InternalCallEntry kRendererCalls[] = {ORVEX_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kSpriteRendererCalls[] = {ORVEX_SPRITE_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kTrailRendererCalls[] = {ORVEX_TRAIL_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kLineRendererCalls[] = {ORVEX_LINE_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

void AddRendererBindings()
{
    // These calls hand over the static tables; until they have run, the scripts have no binding to
    // the functions above.
    AddInternalCallTable(kRendererCalls);
    AddInternalCallTable(kSpriteRendererCalls);
    AddInternalCallTable(kTrailRendererCalls);
    AddInternalCallTable(kLineRendererCalls);
}
