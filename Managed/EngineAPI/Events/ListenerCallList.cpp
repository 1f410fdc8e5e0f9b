/*
 * Keeps the persistent and runtime lists of an event and flattens them into one executing array.
 * Every change to a source list sets m_NeedsUpdate, and InvokeEach calls UpdateExecutingCalls
 * before its loop when the flag is set. A new method that changes either list must set the flag
 * too, or invocations keep walking the old array.
 */
#include "Managed/EngineAPI/Events/ListenerCallList.h"

#include "Managed/EngineAPI/EngineImage.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Events::ListenerCallList, OrvexEngine::kEngineImageName, "OrvexEngine.Events", "ListenerCallList",
                    System::Object)
{
    using OrvexEngine::Events::ListenerCallList;
    c.Field<&ListenerCallList::m_PersistentCalls>("m_PersistentCalls", kFieldPrivate | kFieldInitOnly);
    c.Field<&ListenerCallList::m_RuntimeCalls>("m_RuntimeCalls", kFieldPrivate | kFieldInitOnly);
    c.Field<&ListenerCallList::m_ExecutingCalls>("m_ExecutingCalls", kFieldPrivate | kFieldInitOnly);
    c.Field<&ListenerCallList::m_NeedsUpdate>("m_NeedsUpdate", kFieldPrivate);
    c.Constructor<&ListenerCallList::_ctor>();
    c.Method<&ListenerCallList::AddPersistentCall>("AddPersistentCall");
    c.Method<&ListenerCallList::AddListener>("AddListener");
    c.Method<&ListenerCallList::RemoveListener>("RemoveListener");
    c.Method<&ListenerCallList::ClearPersistent>("ClearPersistent");
    c.Method<&ListenerCallList::Invoke>("Invoke");
}

namespace OrvexEngine::Events
{
void ListenerCallList::_ctor()
{
    m_PersistentCalls = CallList::New();
    m_RuntimeCalls = CallList::New();
    m_ExecutingCalls = CallList::New();
    // Starts true so that the first invocation fills m_ExecutingItems and m_ExecutingCount, which
    // this constructor leaves alone.
    m_NeedsUpdate = true;
}

void ListenerCallList::AddPersistentCall(ListenerCall* call)
{
    m_PersistentCalls->Add(call);
    m_NeedsUpdate = true;
}

void ListenerCallList::AddListener(ListenerCall* call)
{
    m_RuntimeCalls->Add(call);
    m_NeedsUpdate = true;
}

void ListenerCallList::RemoveListener(System::Object* target, MethodInfo* method)
{
    // Matches are collected before anything is removed, so a MatchesVirtual that raises leaves the
    // runtime list as it was.
    CallList* matching = CallList::New();
    for (int32_t i = 0; i < m_RuntimeCalls->get_Count(); ++i)
    {
        ListenerCall* call = m_RuntimeCalls->get_Item(i);
        if (xelcor::NullCheck(call)->MatchesVirtual(target, method))
            matching->Add(call);
    }
    // Runs backwards because RemoveAt shifts later items down: with matches at 1 and 2, removing 1
    // first would move the second match to 1 and a forward loop would step over it.
    for (int32_t i = m_RuntimeCalls->get_Count() - 1; i >= 0; --i)
        if (matching->Contains(m_RuntimeCalls->get_Item(i)))
            m_RuntimeCalls->RemoveAt(i);
    m_NeedsUpdate = true;
}

void ListenerCallList::ClearPersistent()
{
    m_PersistentCalls->Clear();
    m_NeedsUpdate = true;
}

void ListenerCallList::UpdateExecutingCalls()
{
    m_ExecutingCalls->Clear();
    for (int32_t i = 0; i < m_PersistentCalls->get_Count(); ++i)
        m_ExecutingCalls->Add(m_PersistentCalls->get_Item(i));
    for (int32_t i = 0; i < m_RuntimeCalls->get_Count(); ++i)
        m_ExecutingCalls->Add(m_RuntimeCalls->get_Item(i));
    // Taken after the last Add, since growing the list can replace its element array and leave an
    // earlier pointer stale.
    m_ExecutingItems = m_ExecutingCalls->_items;
    m_ExecutingCount = m_ExecutingCalls->_size;
    // Resolved now, so that a typed event recognises its own call kinds from the first pass; a
    // null call raises when its turn comes.
    for (int32_t i = 0; i < m_ExecutingCount; ++i)
        if (ListenerCall* call = m_ExecutingItems->Data()[i]; call != nullptr && call->m_InvokeEntry == nullptr)
            call->m_InvokeEntry = ListenerCall::ResolveInvoke(call->klass);
    // Cleared last, so a rebuild that raises is tried again at the next invocation.
    m_NeedsUpdate = false;
}
}
