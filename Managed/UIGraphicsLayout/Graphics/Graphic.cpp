/*
 * Draws a rectangular UI element by recording what has changed, queuing itself with
 * CanvasUpdateRegistry and redoing only the marked parts when Rebuild runs for PreRender. Setters
 * and engine callbacks lead to the dirty methods, which do nothing while the graphic is inactive;
 * OnEnable marks everything to make up for it. Geometry goes from OnPopulateMesh through the
 * IMeshModifier components into a work mesh and on to the CanvasRenderer, and the material passes
 * through the IMaterialModifier components. The work mesh and vertex helper are static and shared
 * between graphics, so their contents last only until the next rebuild.
 */
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"

#include <vector>

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/HideFlags.h"
#include "Managed/EngineAPI/Math/Color32.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIGraphicsLayout/Geometry/IMeshModifier.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Graphics/GraphicRegistry.h"
#include "Managed/UIGraphicsLayout/Graphics/IMaterialModifier.h"
#include "Managed/UIGraphicsLayout/Graphics/RaycastFilterChain.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutDirtyPaths.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutRebuilder.h"
#include "Managed/UIGraphicsLayout/Pools/ListPool.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Rebuild/ICanvasElement.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Graphic, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Graphic",
                    OrvexEngine::EventSystems::UIBehaviour)
{
    using G = OrvexEngine::UI::Graphic;
    using OrvexEngine::Mesh;
    using OrvexEngine::SerializeField;
    using OrvexEngine::UI::VertexHelper;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
    c.Attribute<OrvexEngine::RequiredComponentAttribute>(xelcor::AttributeType<OrvexEngine::CanvasRenderer>{});
    c.Attribute<OrvexEngine::RequiredComponentAttribute>(xelcor::AttributeType<OrvexEngine::RectTransform>{});
    c.Attribute<OrvexEngine::SingleInstanceComponentAttribute>();
    c.Attribute<OrvexEngine::RunInEditModeAttribute>();
    c.Implements<OrvexEngine::UI::ICanvasElement>();
    // Data saved under the earlier name m_Mat still loads into this field.
    c.Field<&G::m_Material>("m_Material", kFieldFamily)
        .Attribute<SerializeField>()
        .Attribute<OrvexEngine::Serialization::FormerlySerializedAsAttribute>("m_Mat");
    c.Field<&G::m_Color>("m_Color", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&G::m_RaycastTarget>("m_RaycastTarget", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&G::m_RectTransform>("m_RectTransform", kFieldPrivate);
    c.Field<&G::m_CanvasRenderer>("m_CanvasRenderer", kFieldPrivate);
    c.Field<&G::m_Canvas>("m_Canvas", kFieldPrivate);
    c.Field<&G::m_VertsDirty>("m_VertsDirty", kFieldPrivate);
    c.Field<&G::m_MaterialDirty>("m_MaterialDirty", kFieldPrivate);
    c.Field<&G::m_OnDirtyLayoutCallback>("m_OnDirtyLayoutCallback", kFieldFamily);
    c.Field<&G::m_OnDirtyVertsCallback>("m_OnDirtyVertsCallback", kFieldFamily);
    c.Field<&G::m_OnDirtyMaterialCallback>("m_OnDirtyMaterialCallback", kFieldFamily);
    c.Field<&G::m_ColorTweenRunner>("m_ColorTweenRunner", kFieldPrivate | kFieldInitOnly);
    c.Field<&G::m_UseLegacyMeshGeneration>("<useLegacyMeshGeneration>k__BackingField", kFieldPrivate);
    // Some managed names differ from the C++ ones: s_DefaultMaterial is published as s_DefaultUI
    // and s_WorkMesh as s_Mesh, so a lookup by name has to use the string given here.
    c.StaticField<&G::s_DefaultMaterial>("s_DefaultUI", kFieldFamily);
    c.StaticField<&G::s_WhiteTexture>("s_WhiteTexture", kFieldFamily);
    c.StaticField<&G::s_WorkMesh>("s_Mesh", kFieldFamily);
    c.StaticField<&G::s_VertexHelper>("s_VertexHelper", kFieldPrivate);
    c.Constructor<&G::_ctor>();
    c.Virtual<&G::SetAllDirty>("SetAllDirty");
    c.Virtual<&G::SetLayoutDirty>("SetLayoutDirty");
    c.Virtual<&G::SetVerticesDirty>("SetVerticesDirty");
    c.Virtual<&G::SetMaterialDirty>("SetMaterialDirty");
    c.Virtual<&G::Rebuild>("Rebuild");
    c.Virtual<&G::LayoutComplete>("LayoutComplete");
    c.Virtual<&G::GraphicUpdateComplete>("GraphicUpdateComplete");
    c.Virtual<&G::UpdateMaterial>("UpdateMaterial", kMethodFamily);
    c.Virtual<&G::UpdateGeometry>("UpdateGeometry", kMethodFamily);
    c.Virtual<&G::OnFillVertices>("OnFillVertices", kMethodFamily)
        .Attribute<System::ObsoleteAttribute>("Use OnPopulateMesh instead.");
    c.Virtual<static_cast<void (G::*)(Mesh*)>(&G::OnPopulateMesh)>("OnPopulateMesh", kMethodFamily)
        .Attribute<System::ObsoleteAttribute>("Use OnPopulateMesh(VertexHelper vh) instead.");
    c.Virtual<static_cast<void (G::*)(VertexHelper*)>(&G::OnPopulateMesh)>("OnPopulateMesh", kMethodFamily);
    c.Virtual<&G::SetNativeSize>("SetNativeSize");
    c.Virtual<&G::Raycast>("Raycast");
    c.Virtual<&G::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&G::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&G::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kMethodFamily);
    c.Virtual<&G::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged", kMethodFamily);
    c.Virtual<&G::OnTransformParentChanged>("OnTransformParentChanged", kMethodFamily);
    c.Virtual<&G::OnCanvasHierarchyChanged>("OnCanvasHierarchyChanged", kMethodFamily);
    c.Virtual<&G::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kMethodFamily);
    // These two answer under the managed names get_transform and IsDestroyed, whatever the C++
    // functions are called.
    c.Virtual<&G::ElementTransform>("get_transform");
    c.Virtual<&G::ElementDestroyed>("IsDestroyed");
    c.Method<&G::RegisterDirtyLayoutCallback>("RegisterDirtyLayoutCallback");
    c.Method<&G::UnregisterDirtyLayoutCallback>("UnregisterDirtyLayoutCallback");
    c.Method<&G::RegisterDirtyVerticesCallback>("RegisterDirtyVerticesCallback");
    c.Method<&G::UnregisterDirtyVerticesCallback>("UnregisterDirtyVerticesCallback");
    c.Method<&G::RegisterDirtyMaterialCallback>("RegisterDirtyMaterialCallback");
    c.Method<&G::UnregisterDirtyMaterialCallback>("UnregisterDirtyMaterialCallback");
    c.Method<&G::GetPixelAdjustedRect>("GetPixelAdjustedRect");
    c.Method<&G::PixelAdjustPoint>("PixelAdjustPoint");
    c.Method<static_cast<void (G::*)(OrvexEngine::Color, float, bool, bool)>(&G::CrossFadeColor)>("CrossFadeColor");
    c.Method<static_cast<void (G::*)(OrvexEngine::Color, float, bool, bool, bool)>(&G::CrossFadeColor)>("CrossFadeColor");
    c.Method<&G::CrossFadeAlpha>("CrossFadeAlpha");
    c.Method<&G::CreateColorFromAlpha>("CreateColorFromAlpha", kMethodPrivate);
    c.Method<&G::CacheCanvas>("CacheCanvas", kMethodPrivate);
    c.Property<&G::get_color, &G::set_color>("color");
    c.Property<&G::get_raycastTarget, &G::set_raycastTarget>("raycastTarget");
    c.Property<&G::get_useLegacyMeshGeneration, &G::set_useLegacyMeshGeneration>("useLegacyMeshGeneration", kMethodFamily);
    c.Property<&G::get_depth>("depth");
    c.Property<&G::get_rectTransform>("rectTransform");
    c.Property<&G::get_canvas>("canvas");
    c.Property<&G::get_canvasRenderer>("canvasRenderer");
    c.Property<&G::get_defaultGraphicMaterial>("defaultGraphicMaterial");
    c.VirtualProperty<&G::get_defaultMaterial>("defaultMaterial");
    c.VirtualProperty<&G::get_material, &G::set_material>("material");
    c.VirtualProperty<&G::get_materialForRendering>("materialForRendering");
    c.VirtualProperty<&G::get_mainTexture>("mainTexture");
    c.Property<&G::get_workMesh>("workMesh", kMethodFamily);
}

namespace OrvexEngine::UI
{
Material* Graphic::s_DefaultMaterial = nullptr;
Texture2D* Graphic::s_WhiteTexture = nullptr;
Mesh* Graphic::s_WorkMesh = nullptr;
VertexHelper* Graphic::s_VertexHelper = nullptr;

namespace
{
// The shared mesh is kept out of scenes and saving: hidden, not saved, not editable.
constexpr int32_t kWorkMeshHideFlags = 61;

// The work mesh is the UI's own; the default material and white texture belong to the engine.
void ForgetGraphicStatics()
{
    // The test is false for a destroyed mesh as well as for null, so a mesh already gone is not
    // destroyed again. The other statics are only forgotten and fetched anew when next needed.
    if (OrvexEngine::Object::op_Implicit(Graphic::s_WorkMesh))
        OrvexEngine::Object::DestroyImmediate(Graphic::s_WorkMesh);
    Graphic::s_DefaultMaterial = nullptr;
    Graphic::s_WhiteTexture = nullptr;
    Graphic::s_WorkMesh = nullptr;
    Graphic::s_VertexHelper = nullptr;
}

// Called from each place that fills one of the statics. The flag stays set across resets, so the
// callback is registered only once.
void RegisterGraphicStaticsReset()
{
    static bool registered = false;
    if (!registered)
        RegisterUIStaticReset(&ForgetGraphicStatics);
    registered = true;
}

// The cast changes only the pointer's type; the object itself is what the registry receives as its
// canvas element.
ICanvasElement* AsCanvasElement(Graphic* graphic) { return reinterpret_cast<ICanvasElement*>(graphic); }

// Exact comparison with no tolerance, so the smallest difference in one channel counts as a new
// colour.
bool ColorsEqual(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

Graphic::DirtyCallback* CombineCallback(Graphic::DirtyCallback* current, Graphic::DirtyCallback* action)
{
    // Combine returns its result and leaves the current delegate as it was, so the caller has to
    // store what comes back; a null current gives the action itself. The cast is needed because
    // Combine returns the base Delegate type.
    return xelcor::CastClass<Graphic::DirtyCallback>(System::Delegate::Combine(current, action));
}

Graphic::DirtyCallback* RemoveCallback(Graphic::DirtyCallback* current, Graphic::DirtyCallback* action)
{
    // The result is null once the last entry is taken out, and the current delegate when the
    // action is not in it.
    return xelcor::CastClass<Graphic::DirtyCallback>(System::Delegate::Remove(current, action));
}
}

void Graphic::_ctor()
{
    m_Color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    m_RaycastTarget = true;
    // The mesh path is the default; a derived graphic clears this flag to have GenerateMesh used
    // instead.
    m_UseLegacyMeshGeneration = true;
    // A runner already in place is kept, but Init is given this graphic on each construction.
    if (m_ColorTweenRunner == nullptr)
        m_ColorTweenRunner = ColorTweenRunner::New();
    m_ColorTweenRunner->Init(this);
}

// These wrappers dispatch through the managed class, so that an override registered by a derived
// graphic runs instead of the body written here.
void Graphic::SetAllDirtyVirtual() { xelcor::CallVirtual<&Graphic::SetAllDirty>(this); }
void Graphic::SetVerticesDirtyVirtual() { xelcor::CallVirtual<&Graphic::SetVerticesDirty>(this); }
void Graphic::SetMaterialDirtyVirtual() { xelcor::CallVirtual<&Graphic::SetMaterialDirty>(this); }
void Graphic::SetLayoutDirtyVirtual() { xelcor::CallVirtual<&Graphic::SetLayoutDirty>(this); }
Material* Graphic::MaterialVirtual() { return xelcor::CallVirtual<&Graphic::get_material>(this); }
Material* Graphic::MaterialForRenderingVirtual() { return xelcor::CallVirtual<&Graphic::get_materialForRendering>(this); }
Texture* Graphic::MainTextureVirtual() { return xelcor::CallVirtual<&Graphic::get_mainTexture>(this); }

void Graphic::set_color(Color value)
{
    // An unchanged colour queues nothing. A new one needs new vertices and not a new material,
    // because OnPopulateMesh writes the colour into each vertex.
    if (ColorsEqual(m_Color, value))
        return;
    m_Color = value;
    SetVerticesDirtyVirtual();
}

int32_t Graphic::get_depth() { return get_canvasRenderer()->get_absoluteDepth(); }

RectTransform* Graphic::get_rectTransform()
{
    // Compared with plain null, while the canvas and renderer getters use op_Implicit, which also
    // rejects a destroyed object and so has it looked up again.
    if (m_RectTransform == nullptr)
        m_RectTransform = Component::GetComponent<RectTransform>(this);
    return m_RectTransform;
}

Canvas* Graphic::get_canvas()
{
    // The result can still be null: with no canvas above, the search is repeated on each call.
    if (!OrvexEngine::Object::op_Implicit(m_Canvas))
        CacheCanvas();
    return m_Canvas;
}

CanvasRenderer* Graphic::get_canvasRenderer()
{
    if (!OrvexEngine::Object::op_Implicit(m_CanvasRenderer))
        m_CanvasRenderer = Component::GetComponent<CanvasRenderer>(this);
    return m_CanvasRenderer;
}

Material* Graphic::get_defaultGraphicMaterial()
{
    if (!OrvexEngine::Object::op_Implicit(s_DefaultMaterial))
    {
        // The reset is registered before the static is filled, so the value is covered from the
        // start.
        RegisterGraphicStaticsReset();
        s_DefaultMaterial = Canvas::GetDefaultCanvasMaterial();
    }
    return s_DefaultMaterial;
}

Mesh* Graphic::get_workMesh()
{
    if (!OrvexEngine::Object::op_Implicit(s_WorkMesh))
    {
        RegisterGraphicStaticsReset();
        s_WorkMesh = xelcor::New<Mesh>();
        s_WorkMesh->set_name(System::String::FromUtf8("Shared UI Mesh"));
        s_WorkMesh->set_hideFlags(HideFlags(kWorkMeshHideFlags));
    }
    return s_WorkMesh;
}

VertexHelper* Graphic::SharedVertexHelper()
{
    // A plain null test is enough because the helper is a managed object and not an engine object.
    if (s_VertexHelper == nullptr)
    {
        RegisterGraphicStaticsReset();
        s_VertexHelper = VertexHelper::New();
    }
    return s_VertexHelper;
}

void Graphic::SetAllDirty()
{
    SetLayoutDirtyVirtual();
    SetVerticesDirtyVirtual();
    SetMaterialDirtyVirtual();
}

void Graphic::SetLayoutDirty()
{
    if (!IsActiveVirtual(this))
        return;
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    InvokeDirtyCallback(m_OnDirtyLayoutCallback);
}

void Graphic::SetVerticesDirty()
{
    // An inactive graphic is not queued; the change is picked up when OnEnable marks everything
    // dirty.
    if (!IsActiveVirtual(this))
        return;
    // Registration queues the graphic and not the kind of work, so this flag is what tells Rebuild
    // to run UpdateGeometry.
    m_VertsDirty = true;
    CanvasUpdateRegistry::RegisterForGraphicRebuild(AsCanvasElement(this));
    InvokeDirtyCallback(m_OnDirtyVertsCallback);
}

void Graphic::SetMaterialDirty()
{
    if (!IsActiveVirtual(this))
        return;
    m_MaterialDirty = true;
    CanvasUpdateRegistry::RegisterForGraphicRebuild(AsCanvasElement(this));
    InvokeDirtyCallback(m_OnDirtyMaterialCallback);
}

Material* Graphic::get_material()
{
    if (OrvexEngine::Object::op_Implicit(m_Material))
        return m_Material;
    return xelcor::CallVirtual<&Graphic::get_defaultMaterial>(this);
}

void Graphic::set_material(Material* value)
{
    // Compared with the stored field and not with what get_material returns: giving the default
    // material to a graphic whose field is null is a change, and setting null brings the default
    // back.
    if (OrvexEngine::Object::op_Equality(m_Material, value))
        return;
    m_Material = value;
    SetMaterialDirtyVirtual();
}

Material* Graphic::get_materialForRendering()
{
    auto* components = ListPool<Component*>::Get();
    GetComponents(System::Type::Of<IMaterialModifier>(), reinterpret_cast<System::Object*>(components));
    Material* currentMat = MaterialVirtual();
    // Each modifier gets the material returned by the one before, so the order of the components
    // matters; with no modifiers the base material comes back unchanged.
    for (int32_t i = 0; i < components->get_Count(); ++i)
        currentMat = xelcor::CallVirtual<&IMaterialModifier::GetModifiedMaterial>(
            reinterpret_cast<IMaterialModifier*>(components->get_Item(i)), currentMat);
    ListPool<Component*>::Release(components);
    return currentMat;
}

// Filled by OnEnable, so it is null until a graphic has been enabled. An override supplies another
// texture to UpdateMaterial.
Texture* Graphic::get_mainTexture() { return s_WhiteTexture; }

// A culled element keeps both flags, so that it is rebuilt in full when it is queued again
// after it comes back into view.
void Graphic::Rebuild(CanvasUpdate update)
{
    if (get_canvasRenderer()->get_cull())
        return;
    // A call for another stage leaves both flags set, so the work waits for PreRender.
    if (update != CanvasUpdate::PreRender)
        return;
    if (m_VertsDirty)
    {
        xelcor::CallVirtual<&Graphic::UpdateGeometry>(this);
        // Cleared only after the update returns, so a raise on the way leaves the geometry marked
        // dirty.
        m_VertsDirty = false;
    }
    if (m_MaterialDirty)
    {
        xelcor::CallVirtual<&Graphic::UpdateMaterial>(this);
        m_MaterialDirty = false;
    }
}

void Graphic::UpdateMaterial()
{
    if (!IsActiveVirtual(this))
        return;
    CanvasRenderer* renderer = get_canvasRenderer();
    // The slot count is set first, so that slot 0 exists when the material is assigned.
    renderer->set_materialCount(1);
    renderer->SetMaterial(MaterialForRenderingVirtual(), 0);
    renderer->SetTexture(MainTextureVirtual());
}

void Graphic::UpdateGeometry()
{
    if (m_UseLegacyMeshGeneration)
        GenerateMeshLegacy();
    else
        GenerateMesh();
}

bool Graphic::RectHasArea()
{
    RectTransform* rect = get_rectTransform();
    if (!OrvexEngine::Object::op_Implicit(rect))
        return false;
    const Rect r = rect->get_rect();
    // Zero width or height passes and only a negative one fails: 100 by 0 is still populated, -1
    // by 20 is not. A missing transform counts as a failure.
    return r.m_Width >= 0.0f && r.m_Height >= 0.0f;
}

void Graphic::GenerateMesh()
{
    VertexHelper* helper = SharedVertexHelper();
    // OnPopulateMesh gets the shared helper with the previous graphic's geometry still in it, so
    // an override has to call Clear before it adds vertices.
    if (RectHasArea())
        xelcor::CallVirtual<static_cast<void (Graphic::*)(VertexHelper*)>(&Graphic::OnPopulateMesh)>(this, helper);
    else
        helper->Clear();

    auto* components = ListPool<Component*>::Get();
    GetComponents(System::Type::Of<IMeshModifier>(), reinterpret_cast<System::Object*>(components));
    // Modifiers run in list order, each on the geometry left by the one before, and also when the
    // helper is empty. Whether an effect is enabled is not tested here; an effect that should stop
    // when disabled has to test it, as Shadow does.
    for (int32_t i = 0; i < components->get_Count(); ++i)
        xelcor::CallVirtual<static_cast<void (IMeshModifier::*)(VertexHelper*)>(&IMeshModifier::ModifyMesh)>(
            reinterpret_cast<IMeshModifier*>(components->get_Item(i)), helper);
    ListPool<Component*>::Release(components);

    helper->FillMesh(get_workMesh());
    get_canvasRenderer()->SetMesh(get_workMesh());
}

void Graphic::GenerateMeshLegacy()
{
    Mesh* mesh = get_workMesh();
    // The mesh is filled before the modifiers run, so here they receive a finished mesh and not
    // the helper, and the result goes to the renderer without another FillMesh.
    if (RectHasArea())
        xelcor::CallVirtual<static_cast<void (Graphic::*)(Mesh*)>(&Graphic::OnPopulateMesh)>(this, mesh);
    else
        mesh->Clear();

    auto* components = ListPool<Component*>::Get();
    GetComponents(System::Type::Of<IMeshModifier>(), reinterpret_cast<System::Object*>(components));
    for (int32_t i = 0; i < components->get_Count(); ++i)
        xelcor::CallVirtual<static_cast<void (IMeshModifier::*)(Mesh*)>(&IMeshModifier::ModifyMesh)>(
            reinterpret_cast<IMeshModifier*>(components->get_Item(i)), mesh);
    ListPool<Component*>::Release(components);

    get_canvasRenderer()->SetMesh(mesh);
}

void Graphic::OnPopulateMesh(Mesh* m)
{
    // Joins the two paths: a graphic that overrides only the helper overload also works while
    // legacy generation is on.
    VertexHelper* helper = SharedVertexHelper();
    xelcor::CallVirtual<static_cast<void (Graphic::*)(VertexHelper*)>(&Graphic::OnPopulateMesh)>(this, helper);
    helper->FillMesh(m);
}

void Graphic::OnPopulateMesh(VertexHelper* vh)
{
    const Rect r = GetPixelAdjustedRect();
    const float x0 = r.m_XMin;
    const float y0 = r.m_YMin;
    const float x1 = r.m_XMin + r.m_Width;
    const float y1 = r.m_YMin + r.m_Height;
    const Color32 color32 = Color32::op_Implicit(get_color());
    // For a rect at (-50, -20) of 100 by 40 the corners are (-50, -20), (-50, 20), (50, 20) and
    // (50, -20), with UVs from (0, 0) to (1, 1). Both triangles run the same way round and share
    // the edge between vertices 0 and 2.
    vh->Clear();
    vh->AddVert(Vector3{x0, y0, 0.0f}, color32, Vector2{0.0f, 0.0f});
    vh->AddVert(Vector3{x0, y1, 0.0f}, color32, Vector2{0.0f, 1.0f});
    vh->AddVert(Vector3{x1, y1, 0.0f}, color32, Vector2{1.0f, 1.0f});
    vh->AddVert(Vector3{x1, y0, 0.0f}, color32, Vector2{1.0f, 0.0f});
    vh->AddTriangle(0, 1, 2);
    vh->AddTriangle(2, 3, 0);
}

// Every filter from this object up is asked until one refuses; a canvas that sorts itself
// ends the walk after its own object, and below a group that ignores its parents no higher
// group is asked.
bool Graphic::Raycast(Vector2 sp, Camera* eventCamera)
{
    if (!get_isActiveAndEnabled())
        return false;
    return m_RaycastFilterChain.Accepts(get_transform(), sp, eventCamera);
}

void Graphic::CacheCanvas()
{
    auto* list = ListPool<Canvas*>::Get();
    get_gameObject()->GetComponentsInParent<Canvas>(false, list);
    if (list->get_Count() == 0)
        m_Canvas = nullptr;
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        // The first enabled canvas in the list wins. If canvases are found but none is enabled,
        // m_Canvas keeps its value, which is why the two hierarchy callbacks set it to null before
        // they call this.
        if (list->get_Item(i)->get_isActiveAndEnabled())
        {
            m_Canvas = list->get_Item(i);
            break;
        }
    }
    ListPool<Canvas*>::Release(list);
}

void Graphic::OnEnable()
{
    UIBehaviour::OnEnable();
    // The canvas is cached before the registration that files the graphic under it, and the white
    // texture is fetched before the graphic is marked dirty.
    CacheCanvas();
    GraphicRegistry::RegisterGraphicForCanvas(get_canvas(), this);
    if (!OrvexEngine::Object::op_Implicit(s_WhiteTexture))
    {
        RegisterGraphicStaticsReset();
        s_WhiteTexture = Texture2D::get_whiteTexture();
    }
    SetAllDirtyVirtual();
}

void Graphic::OnDisable()
{
    GraphicRegistry::UnregisterGraphicForCanvas(get_canvas(), this);
    CanvasUpdateRegistry::UnregisterFromRebuild(AsCanvasElement(this));
    // No rebuild will come to replace the last geometry, so the renderer is emptied here.
    if (CanvasRenderer* renderer = get_canvasRenderer(); OrvexEngine::Object::op_Implicit(renderer))
        renderer->Clear();
    // Called directly and not through SetLayoutDirty, which returns early for a graphic that is no
    // longer active.
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void Graphic::OnRectTransformDimensionsChange()
{
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    if (CanvasUpdateRegistry::IsRebuildingLayout())
    {
        // Resized by the running layout: its sizes (a text's height for its width) are asked
        // again in the passes still to come.
        LayoutDirtyPaths::Add(get_rectTransform());
        SetVerticesDirtyVirtual();
        return;
    }
    SetVerticesDirtyVirtual();
    SetLayoutDirtyVirtual();
}

void Graphic::OnBeforeTransformParentChanged()
{
    // This runs before the move, while the canvas is still the old one, so the graphic leaves the
    // entry it was registered under and the layout it is about to leave is marked.
    GraphicRegistry::UnregisterGraphicForCanvas(get_canvas(), this);
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void Graphic::OnTransformParentChanged()
{
    // Dropped before the activity test, so that an inactive graphic also searches from its new
    // parent when the canvas is next asked for.
    m_Canvas = nullptr;
    if (!IsActiveVirtual(this))
        return;
    CacheCanvas();
    GraphicRegistry::RegisterGraphicForCanvas(get_canvas(), this);
    SetAllDirtyVirtual();
}

void Graphic::OnCanvasHierarchyChanged()
{
    // The old canvas is kept because the registration has to be removed under it. Finding the same
    // canvas again leaves the registration as it is.
    Canvas* previous = m_Canvas;
    m_Canvas = nullptr;
    if (!IsActiveVirtual(this))
        return;
    CacheCanvas();
    if (previous == m_Canvas)
        return;
    GraphicRegistry::UnregisterGraphicForCanvas(previous, this);
    if (IsActiveVirtual(this))
        GraphicRegistry::RegisterGraphicForCanvas(get_canvas(), this);
}

void Graphic::RegisterDirtyLayoutCallback(DirtyCallback* action)
{
    m_OnDirtyLayoutCallback = CombineCallback(m_OnDirtyLayoutCallback, action);
}
void Graphic::UnregisterDirtyLayoutCallback(DirtyCallback* action)
{
    m_OnDirtyLayoutCallback = RemoveCallback(m_OnDirtyLayoutCallback, action);
}
void Graphic::RegisterDirtyVerticesCallback(DirtyCallback* action)
{
    m_OnDirtyVertsCallback = CombineCallback(m_OnDirtyVertsCallback, action);
}
void Graphic::UnregisterDirtyVerticesCallback(DirtyCallback* action)
{
    m_OnDirtyVertsCallback = RemoveCallback(m_OnDirtyVertsCallback, action);
}
void Graphic::RegisterDirtyMaterialCallback(DirtyCallback* action)
{
    m_OnDirtyMaterialCallback = CombineCallback(m_OnDirtyMaterialCallback, action);
}
void Graphic::UnregisterDirtyMaterialCallback(DirtyCallback* action)
{
    m_OnDirtyMaterialCallback = RemoveCallback(m_OnDirtyMaterialCallback, action);
}

Rect Graphic::GetPixelAdjustedRect()
{
    Canvas* canvas = get_canvas();
    // Without a canvas, or on one that is not pixel perfect, the rect is used unadjusted.
    if (!OrvexEngine::Object::op_Implicit(canvas) || !canvas->get_pixelPerfect())
        return get_rectTransform()->get_rect();
    return RectTransformUtility::PixelAdjustRect(get_rectTransform(), canvas);
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point)
{
    Canvas* canvas = get_canvas();
    if (!OrvexEngine::Object::op_Implicit(canvas) || !canvas->get_pixelPerfect())
        return point;
    return RectTransformUtility::PixelAdjustPoint(point, get_transform(), canvas);
}

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha)
{
    CrossFadeColor(targetColor, duration, ignoreTimeScale, useAlpha, true);
}

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB)
{
    CanvasRenderer* renderer = get_canvasRenderer();
    if (!OrvexEngine::Object::op_Implicit(renderer) || (!useRGB && !useAlpha))
        return;
    // The fade starts from the renderer's present colour and not from m_Color, so one that
    // interrupts another continues from where it stands.
    const Color currentColor = renderer->GetColor();
    if (ColorsEqual(currentColor, targetColor))
        return;
    // At least one flag is set by now: both give All, useRGB alone gives RGB, and what remains is
    // Alpha.
    const ColorTweenMode mode = useRGB && useAlpha ? ColorTweenMode::All : (useRGB ? ColorTweenMode::RGB : ColorTweenMode::Alpha);
    ColorTween colorTween{};
    colorTween.set_duration(duration);
    colorTween.set_startColor(currentColor);
    colorTween.set_targetColor(targetColor);
    colorTween.set_ignoreTimeScale(ignoreTimeScale);
    colorTween.set_tweenMode(mode);
    // The tween writes to the renderer, so m_Color stays as it is and the fade itself marks no
    // vertices dirty.
    colorTween.AddOnChangedCallback(Events::EventAction<Color>::Create<&CanvasRenderer::SetColor>(renderer));
    m_ColorTweenRunner->StartTween(colorTween);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    // Passing true for useAlpha and false for useRGB selects the Alpha mode.
    CrossFadeColor(CreateColorFromAlpha(alpha), duration, ignoreTimeScale, true, false);
}
}
