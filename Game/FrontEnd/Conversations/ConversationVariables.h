#pragma once

// The variable lists that set-variable and condition nodes address: a scope's flags, numbers
// or texts (the conversation's working set for Local, the database's globals otherwise), and
// checked access by index.

#include "Game/FrontEnd/Conversations/LocalVariables.h"

namespace Game::ConversationVariables
{
GlobalVariables::FlagList* FlagsOf(int32_t scope, LocalVariables* local);
GlobalVariables::NumberList* NumbersOf(int32_t scope, LocalVariables* local);
GlobalVariables::TextList* TextsOf(int32_t scope, LocalVariables* local);

// IndexOutOfRangeException for an index outside the list; NullReferenceException for a null
// list.
void CheckIndex(int32_t count, int32_t index);

template <typename L>
auto Get(L* list, int32_t index)
{
    CheckIndex(xelcor::NullCheck(list)->get_Count(), index);
    return list->get_Item(index);
}

template <typename L, typename V>
void Set(L* list, int32_t index, V value)
{
    CheckIndex(xelcor::NullCheck(list)->get_Count(), index);
    list->set_Item(index, value);
}
}
