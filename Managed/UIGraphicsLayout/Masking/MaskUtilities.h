#pragma once

// The hierarchy walks masks and maskable graphics share: telling the elements below a mask that
// it changed, the stencil depth of an element (the active masks above it, up to the canvas that
// sorts itself), and the rect masks that clip an element.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Component;
struct Transform;
}

namespace OrvexEngine::UI
{
struct IClippable;
struct RectMask2D;

struct MaskUtilities : System::Object
{
    XELCOR_MANAGED_CLASS();

    // Every IMaskable below mask's object (on active objects, not on mask's own) recomputes.
    static void NotifyStencilStateChanged(Component* mask);
    // Every IClippable below mask's object (on active objects, not on mask's own) re-finds its clip parent.
    static void Notify2DMaskStateChanged(Component* mask);
    // The nearest canvas at or above start that sorts itself, else the outermost; null without one.
    static Transform* FindRootSortOverrideCanvas(Transform* start);
    // The active masks with an active graphic on the levels above transform, up to and with stopAfter.
    static int32_t GetStencilDepth(Transform* transform, Transform* stopAfter);
    static RectMask2D* GetRectMaskForClippable(IClippable* clippable);
    static void GetRectMasksForClip(RectMask2D* clipper, System::Collections::Generic::List<RectMask2D*>* masks);
};
}
