#pragma once

// The kit's events: one multicast delegate field per event, changed and raised by the kit's
// rules rather than the runtime's plain combine.
// - Add takes the listener's last occurrence out, then appends it: a listener added twice is
//   held once, and adding it again moves it to the end. Append (the event trigger's add) only
//   appends. Set replaces every listener (null empties). Remove takes the last occurrence out.
// - Raise calls the listeners in subscription order and answers the last one's result; a
//   listener bound to a destroyed engine object is skipped. An event without listeners is not
//   raised at all.
//   struct Tracker { OnPostSortDelegate* OnPostSort; };
//   KitEvent::Add(tracker->OnPostSort, listener);
//   KitEvent::Raise(tracker->OnPostSort, tracker, list);

#include <utility>

#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Quillomar::KitEvent
{
// A listener of delegate type D that calls the member F on `owner`; two made alike are equal,
// so the one made to remove a subscription finds the one made to add it.
template <typename D, auto F, typename T>
D* Bound(T* owner)
{
    return D::template Create<F>(reinterpret_cast<System::Object*>(owner));
}

template <typename D>
void Add(D*& slot, D* listener)
{
    slot = static_cast<D*>(System::Delegate::Combine(System::Delegate::Remove(slot, listener), listener));
}

template <typename D>
void Append(D*& slot, D* listener)
{
    slot = static_cast<D*>(System::Delegate::Combine(slot, listener));
}

template <typename D>
void Set(D*& slot, D* listener)
{
    slot = listener;
}

template <typename D>
void Remove(D*& slot, D* listener)
{
    slot = static_cast<D*>(System::Delegate::Remove(slot, listener));
}

inline bool IsBoundToDestroyedObject(System::Delegate* single)
{
    if (single->m_target == nullptr)
        return false;
    auto* engineObject = xelcor::IsInstance<OrvexEngine::Object>(reinterpret_cast<XelcorObject*>(single->m_target));
    return engineObject != nullptr && !OrvexEngine::Object::op_Implicit(engineObject);
}

// Calls visit(single) for every live listener in order; visit answers whether to go on.
template <typename D, typename Visit>
void ForEachLiveListener(D* slot, Visit&& visit)
{
    if (slot == nullptr)
        return;
    System::SZArray<System::Delegate*>* singles = slot->m_invocationList;
    if (singles == nullptr)
    {
        if (!IsBoundToDestroyedObject(slot))
            visit(static_cast<System::Delegate*>(slot));
        return;
    }
    for (int32_t i = 0; i < singles->Length(); ++i)
    {
        System::Delegate* single = singles->Data()[i];
        if (!IsBoundToDestroyedObject(single) && !visit(single))
            return;
    }
}

template <typename D, typename... A>
auto Raise(D* slot, A... arguments)
{
    using Result = decltype(D::InvokeSingle(static_cast<System::Delegate*>(nullptr), arguments...));
    if constexpr (std::is_void_v<Result>)
    {
        ForEachLiveListener(slot, [&](System::Delegate* single) {
            D::InvokeSingle(single, arguments...);
            return true;
        });
    }
    else
    {
        Result result{};
        ForEachLiveListener(slot, [&](System::Delegate* single) {
            result = D::InvokeSingle(single, arguments...);
            return true;
        });
        return result;
    }
}
}
