/*
 * Keeps a layout tree for each instance or window ID between GUI events and runs the passes that
 * measure and place it. BeginLayout or BeginWindowLayout selects the cache first; on a Layout
 * event it starts a new tree, on other events it takes up the stored one. LayoutTopLevel or
 * LayoutTopLevelUnclamped then works on the selected tree, widths before heights, and finishes
 * with the free groups. The static `current` is one shared working object that refers to the same
 * groups as the selected cache.
 */
#include "Managed/EngineAPI/IMGUI/GUILayoutUtility.h"

#include <vector>

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/IMGUI/GUIUtility.h"
#include "Managed/EngineAPI/IMGUI/IMGUIInternalCallWrappers.h"
#include "Managed/EngineAPI/Object.h"
#include "Managed/EngineAPI/Screen.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/TypeInitialization.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutOption.h"

XELCOR_DEFINE_CLASS(OrvexEngine::GUILayoutUtility::LayoutCache, OrvexEngine::kEngineImageName, "OrvexEngine", "LayoutCache",
                    System::Object)
{
    using Cache = OrvexEngine::GUILayoutUtility::LayoutCache;
    c.Flags(kTypeAttributeSealed);
    c.Field<&Cache::topLevel>("topLevel");
    c.Field<&Cache::layoutGroups>("layoutGroups");
    c.Field<&Cache::windows>("windows");
    c.Constructor<&Cache::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::GUILayoutUtility, OrvexEngine::kEngineImageName, "OrvexEngine", "GUILayoutUtility",
                    System::Object)
{
    using OrvexEngine::GUILayoutUtility;
    c.Flags(kTypeAttributePublic);
    c.StaticField<&GUILayoutUtility::storedLayouts>("storedLayouts", kFieldPrivate);
    c.StaticField<&GUILayoutUtility::storedWindows>("storedWindows", kFieldPrivate);
    c.StaticField<&GUILayoutUtility::current>("current", kFieldPrivate);
    c.StaticField<&GUILayoutUtility::s_SpaceStyle>("s_SpaceStyle", kFieldPrivate);
    c.StaticField<&GUILayoutUtility::storedLayoutsSweepSize>("storedLayoutsSweepSize", kFieldPrivate);
    c.StaticConstructor(&GUILayoutUtility::StaticConstructor);
    c.Method<&GUILayoutUtility::SelectLayoutCache>("SelectLayoutCache", kMethodPrivate);
    c.Method<&GUILayoutUtility::BeginLayout>("BeginLayout", kMethodPrivate);
    c.Method<&GUILayoutUtility::BeginWindowLayout>("BeginWindowLayout", kMethodPrivate);
    c.Method<&GUILayoutUtility::LayoutTopLevel>("LayoutTopLevel", kMethodPrivate);
    c.Method<&GUILayoutUtility::LayoutTopLevelUnclamped>("LayoutTopLevelUnclamped", kMethodPrivate);
    c.Method<&GUILayoutUtility::LayoutFreeGroups>("LayoutFreeGroups", kMethodPrivate);
    c.Method<&GUILayoutUtility::LayoutSingleGroup>("LayoutSingleGroup", kMethodPrivate);
    c.Method<&GUILayoutUtility::Internal_GetWindowRect>("Internal_GetWindowRect", kMethodPrivate);
    c.Method<&GUILayoutUtility::Internal_MoveWindow>("Internal_MoveWindow", kMethodPrivate);
    c.Property<&GUILayoutUtility::get_spaceStyle>("spaceStyle", kMethodPrivate);
    c.Method<&GUILayoutUtility::SweepStoredLayouts>("SweepStoredLayouts", kMethodPrivate);
}

namespace OrvexEngine
{
using namespace InternalCalls;

namespace
{
float ClampLayoutSize(float value, float low, float high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

bool IsLayoutPassEvent() { return xelcor::NullCheck(Event::get_current())->get_type() == EventType::Layout; }

// Screen sizes come in pixels and layout works in points: 1920 pixels at 2 pixels per point are
// 960 points.
float ScreenWidthInPoints() { return static_cast<float>(Screen::get_width()) / GUIUtility::get_pixelsPerPoint(); }
float ScreenHeightInPoints() { return static_cast<float>(Screen::get_height()) / GUIUtility::get_pixelsPerPoint(); }

// Copies references, so target and source share the same groups and the same stack afterwards.
void CopyCacheInto(GUILayoutUtility::LayoutCache* target, GUILayoutUtility::LayoutCache* source)
{
    target->topLevel = source->topLevel;
    target->layoutGroups = source->layoutGroups;
    target->windows = source->windows;
}

// A new tree for the cache and for `current`: the top level alone on the group stack.
void StartNewTree(GUILayoutUtility::LayoutCache* cache, GUILayoutGroup* topLevel)
{
    GUILayoutUtility::LayoutCache* current = GUILayoutUtility::current;
    cache->topLevel = current->topLevel = topLevel;
    // The stack is changed through current alone; that reaches the cache too because
    // SelectLayoutCache made both hold the same stack.
    current->layoutGroups->Clear();
    current->layoutGroups->Push(current->topLevel);
}

void StartNewWindows(GUILayoutUtility::LayoutCache* cache)
{
    cache->windows = GUILayoutUtility::current->windows = xelcor::New<GUILayoutGroup>();
}

// Without this floor a sweep that leaves nothing would set the limit to 0, and the next new
// instance ID would sweep again at once.
constexpr int32_t kSmallestSweepSize = 2;
}  // namespace

void GUILayoutUtility::LayoutCache::_ctor()
{
    topLevel = xelcor::New<GUILayoutGroup>();
    layoutGroups = GroupStack::New();
    windows = xelcor::New<GUILayoutGroup>();
    layoutGroups->Push(topLevel);
}

GUILayoutUtility::CacheMap* GUILayoutUtility::storedLayouts = nullptr;
GUILayoutUtility::CacheMap* GUILayoutUtility::storedWindows = nullptr;
GUILayoutUtility::LayoutCache* GUILayoutUtility::current = nullptr;
GUIStyle* GUILayoutUtility::s_SpaceStyle = nullptr;
int32_t GUILayoutUtility::storedLayoutsSweepSize = kSmallestSweepSize;

void GUILayoutUtility::StaticConstructor()
{
    storedLayouts = CacheMap::New();
    storedWindows = CacheMap::New();
    current = xelcor::New<LayoutCache>();
    storedLayoutsSweepSize = kSmallestSweepSize;
}

// Drops the caches of instances that no longer exist, then sets the next sweep at twice what is
// left: 10 survivors mean a sweep at 20, which keeps the cost per new cache low.
void GUILayoutUtility::SweepStoredLayouts()
{
    std::vector<int32_t> gone;
    for (int32_t i = 0; i < storedLayouts->_count; ++i)
    {
        auto& entry = storedLayouts->_entries->Data()[i];
        // This walks the dictionary's raw slots, and a negative hashCode marks a slot that holds
        // no entry.
        if (entry.hashCode >= 0 && !OrvexEngine::Object::DoesObjectWithInstanceIDExist(entry.key))
            gone.push_back(entry.key);
    }
    // Removal waits until the walk is over, since Remove changes the slots being read.
    for (int32_t instanceID : gone)
        storedLayouts->Remove(instanceID);
    storedLayoutsSweepSize = std::max(kSmallestSweepSize, 2 * storedLayouts->get_Count());
}

GUILayoutUtility::LayoutCache* GUILayoutUtility::SelectLayoutCache(int32_t instanceID, bool isWindow)
{
    xelcor::EnsureInitialized<GUILayoutUtility>();
    // storedWindows is left out of the sweep: its keys are window IDs, which the test for living
    // instances cannot judge.
    CacheMap* map = isWindow ? storedWindows : storedLayouts;
    LayoutCache* cache = nullptr;
    if (!map->TryGetValue(instanceID, &cache))
    {
        // Behaviours come and go; without the sweep their caches would pile up for the whole run.
        if (!isWindow && map->get_Count() >= storedLayoutsSweepSize)
            SweepStoredLayouts();
        cache = xelcor::New<LayoutCache>();
        map->set_Item(instanceID, cache);
    }
    CopyCacheInto(current, cache);
    return cache;
}

void GUILayoutUtility::BeginLayout(int32_t instanceID)
{
    LayoutCache* cache = SelectLayoutCache(instanceID, false);
    // A tree is built on a Layout event; other events use the one left in the cache, so positions
    // found in the layout pass serve the events after it.
    if (!IsLayoutPassEvent())
    {
        CopyCacheInto(current, cache);
        return;
    }
    // A new group is needed each time because the calc steps add to the stretch counts and
    // overwrite the limits they start from.
    StartNewTree(cache, xelcor::New<GUILayoutGroup>());
    StartNewWindows(cache);
}

void GUILayoutUtility::BeginWindowLayout(int32_t windowID, GUIStyle* style, System::SZArray<GUILayoutOption*>* options)
{
    LayoutCache* cache = SelectLayoutCache(windowID, true);
    if (!IsLayoutPassEvent())
    {
        CopyCacheInto(current, cache);
        return;
    }
    GUILayoutGroup* topLevel = xelcor::New<GUILayoutGroup>();
    cache->topLevel = current->topLevel = topLevel;
    topLevel->set_style(style);
    topLevel->windowID = windowID;
    if (options != nullptr)
        topLevel->CallApplyOptions(options);
    StartNewTree(cache, topLevel);
    StartNewWindows(cache);
}

void GUILayoutUtility::LayoutTopLevel()
{
    xelcor::EnsureInitialized<GUILayoutUtility>();
    GUILayoutGroup* topLevel = xelcor::NullCheck(current->topLevel);
    if (topLevel->windowID == -1)
    {
        topLevel->CallCalcWidth();
        // The top level takes no more than its maximum: with 960 points of screen and a maximum of
        // 500 it gets 500.
        topLevel->CallSetHorizontal(0.0f, std::min(ScreenWidthInPoints(), topLevel->maxWidth));
        // Heights are measured after the widths are handed out, so an entry whose height depends
        // on its width can use the final width.
        topLevel->CallCalcHeight();
        topLevel->CallSetVertical(0.0f, std::min(ScreenHeightInPoints(), topLevel->maxHeight));
    }
    else
    {
        LayoutSingleGroup(topLevel);
    }
    LayoutFreeGroups(current->windows);
}

// Unlike LayoutTopLevel, this gives the top level the whole screen, even past its maximum, and
// does not look at windowID.
void GUILayoutUtility::LayoutTopLevelUnclamped()
{
    xelcor::EnsureInitialized<GUILayoutUtility>();
    GUILayoutGroup* topLevel = xelcor::NullCheck(current->topLevel);
    topLevel->CallCalcWidth();
    topLevel->CallSetHorizontal(0.0f, ScreenWidthInPoints());
    topLevel->CallCalcHeight();
    topLevel->CallSetVertical(0.0f, ScreenHeightInPoints());
    LayoutFreeGroups(current->windows);
}

void GUILayoutUtility::LayoutFreeGroups(GUILayoutGroup* group)
{
    GUILayoutGroup::EntryList* entries = xelcor::NullCheck(group)->entries;
    // The list is typed for entries, but a free group must be a GUILayoutGroup; the cast rejects
    // another type and lets null through to the check in LayoutSingleGroup.
    for (int32_t i = 0; i < entries->get_Count(); ++i)
        LayoutSingleGroup(xelcor::CastClass<GUILayoutGroup>(reinterpret_cast<XelcorObject*>(entries->get_Item(i))));
    group->ResetCursor();
}

void GUILayoutUtility::LayoutSingleGroup(GUILayoutGroup* group)
{
    xelcor::NullCheck(group);
    if (!group->isWindow)
    {
        // A free group keeps within the limits it had before it measured its children.
        const float givenMinWidth = group->minWidth;
        const float givenMaxWidth = group->maxWidth;
        group->CallCalcWidth();
        // CalcWidth has overwritten minWidth and maxWidth by now, hence the saved values. With a
        // given maximum of 300, children that need 400 raise maxWidth to 400, and the clamp brings
        // the size back to 300.
        group->CallSetHorizontal(group->rect.m_XMin, ClampLayoutSize(group->maxWidth, givenMinWidth, givenMaxWidth));
        const float givenMinHeight = group->minHeight;
        const float givenMaxHeight = group->maxHeight;
        group->CallCalcHeight();
        group->CallSetVertical(group->rect.m_YMin, ClampLayoutSize(group->maxHeight, givenMinHeight, givenMaxHeight));
        return;
    }
    group->CallCalcWidth();
    const Rect window = Internal_GetWindowRect(group->windowID);
    // A window keeps its present size as far as the measured limits allow: width 200 with limits
    // 250 to 400 becomes 250.
    group->CallSetHorizontal(window.m_XMin, ClampLayoutSize(window.m_Width, group->minWidth, group->maxWidth));
    group->CallCalcHeight();
    group->CallSetVertical(window.m_YMin, ClampLayoutSize(window.m_Height, group->minHeight, group->maxHeight));
    Internal_MoveWindow(group->windowID, group->rect);
}

Rect GUILayoutUtility::Internal_GetWindowRect(int32_t windowID)
{
    Rect window{};
    GUILayoutUtility_INTERNAL_CALL_Internal_GetWindowRect::Invoke(windowID, &window);
    return window;
}

void GUILayoutUtility::Internal_MoveWindow(int32_t windowID, Rect rect)
{
    GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow::Invoke(windowID, &rect);
}

GUIStyle* GUILayoutUtility::get_spaceStyle()
{
    xelcor::EnsureInitialized<GUILayoutUtility>();
    if (s_SpaceStyle == nullptr)
        s_SpaceStyle = xelcor::New<GUIStyle>();
    // Set on each request, so a change made to the shared style elsewhere does not last.
    s_SpaceStyle->set_stretchWidth(false);
    return s_SpaceStyle;
}
}

namespace OrvexEngine
{
void GUILayoutUtility::ReleaseSpaceStyle()
{
    GUIStyle* space = s_SpaceStyle;
    // The field is cleared before the style is finalized, so a later get_spaceStyle makes a new
    // one instead of handing out the finalized object.
    s_SpaceStyle = nullptr;
    if (space != nullptr)
        space->Finalize();  // a later finalizer finds nothing left to free
}
}
