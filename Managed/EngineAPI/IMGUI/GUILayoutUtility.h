#pragma once

// OrvexEngine.GUILayoutUtility: the automatic-layout trees kept between the passes of a GUI event
// and between frames, one per GUI call (keyed by the behaviour's instance ID) and one per window,
// and the end-of-layout-pass steps that compute their rectangles. `current` is one object for the
// whole run: selecting a cache copies the cache's three fields into it.

#include <cstdint>

#include "Managed/EngineAPI/IMGUI/GUILayoutGroup.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Stack.h"

namespace OrvexEngine
{
struct GUILayoutUtility : System::Object
{
    struct LayoutCache : System::Object
    {
        using GroupStack = System::Collections::Generic::Stack<GUILayoutGroup*>;

        GUILayoutGroup* topLevel;
        GroupStack* layoutGroups;
        GUILayoutGroup* windows;

        XELCOR_MANAGED_CLASS();

        void _ctor();
    };
    using CacheMap = System::Collections::Generic::Dictionary<int32_t, LayoutCache*>;

    XELCOR_MANAGED_CLASS();

    static CacheMap* storedLayouts;
    static CacheMap* storedWindows;
    static LayoutCache* current;
    static GUIStyle* s_SpaceStyle;
    // The GUI-call caches are swept of behaviours that are gone once the map reaches this size.
    static int32_t storedLayoutsSweepSize;
    static void StaticConstructor();

    static LayoutCache* SelectLayoutCache(int32_t instanceID, bool isWindow);
    static void BeginLayout(int32_t instanceID);
    static void BeginWindowLayout(int32_t windowID, GUIStyle* style, System::SZArray<GUILayoutOption*>* options);
    static void LayoutTopLevel();
    static void LayoutTopLevelUnclamped();
    static void LayoutFreeGroups(GUILayoutGroup* group);
    static void LayoutSingleGroup(GUILayoutGroup* group);
    static Rect Internal_GetWindowRect(int32_t windowID);
    static void Internal_MoveWindow(int32_t windowID, Rect rect);
    static GUIStyle* get_spaceStyle();

    // Frees the space style's native style before the runtime stops; a later read makes a new one.
    static void ReleaseSpaceStyle();
    // Drops the caches of GUI calls whose behaviour no longer exists.
    static void SweepStoredLayouts();
};
}
