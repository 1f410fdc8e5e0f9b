/*
 * Keeps one registry, created on first use, whose dictionary maps a canvas to the set of graphics
 * registered under it. Registration and unregistration edit that set, and the lookup hands out the
 * same set without copying it. The instance and the shared empty list are created together and
 * dropped together by the static reset, so code reaches both through get_instance.
 */
#include "Managed/UIGraphicsLayout/Graphics/GraphicRegistry.h"

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::GraphicRegistry, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "GraphicRegistry",
                    System::Object)
{
    using OrvexEngine::UI::GraphicRegistry;
    c.Flags(kTypeAttributePublic);
    c.StaticField<&GraphicRegistry::s_Instance>("s_Instance", kFieldPrivate);
    c.StaticField<&GraphicRegistry::s_EmptyList>("s_EmptyList", kFieldPrivate | kFieldInitOnly);
    c.Field<&GraphicRegistry::m_Graphics>("m_Graphics", kFieldPrivate | kFieldInitOnly);
    c.Constructor<&GraphicRegistry::_ctor>();
    c.Method<&GraphicRegistry::RegisterGraphicForCanvas>("RegisterGraphicForCanvas");
    c.Method<&GraphicRegistry::UnregisterGraphicForCanvas>("UnregisterGraphicForCanvas");
    c.Method<&GraphicRegistry::GetGraphicsForCanvas>("GetGraphicsForCanvas");
    c.Property<&GraphicRegistry::get_instance>("instance");
}

namespace OrvexEngine::UI
{
GraphicRegistry* GraphicRegistry::s_Instance = nullptr;
GraphicRegistry::GraphicSet* GraphicRegistry::s_EmptyList = nullptr;

namespace
{
// Both pointers go together because get_instance tests only s_Instance; clearing the list alone
// would leave it null from then on.
void ForgetGraphicRegistry()
{
    GraphicRegistry::s_Instance = nullptr;
    GraphicRegistry::s_EmptyList = nullptr;
}

bool CanvasExists(Canvas* canvas) { return OrvexEngine::Object::op_Implicit(canvas); }
}

void GraphicRegistry::_ctor() { m_Graphics = xelcor::New<CanvasGraphics>(); }

GraphicRegistry* GraphicRegistry::get_instance()
{
    if (s_Instance == nullptr)
    {
        s_Instance = xelcor::New<GraphicRegistry>();
        s_EmptyList = GraphicSet::New();
        RegisterUIStaticReset(&ForgetGraphicRegistry);
    }
    return s_Instance;
}

void GraphicRegistry::RegisterGraphicForCanvas(Canvas* c, Graphic* graphic)
{
    if (!CanvasExists(c))
        return;
    CanvasGraphics* graphics = get_instance()->m_Graphics;
    GraphicSet* set = nullptr;
    if (graphics->TryGetValue(c, &set))
    {
        // AddUnique keeps one entry when the same graphic registers twice under this canvas.
        set->AddUnique(graphic);
        return;
    }
    set = GraphicSet::New();
    set->Add(graphic);
    graphics->Add(c, set);
}

void GraphicRegistry::UnregisterGraphicForCanvas(Canvas* c, Graphic* graphic)
{
    if (!CanvasExists(c))
        return;
    GraphicSet* set = nullptr;
    if (get_instance()->m_Graphics->TryGetValue(c, &set))
        set->Remove(graphic);
}

GraphicRegistry::GraphicSet* GraphicRegistry::GetGraphicsForCanvas(Canvas* canvas)
{
    GraphicSet* set = nullptr;
    // The null test comes first because a dictionary lookup raises on a null key.
    if (canvas != nullptr && get_instance()->m_Graphics->TryGetValue(canvas, &set))
        return set;
    // For a null canvas the condition above stops before get_instance runs, so this call is what
    // ensures s_EmptyList exists.
    get_instance();
    return s_EmptyList;
}
}
