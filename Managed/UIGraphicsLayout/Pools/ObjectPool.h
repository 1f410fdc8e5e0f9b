/*
 * Lends out objects of one type and takes them back for reuse. Get pops a waiting object, or
 * creates one when the stack is empty, and then runs the get action; Release runs the release
 * action and puts the object back. The stack and the hash set hold the same objects between calls,
 * so both must change together. The pool has no upper limit and keeps no reference to objects that
 * are out.
 */
#pragma once

// A free stack of reusable objects with optional actions on get and release. The pool also
// remembers which objects lie in the stack, so a second release of one object, wherever it
// lies, is reported and ignored: two later gets never hand out the same object.

#include <cstdint>

#include "Managed/EngineAPI/Events/EventAction.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/HashSet.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Stack.h"
#include "Platform/Xelcor/Runtime.h"

namespace OrvexEngine::UI
{
// The internal error of an element released while it already lies in the pool.
void LogObjectPoolDoubleRelease();

template <typename T>
struct ObjectPool : System::Object
{
    using Action = Events::EventAction<T*>;

    System::Collections::Generic::Stack<T*>* m_Stack;
    // Mirrors m_Stack to answer membership without walking it.
    System::Collections::Generic::HashSet<T*>* m_InStack;
    Action* m_ActionOnGet;
    Action* m_ActionOnRelease;
    // Objects created by Get so far; nothing lowers it.
    int32_t m_CountAll;

    static XelcorClass* Record() { return xelcor::InflatedRecordOf<ObjectPool, T*>(kUIImageName, "OrvexEngine.UI", "ObjectPool`1"); }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<ObjectPool, System::Object>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<ObjectPool>& c)
    {
        c.template Field<&ObjectPool::m_Stack>("m_Stack", kFieldPrivate | kFieldInitOnly);
        c.template Field<&ObjectPool::m_InStack>("m_InStack", kFieldPrivate | kFieldInitOnly);
        c.template Field<&ObjectPool::m_ActionOnGet>("m_ActionOnGet", kFieldPrivate | kFieldInitOnly);
        c.template Field<&ObjectPool::m_ActionOnRelease>("m_ActionOnRelease", kFieldPrivate | kFieldInitOnly);
        c.template Field<&ObjectPool::m_CountAll>("<countAll>k__BackingField", kFieldPrivate);
        c.template Constructor<&ObjectPool::_ctor>();
        c.template Method<&ObjectPool::Get>("Get");
        c.template Method<&ObjectPool::Release>("Release");
        c.template Property<&ObjectPool::get_countAll>("countAll");
        c.template Property<&ObjectPool::get_countActive>("countActive");
        c.template Property<&ObjectPool::get_countInactive>("countInactive");
    }

    // Either action may be null and is then skipped.
    static ObjectPool* New(Action* actionOnGet, Action* actionOnRelease) { return xelcor::New<ObjectPool>(actionOnGet, actionOnRelease); }

    void _ctor(Action* actionOnGet, Action* actionOnRelease)
    {
        m_Stack = xelcor::New<System::Collections::Generic::Stack<T*>>();
        m_InStack = xelcor::New<System::Collections::Generic::HashSet<T*>>();
        m_ActionOnGet = actionOnGet;
        m_ActionOnRelease = actionOnRelease;
    }

    int32_t get_countAll() { return m_CountAll; }
    // With 3 objects created and 1 in the stack, 2 are out. The result holds only if every
    // released object came from this pool's Get.
    int32_t get_countActive() { return get_countAll() - get_countInactive(); }
    int32_t get_countInactive() { return m_Stack->get_Count(); }

    T* Get()
    {
        T* element;
        if (m_Stack->get_Count() == 0)
        {
            element = xelcor::New<T>();
            ++m_CountAll;
        }
        else
        {
            element = m_Stack->Pop();
            // Without this, the object's next Release would be taken for a second one and ignored.
            m_InStack->Remove(element);
        }
        if (m_ActionOnGet != nullptr)
            m_ActionOnGet->Invoke(element);
        return element;
    }

    void Release(T* element)
    {
        // Tested before the action runs, so a repeated release does not put the object through it
        // again.
        if (m_InStack->Contains(element))
        {
            LogObjectPoolDoubleRelease();
            return;
        }
        // The action runs before the push, so objects in the stack have already been through it.
        if (m_ActionOnRelease != nullptr)
            m_ActionOnRelease->Invoke(element);
        m_Stack->Push(element);
        m_InStack->Add(element);
    }
};
}
