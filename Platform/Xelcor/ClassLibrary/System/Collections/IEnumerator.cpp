/*
 * Describes the untyped enumeration interfaces and IDisposable to the runtime as public interfaces
 * with abstract members. The C++ bodies behind those members all end in one helper that raises
 * NotImplementedException, so a call reaching them fails with a managed exception.
 */
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"

#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::IDisposable, xelcor::kCorlibImageName, "System", "IDisposable", void)
{
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&System::IDisposable::Dispose>("Dispose");
}

// The void in the base position means the interface has no base class.
XELCOR_DEFINE_CLASS(System::Collections::IEnumerator, xelcor::kCorlibImageName, "System.Collections", "IEnumerator", void)
{
    using System::Collections::IEnumerator;
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&IEnumerator::MoveNext>("MoveNext");
    c.Abstract<&IEnumerator::Reset>("Reset");
    c.AbstractProperty<&IEnumerator::get_Current>("Current");
}

XELCOR_DEFINE_CLASS(System::Collections::IEnumerable, xelcor::kCorlibImageName, "System.Collections", "IEnumerable", void)
{
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&System::Collections::IEnumerable::GetEnumerator>("GetEnumerator");
}

namespace
{
// Being noreturn lets the non-void bodies below end without a return value.
[[noreturn]] void RaiseNotImplementedInterfaceMethod()
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
}

namespace System
{
// These bodies must exist because the descriptions above take the methods' addresses.
void IDisposable::Dispose() { RaiseNotImplementedInterfaceMethod(); }

namespace Collections
{
bool IEnumerator::MoveNext() { RaiseNotImplementedInterfaceMethod(); }
Object* IEnumerator::get_Current() { RaiseNotImplementedInterfaceMethod(); }
void IEnumerator::Reset() { RaiseNotImplementedInterfaceMethod(); }
IEnumerator* IEnumerable::GetEnumerator() { RaiseNotImplementedInterfaceMethod(); }
}
}
