/*
 * Grows and shrinks a list of entries at its end only. That keeps an entry's id equal to its index
 * as long as changes go through Add and RemoveLast.
 */
#include "Game/FrontEnd/Conversations/NamedValueList.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::NamedValueList, GameScripts::kGameAssemblyName, "", "NamedValueList", System::Object)
{
    using Game::NamedValueList;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&NamedValueList::entries>("entries");
    c.Field<&NamedValueList::selected>("selected");
    c.Constructor<&NamedValueList::_ctor>();
    c.Method<&NamedValueList::Add>("Add");
    c.Method<&NamedValueList::RemoveLast>("RemoveLast");
}

namespace Game
{
void NamedValueList::_ctor()
{
    entries = System::Collections::Generic::List<NamedValueRecord*>::New();
    selected = 0;
}

NamedValueRecord* NamedValueList::Add()
{
    // The count is taken before the append, so the third entry gets id 2.
    const int32_t count = entries->get_Count();
    auto* entry = xelcor::New<NamedValueRecord>();
    entries->Add(entry);
    entry->id = count;
    return entry;
}

void NamedValueList::RemoveLast()
{
    if (entries->get_Count() == 0)
        xelcor::RaiseIndexOutOfRange();
    entries->RemoveAt(entries->get_Count() - 1);
    // With three entries and selection 2, the selection becomes 1. Removing the only entry leaves
    // -1, and a later Add does not change that.
    if (selected >= entries->get_Count())
        selected = entries->get_Count() - 1;
}
}
