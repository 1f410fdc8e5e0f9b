/*
 * Keeps the display list, the main display and the update event in static fields, and describes
 * them to the managed runtime. The static constructor puts in a single display so that scripts
 * have a main display before the engine reports any. RecreateDisplayList swaps in a new list but
 * does not raise the event; listeners hear of the change only through a separate
 * FireDisplaysUpdated call.
 */
#include "Managed/EngineAPI/Display.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/TypeInitialization.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Display::DisplaysUpdatedDelegate, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "DisplaysUpdatedDelegate", System::MulticastDelegate)
{
    c.DeclaringClass<OrvexEngine::Display>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Display, OrvexEngine::kEngineImageName, "OrvexEngine", "Display", System::Object)
{
    using OrvexEngine::Display;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&Display::nativeDisplay>("nativeDisplay", kFieldPrivate);
    // The managed field names differ from the C++ member names here, so renaming a C++ member must
    // leave the string as it is.
    c.StaticField<&Display::s_Displays>("displays");
    c.StaticField<&Display::s_MainDisplay>("_mainDisplay", kFieldPrivate);
    c.StaticField<&Display::s_OnDisplaysUpdated>("onDisplaysUpdated", kFieldPrivate);
    c.StaticConstructor(&Display::StaticConstructor);
    c.Constructor<&Display::_ctor>();
    c.Method<&Display::get_displays>("get_displays");
    c.Method<&Display::add_onDisplaysUpdated>("add_onDisplaysUpdated");
    c.Method<&Display::remove_onDisplaysUpdated>("remove_onDisplaysUpdated");
    c.Method<&Display::RecreateDisplayList>("RecreateDisplayList", kMethodPrivate);
    c.Method<&Display::FireDisplaysUpdated>("FireDisplaysUpdated", kMethodPrivate);
    c.Property<&Display::get_main>("main");
}

namespace OrvexEngine
{
System::SZArray<Display*>* Display::s_Displays = nullptr;
Display* Display::s_MainDisplay = nullptr;
Display::DisplaysUpdatedDelegate* Display::s_OnDisplaysUpdated = nullptr;

void Display::_ctor(void* handle) { nativeDisplay = handle; }

void Display::StaticConstructor()
{
    // The first entry has a null native handle and doubles as the main display, so neither static
    // is null once this has run.
    s_Displays = System::SZArray<Display*>::New(1);
    s_Displays->Set(0, xelcor::New<Display>(static_cast<void*>(nullptr)));
    s_MainDisplay = s_Displays->Get(0);
    s_OnDisplaysUpdated = nullptr;
}

System::SZArray<Display*>* Display::get_displays()
{
    // The static constructor must have run before the field is read; until then it holds the null
    // of its C++ definition. The other static methods that scripts or the engine call begin the
    // same way.
    xelcor::EnsureInitialized<Display>();
    return s_Displays;
}

Display* Display::get_main()
{
    xelcor::EnsureInitialized<Display>();
    return s_MainDisplay;
}

void Display::add_onDisplaysUpdated(DisplaysUpdatedDelegate* handler)
{
    xelcor::EnsureInitialized<Display>();
    // Delegates are immutable: Combine returns a delegate with the handler added instead of
    // changing the old one, so the result has to be stored back.
    s_OnDisplaysUpdated = static_cast<DisplaysUpdatedDelegate*>(System::Delegate::Combine(s_OnDisplaysUpdated, handler));
}

void Display::remove_onDisplaysUpdated(DisplaysUpdatedDelegate* handler)
{
    xelcor::EnsureInitialized<Display>();
    s_OnDisplaysUpdated = static_cast<DisplaysUpdatedDelegate*>(System::Delegate::Remove(s_OnDisplaysUpdated, handler));
}

void Display::RecreateDisplayList(System::SZArray<void*>* nativeDisplays)
{
    xelcor::EnsureInitialized<Display>();
    // A null array raises here, before any static has changed.
    const int32_t count = static_cast<int32_t>(xelcor::NullCheck(nativeDisplays)->Length());
    // An empty list would leave no main display behind a stored empty array: refuse it first.
    if (count == 0)
        xelcor::RaiseIndexOutOfRange();
    auto* displays = System::SZArray<Display*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        displays->Set(i, xelcor::New<Display>(reinterpret_cast<void*>(static_cast<intptr_t>(i))));
    // The statics are replaced only after the new array is filled, so an exception raised while it
    // is being built leaves the old list and main display in place. Entry 0 becomes the main
    // display, which is why the count may not be zero.
    s_Displays = displays;
    s_MainDisplay = displays->Get(0);
}

void Display::FireDisplaysUpdated()
{
    xelcor::EnsureInitialized<Display>();
    // The field is null while nobody listens, and again after the last handler is removed, since
    // Delegate.Remove then returns null.
    if (s_OnDisplaysUpdated != nullptr)
        s_OnDisplaysUpdated->Invoke();
}
}
