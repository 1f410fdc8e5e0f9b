#pragma once

// OrvexEngine.Display: the list of displays the engine reports, and the event that tells scripts
// the list changed. The engine calls RecreateDisplayList and FireDisplaysUpdated by name.

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace OrvexEngine
{
struct Display : System::Object
{
    void* nativeDisplay;

    XELCOR_MANAGED_CLASS();

    struct DisplaysUpdatedDelegate : System::TypedDelegate<DisplaysUpdatedDelegate, void()>
    {
        XELCOR_MANAGED_CLASS();
    };

    void _ctor(void* nativeDisplay);
    static void StaticConstructor();

    static System::SZArray<Display*>* get_displays();
    static Display* get_main();
    static void add_onDisplaysUpdated(DisplaysUpdatedDelegate* handler);
    static void remove_onDisplaysUpdated(DisplaysUpdatedDelegate* handler);

    // Handles crossing from the engine; an empty list raises IndexOutOfRangeException and keeps
    // the list and main display that were there.
    static void RecreateDisplayList(System::SZArray<void*>* nativeDisplays);
    static void FireDisplaysUpdated();

    static System::SZArray<Display*>* s_Displays;
    static Display* s_MainDisplay;
    static DisplaysUpdatedDelegate* s_OnDisplaysUpdated;
};
}
