// The native side of OrvexEngine.Canvas, OrvexEngine.CanvasGroup and OrvexEngine.CanvasRenderer,
// the pixel snapping of OrvexEngine.RectTransformUtility, and the managed "SendWillRenderCanvases"
// the canvas manager runs before its batch updates.
#include "artifacts/generated/common/runtime/EngineBindings.h"
#include "artifacts/generated/common/runtime/BindingSupport.h"

#include <cstddef>
#include <vector>

#include "Managed/EngineAPI/Components/CanvasInternalCalls.h"
#include "Managed/EngineAPI/Components/UIVertex.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasGroup.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasPixelSnap.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"
#include "Runtime/TextCanvasGUI/Text/UIVertex.h"
#include "Runtime/TexturesImages/Texture.h"

using UI::Canvas;
using UI::CanvasGroup;
using UI::CanvasRenderer;
using EngineBindings::FillManagedList;
using EngineBindings::ReadManagedList;
using EngineBindings::RequireManagedListOf;

namespace
{
// The managed pre-render notice and the list element classes the stream calls make arrays of.
struct CanvasScriptingMethods
{
    // Can be empty, so SendWillRenderCanvases tests it with IsEmpty before building an invocation.
    ScriptingMethodHandle sendWillRenderCanvases;
    // Element class that RequireIndexList demands of an index list, and the one handed to
    // PrepareStream when the split writes such a list.
    ScriptingClassPtr int32Class = nullptr;
    // Element class that RequireVertexList demands of a vertex list, and the one
    // CreateUIVertexStreamInternal passes on when it fills that list.
    ScriptingClassPtr uiVertexClass = nullptr;
};
// Null means the cache is not filled. That is the state at start and again after
// ClearCanvasScriptingMethods, and GetCanvasScriptingMethods fills it on the next use.
CanvasScriptingMethods* gCanvasMethods = nullptr;
// Kept apart from the pointer because clearing the cache nulls the pointer while the callbacks
// stay registered. Testing the pointer instead would register them again after each clear.
bool gCanvasMethodsRegistered = false;

// Looks the method and classes up by assembly, namespace and name. It serves both as a registered
// callback and as the lazy fill in GetCanvasScriptingMethods, so it has to work with or without an
// existing record.
void FillCanvasScriptingMethods()
{
    // An existing record is reused and its fields are overwritten in place, so filling twice
    // without a clear between does not leak the first one.
    if (gCanvasMethods == nullptr)
        gCanvasMethods = NewLabeled<CanvasScriptingMethods>(kMemScriptManager);
    gCanvasMethods->sendWillRenderCanvases =
        FindScriptingMethod("OrvexEngine.dll", "OrvexEngine", "Canvas", "SendWillRenderCanvases");
    gCanvasMethods->int32Class = FindScriptingClass("mscorlib.dll", "System", "Int32");
    gCanvasMethods->uiVertexClass = FindScriptingClass("OrvexEngine.dll", "OrvexEngine", "UIVertex");
}

// Drops the cached handles, so that none found before the clear is used after it. A reference
// obtained earlier from GetCanvasScriptingMethods dangles once this has run.
void ClearCanvasScriptingMethods()
{
    // The label must be the one used by NewLabeled in FillCanvasScriptingMethods.
    DeleteLabeled(gCanvasMethods, kMemScriptManager);
    gCanvasMethods = nullptr;
}

// Single way in to the cache for the rest of the bindings. The first call registers the fill and
// clear callbacks, and any call that finds the record missing fills it, so the returned reference
// is to a filled record. Fetch it anew for each use instead of storing it, since a clear deletes
// the record.
const CanvasScriptingMethods& GetCanvasScriptingMethods()
{
    if (!gCanvasMethodsRegistered)
    {
        RegisterScriptingClassCacheCallbacks(&FillCanvasScriptingMethods, &ClearCanvasScriptingMethods);
        gCanvasMethodsRegistered = true;
    }
    // Tested apart from the registration flag, because after a clear the flag is still true while
    // the record is gone.
    if (gCanvasMethods == nullptr)
        FillCanvasScriptingMethods();
    return *gCanvasMethods;
}

// Installed by AddCanvasBindings as the will-render callback. It invokes the managed method with
// no receiver and no arguments, and does nothing when the scripting classes or the method are not
// there.
void SendWillRenderCanvases()
{
    // Checked before the cache is touched, because GetCanvasScriptingMethods would otherwise look
    // up classes while the core scripting classes are absent.
    if (!HasCoreScriptingClasses())
        return;
    const ScriptingMethodHandle& method = GetCanvasScriptingMethods().sendWillRenderCanvases;
    if (method.IsEmpty())
        return;
    // A managed exception is logged by the invocation; the batch update runs regardless.
    ScriptingInvocation invocation(method);
    // Receives the managed exception, if one is thrown. It is not examined afterwards, so a
    // failing handler does not change what the caller does next.
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}

// Turns an object argument into its native counterpart, or into null when the wrapper has no
// native object or that object is not a T. The class check must come before the static_cast, which
// checks nothing by itself. Callers therefore treat an argument of the wrong class just like a
// missing one, with no exception raised here.
template <class T>
T* NativeArgument(XelcorObject* wrapper)
{
    Object* object = NativeOfWrapper(wrapper);
    return object != nullptr && object->IsDerivedFrom(T::kClassID) ? static_cast<T*>(object) : nullptr;
}

// Counterpart of NativeArgument for results: a missing native object becomes a managed null, and
// GetOrCreateManagedWrapper is not called for it.
ScriptingObjectPtr WrapperOrNull(Object* object)
{
    return object != nullptr ? GetOrCreateManagedWrapper(object) : nullptr;
}

// ---- Canvas ----

Canvas& CanvasOf(XelcorObject* self) { return InternalCallReceiver<Canvas>(self); }

int32_t Canvas_get_renderMode(XelcorObject* self) { return CanvasOf(self).GetRenderMode(); }
bool Canvas_get_isRootCanvas(XelcorObject* self) { return CanvasOf(self).IsRootCanvas(); }
// Managed code gets null when the canvas has no camera.
XelcorObject* Canvas_get_worldCamera(XelcorObject* self) { return WrapperOrNull(CanvasOf(self).GetCamera()); }
float Canvas_get_scaleFactor(XelcorObject* self) { return CanvasOf(self).GetScaleFactor(); }
void Canvas_set_scaleFactor(XelcorObject* self, float value) { CanvasOf(self).SetScaleFactor(value); }
float Canvas_get_referencePixelsPerUnit(XelcorObject* self) { return CanvasOf(self).GetReferencePixelsPerUnit(); }
void Canvas_set_referencePixelsPerUnit(XelcorObject* self, float value) { CanvasOf(self).SetReferencePixelsPerUnit(value); }
bool Canvas_get_pixelPerfect(XelcorObject* self) { return CanvasOf(self).GetPixelPerfect(); }
int32_t Canvas_get_renderOrder(XelcorObject* self) { return CanvasOf(self).GetRenderOrder(); }
bool Canvas_get_overrideSorting(XelcorObject* self) { return CanvasOf(self).GetOverrideSorting(); }
void Canvas_set_overrideSorting(XelcorObject* self, bool value) { CanvasOf(self).SetOverrideSorting(value); }
int32_t Canvas_get_sortingOrder(XelcorObject* self) { return CanvasOf(self).GetSortingOrder(); }
// The order is narrowed to 16 bits on its way to the canvas, so the range that passes unchanged is
// -32768 to 32767. A value of 32768 arrives as -32768.
void Canvas_set_sortingOrder(XelcorObject* self, int32_t value) { CanvasOf(self).SetSortingOrder(int16_t(value)); }
int32_t Canvas_get_sortingLayerID(XelcorObject* self) { return CanvasOf(self).GetSortingLayerID(); }
void Canvas_set_sortingLayerID(XelcorObject* self, int32_t id) { CanvasOf(self).SetSortingLayerID(id); }
XelcorObject* Canvas_GetDefaultCanvasMaterial() { return WrapperOrNull(UI::GetDefaultCanvasMaterial()); }

// ---- CanvasGroup ----

CanvasGroup& GroupOf(XelcorObject* self) { return InternalCallReceiver<CanvasGroup>(self); }

float CanvasGroup_get_alpha(XelcorObject* self) { return GroupOf(self).GetAlpha(); }
void CanvasGroup_set_alpha(XelcorObject* self, float alpha) { GroupOf(self).SetAlpha(alpha); }
bool CanvasGroup_get_interactable(XelcorObject* self) { return GroupOf(self).GetInteractable(); }
bool CanvasGroup_get_blocksRaycasts(XelcorObject* self) { return GroupOf(self).GetBlocksRaycasts(); }
bool CanvasGroup_get_ignoreParentGroups(XelcorObject* self) { return GroupOf(self).GetIgnoreParentGroups(); }

// ---- CanvasRenderer ----

CanvasRenderer& RendererOf(XelcorObject* self) { return InternalCallReceiver<CanvasRenderer>(self); }

// The managed struct comes in by pointer and is rebuilt member by member, so this call does not
// depend on Color and ColorRGBA sharing a memory layout.
void CanvasRenderer_INTERNAL_CALL_SetColor(XelcorObject* self, OrvexEngine::Color* color)
{
    CanvasRenderer& renderer = RendererOf(self);
    // The code below dereferences the pointer, so it relies on the raise not returning. The other
    // pointer checks in these calls rely on the same thing.
    if (color == nullptr)
        RaiseArgumentException("%s", "color");
    renderer.SetColor(ColorRGBA(color->r, color->g, color->b, color->a));
}

// The result goes back through the caller's struct instead of a return value. The struct is
// written only after the null check has passed.
void CanvasRenderer_INTERNAL_CALL_GetColor(XelcorObject* self, OrvexEngine::Color* color)
{
    CanvasRenderer& renderer = RendererOf(self);
    if (color == nullptr)
        RaiseArgumentException("%s", "color");
    const ColorRGBA& value = renderer.GetColor();
    *color = OrvexEngine::Color{value.r, value.g, value.b, value.a};
}

void CanvasRenderer_INTERNAL_CALL_EnableRectClipping(XelcorObject* self, OrvexEngine::Rect* rect)
{
    CanvasRenderer& renderer = RendererOf(self);
    if (rect == nullptr)
        RaiseArgumentException("%s", "rect");
    // The third and fourth values are a size and not a far corner: an m_XMin of 10 with an m_Width
    // of 100 describes a clip that ends at x = 110.
    renderer.EnableRectClipping(Rectf(rect->m_XMin, rect->m_YMin, rect->m_Width, rect->m_Height));
}

void CanvasRenderer_DisableRectClipping(XelcorObject* self) { RendererOf(self).DisableRectClipping(); }
void CanvasRenderer_set_hasPopInstruction(XelcorObject* self, bool value) { RendererOf(self).SetHasPopInstruction(value); }
int32_t CanvasRenderer_get_materialCount(XelcorObject* self) { return RendererOf(self).GetMaterialCount(); }
void CanvasRenderer_set_materialCount(XelcorObject* self, int32_t count) { RendererOf(self).SetMaterialCount(count); }
// A null material, or an object that is not a Material, reaches the renderer as null through
// NativeArgument. The index is passed on unchanged.
void CanvasRenderer_SetMaterial(XelcorObject* self, XelcorObject* material, int32_t index)
{
    RendererOf(self).SetMaterial(NativeArgument<Material>(material), index);
}
void CanvasRenderer_set_popMaterialCount(XelcorObject* self, int32_t count) { RendererOf(self).SetPopMaterialCount(count); }
void CanvasRenderer_SetPopMaterial(XelcorObject* self, XelcorObject* material, int32_t index)
{
    RendererOf(self).SetPopMaterial(NativeArgument<Material>(material), index);
}
// Takes any class derived from Texture, since NativeArgument tests descent and not an exact class
// match.
void CanvasRenderer_SetTexture(XelcorObject* self, XelcorObject* texture)
{
    RendererOf(self).SetTexture(NativeArgument<Texture>(texture));
}
void CanvasRenderer_SetMesh(XelcorObject* self, XelcorObject* mesh) { RendererOf(self).SetMesh(NativeArgument<Mesh>(mesh)); }
void CanvasRenderer_Clear(XelcorObject* self) { RendererOf(self).Clear(); }
bool CanvasRenderer_get_cull(XelcorObject* self) { return RendererOf(self).GetCull(); }
void CanvasRenderer_set_cull(XelcorObject* self, bool cull) { RendererOf(self).SetCull(cull); }
int32_t CanvasRenderer_get_absoluteDepth(XelcorObject* self) { return RendererOf(self).GetAbsoluteDepth(); }
bool CanvasRenderer_get_hasMoved(XelcorObject* self) { return RendererOf(self).GetHasMoved(); }

// ---- Vertex streams ----

constexpr const char* kNullStreamMessage = "A vertex stream list cannot be null";

// Guards the later raw access to the list as UIVertex records. It runs before ReadManagedList in
// each stream call, since a list with another element type would be read with the wrong stride and
// field offsets.
void RequireVertexList(XelcorObject* vertices)
{
    RequireManagedListOf(vertices, GetCanvasScriptingMethods().uiVertexClass, kNullStreamMessage);
}

// Does for index lists what RequireVertexList does for vertices, demanding Int32 elements so that
// the storage can be used as int32_t values.
void RequireIndexList(XelcorObject* indices)
{
    RequireManagedListOf(indices, GetCanvasScriptingMethods().int32Class, kNullStreamMessage);
}

// Every stream list is checked before any is read or written, so a list of another element type
// (reachable through reflection) fails the whole call and leaves every list as it was.
void RequireStreamLists(XelcorObject* positions, XelcorObject* colors, XelcorObject* uv0s, XelcorObject* uv1s,
                        XelcorObject* normals, XelcorObject* tangents)
{
    // The six stream element types are core classes and come from the shared class record.
    // UIVertex and Int32 come from this group's own cache.
    const CoreScriptingClasses& classes = GetCoreScriptingClasses();
    RequireManagedListOf(positions, classes.vector3, kNullStreamMessage);
    RequireManagedListOf(colors, classes.color32, kNullStreamMessage);
    RequireManagedListOf(uv0s, classes.vector2, kNullStreamMessage);
    RequireManagedListOf(uv1s, classes.vector2, kNullStreamMessage);
    RequireManagedListOf(normals, classes.vector3, kNullStreamMessage);
    RequireManagedListOf(tangents, classes.vector4, kNullStreamMessage);
}

// Replaces the contents of a managed list with the values of a native vector. T must have the same
// layout as the managed element class, because the elements are passed as untyped memory with only
// sizeof(T) to describe them.
template <class T>
void FillStream(XelcorObject* list, ScriptingClassPtr elementClass, const std::vector<T>& values)
{
    FillManagedList(list, elementClass, values.data(), values.size(), sizeof(T));
}

// Readies a managed list for count elements and returns its storage as T, for the caller to fill
// directly without a temporary vector. The caller must write all count elements, and T must match
// the layout of the element class.
template <class T>
T* PrepareStream(XelcorObject* list, ScriptingClassPtr elementClass, uint32_t count)
{
    return static_cast<T*>(EngineBindings::PrepareManagedList(list, elementClass, count, sizeof(T)));
}

// Takes interleaved vertices apart into six parallel lists. Each list is prepared for exactly as
// many elements as there are vertices, so element i of every stream belongs to vertex i: four
// vertices give four positions, four colors and so on. CreateUIVertexStreamInternal is the reverse
// step.
void CanvasRenderer_SplitUIVertexStreamsInternal(XelcorObject* vertices, XelcorObject* positions, XelcorObject* colors,
                                                 XelcorObject* uv0s, XelcorObject* uv1s, XelcorObject* normals,
                                                 XelcorObject* tangents)
{
    RequireVertexList(vertices);
    RequireStreamLists(positions, colors, uv0s, uv1s, normals, tangents);
    // Done after all the checks, because it views the list's storage as native UIVertex records.
    // The static_assert further down keeps that view valid.
    const EngineBindings::ManagedListElements source = ReadManagedList(vertices, sizeof(UIVertex));
    const auto* data = static_cast<const UIVertex*>(source.data);
    const uint32_t count = source.count;
    const CoreScriptingClasses& classes = GetCoreScriptingClasses();
    // Written in place: the stream lists are checked to be none of the vertex list, so growing
    // one never moves the records being read. The same list given twice ends with the later stream.
    auto* p = PrepareStream<Vector3f>(positions, classes.vector3, count);
    auto* c = PrepareStream<ColorRGBA32>(colors, classes.color32, count);
    auto* u0 = PrepareStream<Vector2f>(uv0s, classes.vector2, count);
    auto* u1 = PrepareStream<Vector2f>(uv1s, classes.vector2, count);
    auto* n = PrepareStream<Vector3f>(normals, classes.vector3, count);
    auto* t = PrepareStream<Vector4f>(tangents, classes.vector4, count);
    // With an empty vertex list the loop does not run, and the streams have been prepared for zero
    // elements.
    for (uint32_t i = 0; i < count; ++i)
    {
        const UIVertex& vertex = data[i];
        p[i] = vertex.position;
        c[i] = vertex.color;
        u0[i] = vertex.uv0;
        u1[i] = vertex.uv1;
        n[i] = vertex.normal;
        t[i] = vertex.tangent;
    }
}

// Writes the trivial index list, in which each vertex is used once and in order: three vertices
// give 0, 1, 2. Only the number of vertices matters here, and their contents are not looked at.
void CanvasRenderer_SplitIndiciesStreamsInternal(XelcorObject* vertices, XelcorObject* indices)
{
    RequireVertexList(vertices);
    RequireIndexList(indices);
    const EngineBindings::ManagedListElements source = ReadManagedList(vertices, sizeof(UIVertex));
    auto* sequence = PrepareStream<int32_t>(indices, GetCanvasScriptingMethods().int32Class, source.count);
    for (uint32_t i = 0; i < source.count; ++i)
        sequence[i] = int32_t(i);
}

// Builds the vertex list by picking from the six streams through the index list. The result has
// one vertex per index and not one per position, so six indices over four positions yield six
// vertices, with the shared corners duplicated. The streams may differ in length as long as each
// index lies within all of them. An empty index list produces an empty vertex list.
void CanvasRenderer_CreateUIVertexStreamInternal(XelcorObject* vertices, XelcorObject* positions, XelcorObject* colors,
                                                 XelcorObject* uv0s, XelcorObject* uv1s, XelcorObject* normals,
                                                 XelcorObject* tangents, XelcorObject* indices)
{
    RequireVertexList(vertices);
    RequireStreamLists(positions, colors, uv0s, uv1s, normals, tangents);
    RequireIndexList(indices);
    const EngineBindings::ManagedListElements p = ReadManagedList(positions, sizeof(Vector3f));
    const EngineBindings::ManagedListElements c = ReadManagedList(colors, sizeof(ColorRGBA32));
    const EngineBindings::ManagedListElements u0 = ReadManagedList(uv0s, sizeof(Vector2f));
    const EngineBindings::ManagedListElements u1 = ReadManagedList(uv1s, sizeof(Vector2f));
    const EngineBindings::ManagedListElements n = ReadManagedList(normals, sizeof(Vector3f));
    const EngineBindings::ManagedListElements t = ReadManagedList(tangents, sizeof(Vector4f));
    const EngineBindings::ManagedListElements k = ReadManagedList(indices, sizeof(int32_t));
    const auto* order = static_cast<const int32_t*>(k.data);
    // Every index is checked before anything is written.
    for (uint32_t i = 0; i < k.count; ++i)
    {
        // Must be non-negative and below the length of every stream. With four positions but only
        // three colors, index 3 is refused, and the vertex list keeps its old contents.
        const int64_t index = order[i];
        if (index < 0 || index >= p.count || index >= c.count || index >= u0.count || index >= u1.count ||
            index >= n.count || index >= t.count)
            RaiseArgumentException("Index %d is outside the vertex streams", int(order[i]));
    }
    // Collected in a native vector first and handed to the managed list in one go at the end.
    std::vector<UIVertex> out(k.count);
    for (uint32_t i = 0; i < k.count; ++i)
    {
        // The cast cannot turn a negative index into a huge one, because the loop above has
        // already refused negative values.
        const uint32_t index = uint32_t(order[i]);
        out[i].position = static_cast<const Vector3f*>(p.data)[index];
        out[i].color = static_cast<const ColorRGBA32*>(c.data)[index];
        out[i].uv0 = static_cast<const Vector2f*>(u0.data)[index];
        out[i].uv1 = static_cast<const Vector2f*>(u1.data)[index];
        out[i].normal = static_cast<const Vector3f*>(n.data)[index];
        out[i].tangent = static_cast<const Vector4f*>(t.data)[index];
    }
    // Replaces whatever the vertex list held before; the new vertices are not appended.
    FillStream(vertices, GetCanvasScriptingMethods().uiVertexClass, out);
}

// ---- Pixel snapping ----

void RectTransformUtility_INTERNAL_CALL_PixelAdjustPoint(OrvexEngine::Vector2* point, XelcorObject* element,
                                                         XelcorObject* canvas, OrvexEngine::Vector2* result)
{
    if (point == nullptr || result == nullptr)
        RaiseArgumentException("%s", "point");
    // The snapped point is complete before the result is written, so point and result may be the
    // same struct. An element or canvas that is null or of another class is passed on as null. Any
    // Transform is accepted as the element.
    const Vector2f snapped =
        UI::PixelAdjustPoint(Vector2f(point->x, point->y), NativeArgument<Transform>(element), NativeArgument<Canvas>(canvas));
    *result = OrvexEngine::Vector2{snapped.x, snapped.y};
}

void RectTransformUtility_INTERNAL_CALL_PixelAdjustRect(XelcorObject* rect, XelcorObject* canvas, OrvexEngine::Rect* result)
{
    if (result == nullptr)
        RaiseArgumentException("%s", "rect");
    // Stricter than the point version: the object must be a RectTransform, and a plain Transform
    // is passed on as null.
    const Rectf snapped = UI::PixelAdjustRect(NativeArgument<RectTransform>(rect), NativeArgument<Canvas>(canvas));
    *result = OrvexEngine::Rect{snapped.x, snapped.y, snapped.width, snapped.height};
}

// The stream calls move whole vertices between native and managed memory with no conversion per
// field, so size and field offsets have to agree. Reordering or resizing a field on one side alone
// stops the build here instead of scrambling vertices at run time.
static_assert(sizeof(UIVertex) == sizeof(OrvexEngine::UIVertex) &&
                  offsetof(UIVertex, normal) == XELCOR_OFFSETOF(OrvexEngine::UIVertex, normal) &&
                  offsetof(UIVertex, color) == XELCOR_OFFSETOF(OrvexEngine::UIVertex, color) &&
                  offsetof(UIVertex, uv0) == XELCOR_OFFSETOF(OrvexEngine::UIVertex, uv0) &&
                  offsetof(UIVertex, uv1) == XELCOR_OFFSETOF(OrvexEngine::UIVertex, uv1) &&
                  offsetof(UIVertex, tangent) == XELCOR_OFFSETOF(OrvexEngine::UIVertex, tangent),
              "UIVertex crosses with its managed layout");

// Each table is made by expanding a call list macro with the entry macro, so the lists themselves
// live in the included headers. A call added to one of them needs a matching function above.
const xelcor::InternalCallEntry kCanvasCalls[] = {ORVEX_CANVAS_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kCanvasGroupCalls[] = {ORVEX_CANVAS_GROUP_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kCanvasRendererCalls[] = {ORVEX_CANVAS_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kCanvasPixelSnapCalls[] = {ORVEX_CANVAS_PIXEL_SNAP_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

// Called through the table in EngineBindings.cpp. Besides adding the four call tables, it hooks
// the managed pre-render notice into the canvas code.
void AddCanvasBindings()
{
    AddInternalCallTable(kCanvasCalls);
    AddInternalCallTable(kCanvasGroupCalls);
    AddInternalCallTable(kCanvasRendererCalls);
    AddInternalCallTable(kCanvasPixelSnapCalls);
    // Installing the callback looks up no managed method. That waits until SendWillRenderCanvases
    // first runs with the scripting classes present.
    UI::SetWillRenderCanvasesCallback(&SendWillRenderCanvases);
}
