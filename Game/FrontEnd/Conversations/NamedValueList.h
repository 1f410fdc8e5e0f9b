#pragma once

// The authored (name, value) pairs, with the selection an editor keeps.

#include "Game/FrontEnd/Conversations/NamedValueRecord.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct NamedValueList : System::Object
{
    System::Collections::Generic::List<NamedValueRecord*>* entries;
    int32_t selected;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    // Appends an empty entry with the next id; the selection stays.
    NamedValueRecord* Add();
    // Takes out the last entry (IndexOutOfRangeException when empty) and keeps the
    // selection in the list.
    void RemoveLast();
};
}
