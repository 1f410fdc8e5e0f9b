/*
 * Describes the non-generic collections and ties them to the generic code that does their work.
 * ArrayList is a List of Object pointers and Hashtable a Dictionary from Object to Object, so most
 * entries point straight at Base members. The small adapters of the two classes are used where the
 * non-generic contract differs in its result or in how it treats a missing key.
 */
#include "Platform/Xelcor/ClassLibrary/System/Collections/ArrayList.h"

#include "Platform/Xelcor/SemanticChecks.h"

// The base is void because an interface has no base class in managed metadata, although the C++
// struct derives from Object.
XELCOR_DEFINE_CLASS(System::Collections::IList, xelcor::kCorlibImageName, "System.Collections", "IList", void)
{
    using System::Collections::IList;
    c.Interface().Flags(kTypeAttributePublic);
    c.Implements<System::Collections::IEnumerable>();
    c.Abstract<&IList::get_Count>("get_Count");
    c.Abstract<&IList::get_Item>("get_Item");
    c.Abstract<&IList::set_Item>("set_Item");
    c.Abstract<&IList::Add>("Add");
    c.Abstract<&IList::Clear>("Clear");
}

XELCOR_DEFINE_CLASS(System::Collections::IDictionary, xelcor::kCorlibImageName, "System.Collections", "IDictionary", void)
{
    using System::Collections::IDictionary;
    c.Interface().Flags(kTypeAttributePublic);
    c.Implements<System::Collections::IEnumerable>();
    c.Abstract<&IDictionary::get_Count>("get_Count");
    c.Abstract<&IDictionary::get_Item>("get_Item");
    c.Abstract<&IDictionary::set_Item>("set_Item");
    c.Abstract<&IDictionary::Add>("Add");
    c.Abstract<&IDictionary::Contains>("Contains");
    c.Abstract<&IDictionary::Remove>("Remove");
    c.Abstract<&IDictionary::Clear>("Clear");
}

XELCOR_DEFINE_CLASS(System::Collections::ArrayList, xelcor::kCorlibImageName, "System.Collections", "ArrayList", System::Object)
{
    using System::Collections::ArrayList;
    using Base = System::Collections::Generic::List<System::Object*>;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Implements<System::Collections::IList>();
    c.Field<&ArrayList::_items>("_items", kFieldPrivate);
    c.Field<&ArrayList::_size>("_size", kFieldPrivate);
    c.Field<&ArrayList::_version>("_version", kFieldPrivate);
    // The cast names the constructor without parameters among the _ctor overloads of List.
    c.Constructor<static_cast<void (Base::*)()>(&Base::_ctor)>();
    // IList::Add returns the position of the new item, which AddItem supplies: adding to a list of
    // two makes _size 3 and returns 2.
    c.Virtual<&ArrayList::AddItem>("Add");
    c.Virtual<&Base::Clear>("Clear");
    c.Method<&Base::Contains>("Contains");
    c.Method<&Base::IndexOf>("IndexOf");
    c.Method<&Base::RemoveAt>("RemoveAt");
    c.Virtual<&Base::GetEnumerator>("GetEnumerator");
    c.VirtualProperty<&Base::get_Count>("Count");
    c.VirtualProperty<&Base::get_Item, &Base::set_Item>("Item");
}

XELCOR_DEFINE_CLASS(System::Collections::Hashtable, xelcor::kCorlibImageName, "System.Collections", "Hashtable", System::Object)
{
    using System::Collections::Hashtable;
    using Base = System::Collections::Generic::Dictionary<System::Object*, System::Object*>;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Implements<System::Collections::IDictionary>();
    // The recorded names have no leading underscore here, unlike those that Dictionary gives the
    // same fields, so a lookup by field name differs between the two classes.
    c.Field<&Hashtable::_buckets>("buckets", kFieldPrivate);
    c.Field<&Hashtable::_entries>("entries", kFieldPrivate);
    c.Field<&Hashtable::_count>("count", kFieldPrivate);
    c.Field<&Hashtable::_freeList>("freeList", kFieldPrivate);
    c.Field<&Hashtable::_freeCount>("freeCount", kFieldPrivate);
    c.Field<&Hashtable::_version>("version", kFieldPrivate);
    c.Constructor<&Base::_ctor>();
    // Adding a key that is present raises, as in Dictionary; only set_Item replaces the value.
    c.Virtual<&Base::Add>("Add");
    c.Virtual<&Hashtable::Contains>("Contains");
    // The adapter drops the bool of Dictionary's Remove to fit the void IDictionary::Remove, so a
    // missing key passes silently.
    c.Virtual<&Hashtable::RemoveKeyIfPresent>("Remove");
    c.Virtual<&Base::Clear>("Clear");
    c.Method<&Base::ContainsKey>("ContainsKey");
    // Comes from Dictionary unchanged, so the items are boxed KeyValuePair values of two Objects.
    c.Virtual<&Base::GetEnumerator>("GetEnumerator");
    c.VirtualProperty<&Base::get_Count>("Count");
    // The getter is Hashtable's own, which returns null for a missing key where Dictionary raises
    // KeyNotFoundException. A null result can therefore also mean a stored null; Contains tells
    // the two apart.
    c.VirtualProperty<&Hashtable::get_Item, &Base::set_Item>("Item");
}

namespace
{
// The noreturn mark lets the stubs below that return a value do without a return statement.
[[noreturn]] void RaiseNonGenericInterfaceMethod()
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
}

namespace System::Collections
{
// These bodies exist so that the Abstract entries above have a function whose address they can
// take. They hold no behavior: a call that ends up in one raises NotImplementedException.
int32_t IList::get_Count() { RaiseNonGenericInterfaceMethod(); }
Object* IList::get_Item(int32_t) { RaiseNonGenericInterfaceMethod(); }
void IList::set_Item(int32_t, Object*) { RaiseNonGenericInterfaceMethod(); }
int32_t IList::Add(Object*) { RaiseNonGenericInterfaceMethod(); }
void IList::Clear() { RaiseNonGenericInterfaceMethod(); }
int32_t IDictionary::get_Count() { RaiseNonGenericInterfaceMethod(); }
Object* IDictionary::get_Item(Object*) { RaiseNonGenericInterfaceMethod(); }
void IDictionary::set_Item(Object*, Object*) { RaiseNonGenericInterfaceMethod(); }
void IDictionary::Add(Object*, Object*) { RaiseNonGenericInterfaceMethod(); }
bool IDictionary::Contains(Object*) { RaiseNonGenericInterfaceMethod(); }
void IDictionary::Remove(Object*) { RaiseNonGenericInterfaceMethod(); }
void IDictionary::Clear() { RaiseNonGenericInterfaceMethod(); }
}
