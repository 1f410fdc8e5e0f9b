/*
 * Extends the generic list with bulk copying, searches by game object and trimming from the end.
 * IndexOf is the base of Contains and Remove, so all three agree on what an equal entry is.
 * Entries are copied by value, but the objects they refer to are shared between a list and its
 * copies.
 */
#include "Game/Kit/Targeting/TargetList.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Quillomar::TargetList, Quillomar::kKitAssemblyName, "Quillomar", "TargetList",
                    System::Collections::Generic::List<Quillomar::Target>)
{
    using Quillomar::TargetList;
    c.Flags(kTypeAttributePublic);
    // The class has no state of its own to set up, so the base list's constructor is registered
    // directly.
    c.Constructor<static_cast<void (TargetList::Base::*)()>(&TargetList::_ctor)>();
    c.Method<&TargetList::CopyOf>("CopyOf");
    c.Method<&TargetList::AddRange>("AddRange");
    c.Method<&TargetList::IndexOf>("IndexOf");
    c.Method<&TargetList::Contains>("Contains");
    c.Method<&TargetList::Remove>("Remove");
    c.Virtual<&TargetList::ToString>("ToString");
}

namespace Quillomar
{
TargetList* TargetList::New()
{
    return xelcor::New<TargetList>();
}

TargetList* TargetList::CopyOf(TargetList* source)
{
    TargetList* copy = New();
    copy->AddRange(source);
    return copy;
}

void TargetList::AddRange(TargetList* source)
{
    xelcor::NullCheck(source);
    // The count is fixed before anything is added, so adding a list to itself doubles it once
    // instead of running on.
    int32_t count = source->get_Count();
    // Grows at most once: with 2 entries, capacity 4 and 3 to add, 3 exceeds the 2 free places and
    // the capacity becomes 5.
    if (count > get_Capacity() - get_Count())
        set_Capacity(get_Count() + count);
    // The source's array is fetched anew in each round because growing replaces it when source is
    // this list.
    for (int32_t i = 0; i < count; ++i)
        Add(source->_items->Data()[i]);
}

int32_t TargetList::IndexOf(Target target)
{
    for (int32_t i = 0; i < _size; ++i)
        if (Target::SameTarget(_items->Data()[i], target))
            return i;
    return -1;
}

bool TargetList::Remove(Target target)
{
    int32_t index = IndexOf(target);
    if (index < 0)
        return false;
    RemoveAt(index);
    return true;
}

// Passing null finds the last entry whose object has been destroyed, since such an object equals
// null.
int32_t TargetList::LastIndexOfGameObject(OrvexEngine::GameObject* gameObject)
{
    for (int32_t i = _size - 1; i >= 0; --i)
        if (OrvexEngine::Object::op_Equality(_items->Data()[i].gameObject, gameObject))
            return i;
    return -1;
}

void TargetList::TruncateTo(int32_t count)
{
    // Removing from the end shifts no other entry. The count must not be negative; one at or above
    // the size changes nothing.
    while (_size > count)
        RemoveAt(_size - 1);
}

System::String* TargetList::ToString()
{
    std::string text;
    int32_t destroyed = 0;
    bool first = true;
    auto separate = [&] {
        if (!first)
            text += TargetingTexts::kListSeparator;
        first = false;
    };
    for (const Target& target : *this)
    {
        if (!OrvexEngine::Object::op_Implicit(target.gameObject))
        {
            ++destroyed;
            continue;
        }
        separate();
        text += System::String::ToUtf8(target.gameObject->get_name());
    }
    // Destroyed entries add only separators: A, a destroyed one and B give A, separator, B,
    // separator. A single destroyed entry alone gives an empty text.
    for (int32_t i = 0; i < destroyed; ++i)
        separate();
    return System::String::FromUtf8(text);
}
}
