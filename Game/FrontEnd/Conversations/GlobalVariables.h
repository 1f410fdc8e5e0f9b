#pragma once

// The conversation database's global variables: flags, numbers and texts, each addressed by its
// index in its list. It is also the object that the variables' XML text holds.

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace Game
{
struct GlobalVariables : System::Object
{
    using FlagList = System::Collections::Generic::List<bool>;
    using NumberList = System::Collections::Generic::List<float>;
    using TextList = System::Collections::Generic::List<System::String*>;

    FlagList* bools;
    NumberList* floats;
    TextList* strings;

    XELCOR_MANAGED_CLASS();

    // Three empty lists, for the XML reader to fill.
    void _ctor();
    // Keeps the given lists; no copy.
    void _ctor(FlagList* flags, NumberList* numbers, TextList* texts);
};
}
