#pragma once

// System.Collections.Generic.IEnumerable`1 and IEnumerator`1: typed enumeration. IEnumerator`1
// extends IDisposable and the untyped IEnumerator; IEnumerable`1 extends IEnumerable.
//
// A class implementing IEnumerator`1 describes its typed `get_Current` and, after it, the
// untyped one under its explicit name "System.Collections.IEnumerator.get_Current": the later
// description wins the untyped interface's slot, and only the typed one matches the typed slot.
// IEnumerable`1's GetEnumerator and "System.Collections.IEnumerable.GetEnumerator" likewise.

#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace System::Collections::Generic
{
template <typename T>
struct IEnumerator : Object
{
    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<IEnumerator, T>(xelcor::kCorlibImageName, "System.Collections.Generic", "IEnumerator`1");
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<IEnumerator, void>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<IEnumerator>& c)
    {
        c.Interface().Flags(kTypeAttributePublic);
        c.template Implements<IDisposable>();
        c.template Implements<Collections::IEnumerator>();
        c.template AbstractProperty<&IEnumerator::get_Current>("Current");
    }

    T get_Current() { xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented."); }

    T CurrentVirtual() { return xelcor::CallVirtual<&IEnumerator::get_Current>(this); }
    bool MoveNextVirtual() { return reinterpret_cast<Collections::IEnumerator*>(this)->MoveNextVirtual(); }
};

template <typename T>
struct IEnumerable : Object
{
    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<IEnumerable, T>(xelcor::kCorlibImageName, "System.Collections.Generic", "IEnumerable`1");
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<IEnumerable, void>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<IEnumerable>& c)
    {
        c.Interface().Flags(kTypeAttributePublic);
        c.template Implements<Collections::IEnumerable>();
        c.template Abstract<&IEnumerable::GetEnumerator>("GetEnumerator");
    }

    IEnumerator<T>* GetEnumerator()
    {
        xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
    }

    IEnumerator<T>* GetEnumeratorVirtual() { return xelcor::CallVirtual<&IEnumerable::GetEnumerator>(this); }
};
}
