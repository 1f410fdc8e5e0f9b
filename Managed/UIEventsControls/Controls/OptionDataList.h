/*
 * Wraps one list of OptionData pointers in an object of its own, which starts with a new list.
 */
#pragma once

// The stored list of a dropdown's options.

#include "Managed/UIEventsControls/Controls/OptionData.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::UI
{
struct OptionDataList : System::Object
{
    using Options = System::Collections::Generic::List<OptionData*>;

    Options* m_Options;

    XELCOR_MANAGED_CLASS();

    void _ctor() { m_Options = Options::New(); }
    static OptionDataList* New();

    Options* get_options() { return m_Options; }
    // Swaps the list itself and copies no options over.
    void set_options(Options* value) { m_Options = value; }
};
}
