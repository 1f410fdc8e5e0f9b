#pragma once

// A conversation's own variables: its template, and the working copy a run changes.

#include "Game/FrontEnd/Conversations/GlobalVariables.h"

namespace Game
{
struct LocalVariables : System::Object
{
    GlobalVariables::FlagList* bools;
    GlobalVariables::NumberList* floats;
    GlobalVariables::TextList* strings;

    XELCOR_MANAGED_CLASS();

    void _ctor(GlobalVariables::FlagList* flags, GlobalVariables::NumberList* numbers, GlobalVariables::TextList* texts);
    // New lists with the same values; changing the clone never changes this set.
    LocalVariables* Clone();
};
}
