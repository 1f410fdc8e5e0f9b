#pragma once

// Raising a listener list whose listeners may belong to destroyed engine objects: panels add
// their handlers each time they open a conversation, and a scene change destroys them without
// taking the handlers out. A listener whose target is a destroyed engine object is never called
// and is taken out of the list, so lists do not grow across scenes.

#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
inline bool HasDestroyedTarget(System::Delegate* listener)
{
    auto* target = reinterpret_cast<XelcorObject*>(listener->get_Target());
    auto* engineObject = target != nullptr ? xelcor::IsInstance<OrvexEngine::Object>(target) : nullptr;
    return engineObject != nullptr && !OrvexEngine::Object::HasNativePointer(engineObject);
}

template <typename D>
void AddListener(D*& listeners, D* listener)
{
    listeners = static_cast<D*>(System::Delegate::Combine(listeners, listener));
}

// Takes out the last registration of the listener; one not there changes nothing.
template <typename D>
void RemoveListener(D*& listeners, D* listener)
{
    listeners = static_cast<D*>(System::Delegate::Remove(listeners, listener));
}

// Calls the live listeners in order (a snapshot: listeners added or removed by a call take
// effect at the next raise), then takes out those of destroyed objects.
template <typename D, typename... A>
void RaiseLiveListeners(D*& listeners, A... arguments)
{
    D* snapshot = listeners;
    if (snapshot == nullptr)
        return;
    System::SZArray<System::Delegate*>* list = snapshot->m_invocationList;
    const int32_t count = list != nullptr ? list->Length() : 1;
    bool destroyedSeen = false;
    for (int32_t i = 0; i < count; ++i)
    {
        System::Delegate* single = list != nullptr ? list->Data()[i] : snapshot;
        if (HasDestroyedTarget(single))
        {
            destroyedSeen = true;
            continue;
        }
        D::InvokeSingle(single, arguments...);
    }
    if (!destroyedSeen)
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        System::Delegate* single = list != nullptr ? list->Data()[i] : snapshot;
        if (HasDestroyedTarget(single))
            listeners = static_cast<D*>(System::Delegate::Remove(listeners, single));
    }
}
}
