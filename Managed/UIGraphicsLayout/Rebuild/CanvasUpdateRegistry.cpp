/*
 * Collects canvas elements that need rebuilding and rebuilds them when the canvas system raises
 * willRenderCanvases. Elements register through static methods that forward to a single instance,
 * into a layout queue, a graphic queue or both. PerformUpdate drops null and destroyed elements,
 * sorts the layout queue by depth and runs its three phases, lets the clippers cull, then runs the
 * two graphic phases; each queue is cleared once its elements have had their completion call. Two
 * flags mark the half that is running, and removal and graphic registration consult them.
 */
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutDirtyPaths.h"
#include "Managed/UIGraphicsLayout/Rebuild/ClipperRegistry.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::CanvasUpdateRegistry, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                    "CanvasUpdateRegistry", System::Object)
{
    using OrvexEngine::UI::CanvasUpdateRegistry;
    c.Flags(kTypeAttributePublic);
    c.StaticField<&CanvasUpdateRegistry::s_Instance>("s_Instance", kFieldPrivate);
    c.StaticField<&CanvasUpdateRegistry::s_SortLayoutFunction>("s_SortLayoutFunction", kFieldPrivate | kFieldInitOnly);
    c.Field<&CanvasUpdateRegistry::m_PerformingLayoutUpdate>("m_PerformingLayoutUpdate", kFieldPrivate);
    c.Field<&CanvasUpdateRegistry::m_PerformingGraphicUpdate>("m_PerformingGraphicUpdate", kFieldPrivate);
    c.Field<&CanvasUpdateRegistry::m_LayoutRebuildQueue>("m_LayoutRebuildQueue", kFieldPrivate | kFieldInitOnly);
    c.Field<&CanvasUpdateRegistry::m_GraphicRebuildQueue>("m_GraphicRebuildQueue", kFieldPrivate | kFieldInitOnly);
    c.Constructor<&CanvasUpdateRegistry::_ctor>();
    c.Method<&CanvasUpdateRegistry::RegisterForLayoutRebuild>("RegisterForLayoutRebuild");
    c.Method<&CanvasUpdateRegistry::TryRegisterForLayoutRebuild>("TryRegisterForLayoutRebuild");
    c.Method<&CanvasUpdateRegistry::RegisterForGraphicRebuild>("RegisterForGraphicRebuild");
    c.Method<&CanvasUpdateRegistry::TryRegisterForGraphicRebuild>("TryRegisterForGraphicRebuild");
    c.Method<&CanvasUpdateRegistry::UnregisterFromRebuild>("UnregisterFromRebuild");
    c.Method<&CanvasUpdateRegistry::IsRebuildingLayout>("IsRebuildingLayout");
    c.Method<&CanvasUpdateRegistry::IsRebuildingGraphics>("IsRebuildingGraphics");
    c.Method<&CanvasUpdateRegistry::PerformUpdate>("PerformUpdate", kMethodPrivate);
    c.Method<&CanvasUpdateRegistry::SortLayoutList>("SortLayoutList", kMethodPrivate);
    c.Property<&CanvasUpdateRegistry::get_instance>("instance");
}

namespace OrvexEngine::UI
{
CanvasUpdateRegistry* CanvasUpdateRegistry::s_Instance = nullptr;
CanvasUpdateRegistry::SortFunction* CanvasUpdateRegistry::s_SortLayoutFunction = nullptr;

namespace
{
void ForgetCanvasUpdateRegistry()
{
    // The old instance's subscription goes with it, so a restarted world rebuilds once a frame.
    if (CanvasUpdateRegistry* registry = CanvasUpdateRegistry::s_Instance)
        Canvas::remove_willRenderCanvases(Canvas::WillRenderCanvases::Create<&CanvasUpdateRegistry::PerformUpdate>(registry));
    CanvasUpdateRegistry::s_Instance = nullptr;
    CanvasUpdateRegistry::s_SortLayoutFunction = nullptr;
}

void LogRegistryError(const char* format, ICanvasElement* element)
{
    System::String* message = System::String::Format(System::String::FromUtf8(format), element);
    Debug::LogError(reinterpret_cast<System::Object*>(message));
}

constexpr const char* kGraphicRegistrationRefused =
    "Trying to add {0} for graphic rebuild while we are already inside a graphic rebuild loop. This is not supported.";
constexpr const char* kUnregistrationDuringRebuild =
    "Trying to remove {0} from rebuild list while we are already inside a rebuild loop. This is not supported.";
}

void CanvasUpdateRegistry::_ctor()
{
    m_LayoutRebuildQueue = ElementQueue::New();
    m_GraphicRebuildQueue = ElementQueue::New();
    // Constructing the registry is what hooks it into rendering, so nothing is rebuilt until
    // something first asks for the instance.
    Canvas::add_willRenderCanvases(Canvas::WillRenderCanvases::Create<&CanvasUpdateRegistry::PerformUpdate>(this));
}

CanvasUpdateRegistry* CanvasUpdateRegistry::get_instance()
{
    if (s_Instance == nullptr)
    {
        // The comparison is made before the instance, because PerformUpdate, which the constructor
        // subscribes, takes it from this static.
        if (s_SortLayoutFunction == nullptr)
            s_SortLayoutFunction = SortFunction::Create<&CanvasUpdateRegistry::SortLayoutList>();
        s_Instance = xelcor::New<CanvasUpdateRegistry>();
        RegisterUIStaticReset(&ForgetCanvasUpdateRegistry);
    }
    return s_Instance;
}

void CanvasUpdateRegistry::RegisterForLayoutRebuild(ICanvasElement* element)
{
    get_instance()->InternalRegisterCanvasElementForLayoutRebuild(element);
}

// True means the element was newly queued; false, that it was queued already.
bool CanvasUpdateRegistry::TryRegisterForLayoutRebuild(ICanvasElement* element)
{
    return get_instance()->InternalRegisterCanvasElementForLayoutRebuild(element);
}

void CanvasUpdateRegistry::RegisterForGraphicRebuild(ICanvasElement* element)
{
    get_instance()->InternalRegisterCanvasElementForGraphicRebuild(element);
}

// False means the element was queued already, or was refused because the graphic half is running.
bool CanvasUpdateRegistry::TryRegisterForGraphicRebuild(ICanvasElement* element)
{
    return get_instance()->InternalRegisterCanvasElementForGraphicRebuild(element);
}

void CanvasUpdateRegistry::UnregisterFromRebuild(ICanvasElement* element)
{
    CanvasUpdateRegistry* registry = get_instance();
    // Each queue is guarded on its own: during the layout half the layout removal is refused with
    // an error while the graphic removal still goes through, and the reverse holds during the
    // graphic half.
    registry->InternalUnRegisterCanvasElementForLayoutRebuild(element);
    registry->InternalUnRegisterCanvasElementForGraphicRebuild(element);
}

bool CanvasUpdateRegistry::IsRebuildingLayout() { return get_instance()->m_PerformingLayoutUpdate; }
bool CanvasUpdateRegistry::IsRebuildingGraphics() { return get_instance()->m_PerformingGraphicUpdate; }

// No guard on the layout side: an element queued during the layout half is picked up by the
// phase loops, which read the count at every step.
bool CanvasUpdateRegistry::InternalRegisterCanvasElementForLayoutRebuild(ICanvasElement* element)
{
    if (m_LayoutRebuildQueue->Contains(element))
        return false;
    return m_LayoutRebuildQueue->AddUnique(element);
}

bool CanvasUpdateRegistry::InternalRegisterCanvasElementForGraphicRebuild(ICanvasElement* element)
{
    // Refusing keeps the graphic queue from growing while it is walked. In the layout half and
    // during culling this flag is still off, so elements registered then are rebuilt in the same
    // update.
    if (m_PerformingGraphicUpdate)
    {
        LogRegistryError(kGraphicRegistrationRefused, element);
        return false;
    }
    return m_GraphicRebuildQueue->AddUnique(element);
}

void CanvasUpdateRegistry::InternalUnRegisterCanvasElementForLayoutRebuild(ICanvasElement* element)
{
    // A removal moves the last element into the freed slot, which the walk may have passed. With
    // five elements and the walk at index 2, removing index 0 would put the fifth there, and the
    // current phase would never reach it.
    if (m_PerformingLayoutUpdate)
    {
        LogRegistryError(kUnregistrationDuringRebuild, element);
        return;
    }
    // Called whether or not the element was queued; the removal then does nothing for one that
    // wasn't.
    xelcor::CallVirtual<&ICanvasElement::LayoutComplete>(element);
    m_LayoutRebuildQueue->Remove(element);
}

void CanvasUpdateRegistry::InternalUnRegisterCanvasElementForGraphicRebuild(ICanvasElement* element)
{
    if (m_PerformingGraphicUpdate)
    {
        LogRegistryError(kUnregistrationDuringRebuild, element);
        return;
    }
    xelcor::CallVirtual<&ICanvasElement::GraphicUpdateComplete>(element);
    m_GraphicRebuildQueue->Remove(element);
}

// Walked from the end: RemoveAt moves the last element, already visited, into the freed slot.
void CanvasUpdateRegistry::CleanInvalidItems()
{
    // With B destroyed in [A, B, C], C moves into slot 1 and the walk goes on to 0; walking
    // upwards would step past C.
    for (int32_t i = m_LayoutRebuildQueue->get_Count() - 1; i >= 0; --i)
    {
        ICanvasElement* item = m_LayoutRebuildQueue->get_Item(i);
        if (item == nullptr)
        {
            m_LayoutRebuildQueue->RemoveAt(i);
        }
        else if (xelcor::CallVirtual<&ICanvasElement::IsDestroyed>(item))
        {
            // The item was read first because this slot may hold another element after the
            // removal.
            m_LayoutRebuildQueue->RemoveAt(i);
            xelcor::CallVirtual<&ICanvasElement::LayoutComplete>(item);
        }
    }
    for (int32_t i = m_GraphicRebuildQueue->get_Count() - 1; i >= 0; --i)
    {
        ICanvasElement* item = m_GraphicRebuildQueue->get_Item(i);
        if (item == nullptr)
        {
            m_GraphicRebuildQueue->RemoveAt(i);
        }
        else if (xelcor::CallVirtual<&ICanvasElement::IsDestroyed>(item))
        {
            m_GraphicRebuildQueue->RemoveAt(i);
            xelcor::CallVirtual<&ICanvasElement::GraphicUpdateComplete>(item);
        }
    }
}

bool CanvasUpdateRegistry::ObjectValidForUpdate(ICanvasElement* element)
{
    if (element == nullptr)
        return false;
    // Elements that aren't engine objects have no destroyed state to test here, so being non-null
    // is enough for them.
    auto* engineObject = xelcor::IsInstance<OrvexEngine::Object>(reinterpret_cast<XelcorObject*>(element));
    return engineObject == nullptr || OrvexEngine::Object::op_Implicit(engineObject);
}

// The count is read again at every step, so elements queued during a phase are rebuilt in the
// rest of it; an exception of one element is logged and the walk goes on.
void CanvasUpdateRegistry::RebuildQueueInPhase(ElementQueue* queue, CanvasUpdate phase)
{
    for (int32_t i = 0; i < queue->get_Count(); ++i)
    {
        ICanvasElement* element = queue->get_Item(i);
        // Catches elements destroyed by an earlier rebuild in the same update, which
        // CleanInvalidItems ran too early to see.
        if (!ObjectValidForUpdate(element))
            continue;
        try
        {
            xelcor::CallVirtual<&ICanvasElement::Rebuild>(element, phase);
        }
        catch (const xelcor::ManagedException& raised)
        {
            auto* exception = reinterpret_cast<System::Exception*>(raised.Exception());
            Debug::LogException(exception, xelcor::CallVirtual<&ICanvasElement::get_transform>(element));
        }
    }
}

void CanvasUpdateRegistry::PerformUpdate()
{
    // Must run before the sort, whose comparison calls get_transform on the elements, and before
    // the flags go up.
    CleanInvalidItems();

    m_PerformingLayoutUpdate = true;
    // Sorted once, before the first phase; elements queued later go to the end whatever their
    // depth.
    m_LayoutRebuildQueue->Sort(s_SortLayoutFunction);
    for (CanvasUpdate phase : {CanvasUpdate::PreLayout, CanvasUpdate::Layout, CanvasUpdate::PostLayout})
        RebuildQueueInPhase(m_LayoutRebuildQueue, phase);
    // Every queued rebuild has laid out the paths changed for it.
    LayoutDirtyPaths::Clear();
    // The flag is still up here, so an element that tries to leave the layout queue from
    // LayoutComplete is refused and the walk stays intact.
    for (int32_t i = 0; i < m_LayoutRebuildQueue->get_Count(); ++i)
        xelcor::CallVirtual<&ICanvasElement::LayoutComplete>(m_LayoutRebuildQueue->get_Item(i));
    m_LayoutRebuildQueue->Clear();
    m_PerformingLayoutUpdate = false;

    // Runs between the halves with both flags down, so a graphic registration made during culling
    // is accepted and handled below.
    ClipperRegistry::get_instance()->Cull();

    // The graphic queue is not sorted: it runs in registration order, apart from moves made by
    // removals.
    m_PerformingGraphicUpdate = true;
    for (CanvasUpdate phase : {CanvasUpdate::PreRender, CanvasUpdate::LatePreRender})
        RebuildQueueInPhase(m_GraphicRebuildQueue, phase);
    for (int32_t i = 0; i < m_GraphicRebuildQueue->get_Count(); ++i)
        xelcor::CallVirtual<&ICanvasElement::GraphicUpdateComplete>(m_GraphicRebuildQueue->get_Item(i));
    m_GraphicRebuildQueue->Clear();
    m_PerformingGraphicUpdate = false;
}

// Depth in the hierarchy: 0 for a root or for null, 2 for a grandchild of the root.
int32_t CanvasUpdateRegistry::ParentCount(Transform* child)
{
    if (child == nullptr)
        return 0;
    int32_t count = 0;
    for (Transform* parent = child->get_parent(); parent != nullptr; parent = parent->get_parent())
        ++count;
    return count;
}

// A negative result puts x first: depth 1 against depth 3 gives -2, so among the elements queued
// before the sort, parents come before their children in each phase. Elements of equal depth
// compare as equal.
int32_t CanvasUpdateRegistry::SortLayoutList(ICanvasElement* x, ICanvasElement* y)
{
    return ParentCount(xelcor::CallVirtual<&ICanvasElement::get_transform>(x)) -
           ParentCount(xelcor::CallVirtual<&ICanvasElement::get_transform>(y));
}
}
