/*
 * Builds, copies and prints lists of event information. The copies hold their own values but share
 * the name strings with the source, and stamping happens on a copy so that the source can be used
 * for the next hit.
 */
#include "Game/Kit/Targeting/EventInfoList.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Managed/EngineAPI/Time.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Quillomar::EventInfoList, Quillomar::kKitAssemblyName, "Quillomar", "EventInfoList",
                    System::Collections::Generic::List<Quillomar::EventInfo>)
{
    using Quillomar::EventInfoList;
    c.Flags(kTypeAttributePublic);
    // The cast picks the constructor without parameters from the inherited overloads.
    c.Constructor<static_cast<void (EventInfoList::Base::*)()>(&EventInfoList::_ctor)>();
    c.Method<&EventInfoList::CopyOf>("CopyOf");
    c.Method<&EventInfoList::CopyWithHitTime>("CopyWithHitTime");
    c.Virtual<&EventInfoList::ToString>("ToString");
}

namespace Quillomar
{
EventInfoList* EventInfoList::New()
{
    return xelcor::New<EventInfoList>();
}

EventInfoList* EventInfoList::CopyOf(EventInfoList* source)
{
    EventInfoList* copy = New();
    for (const EventInfo& info : *xelcor::NullCheck(source))
        copy->Add(info);
    return copy;
}

EventInfoList* EventInfoList::CopyWithHitTime()
{
    // Read once, so all entries of one delivery carry the same time.
    const float now = OrvexEngine::Time::get_time();
    EventInfoList* copy = New();
    // Taken by value: stamping at time 12.5 leaves the hit time in this list as it was.
    for (EventInfo info : *this)
    {
        info.hitTime = now;
        copy->Add(info);
    }
    return copy;
}

System::String* EventInfoList::ToString()
{
    std::string text;
    for (int32_t i = 0; i < _size; ++i)
    {
        // Three entries get two separators, and an empty list gives an empty text.
        if (i > 0)
            text += TargetingTexts::kListSeparator;
        text += System::String::ToUtf8(_items->Data()[i].ToString());
    }
    return System::String::FromUtf8(text);
}
}
