/*
 * Implements the managed base object as a thin layer over engine calls: arguments are converted,
 * the matching wrapper is invoked, and the result is cast back to its managed type. Identity rests
 * on m_InstanceID, while the native pointer decides whether an object still counts as something
 * other than null. CompareObjects combines the two. Cloning checks its source first; the destroy
 * and find calls pass their arguments straight on.
 */
#include "Managed/EngineAPI/Object.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/ObjectInternalCalls.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
// Generates the wrappers that the methods below call through Invoke.
ORVEX_OBJECT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
constexpr const char* kNullObjectToCloneMessage = "The Object you want to instantiate is null.";

// Only reinterprets the pointer: nothing is copied or checked, and null stays null, so the caller
// must know that the elements are Objects.
System::SZArray<OrvexEngine::Object*>* ObjectArray(XelcorObject* array)
{
    return reinterpret_cast<System::SZArray<OrvexEngine::Object*>*>(array);
}
}

// The aliases in this body name the overloads of Instantiate, Destroy and the find methods,
// because the address of an overloaded function is ambiguous without a cast.
XELCOR_DEFINE_CLASS(OrvexEngine::Object, OrvexEngine::kEngineImageName, "OrvexEngine", "Object", System::Object)
{
    using OrvexEngine::Object;
    using OrvexEngine::Quaternion;
    using OrvexEngine::Vector3;
    using Clone = Object* (*)(Object*);
    using PlacedClone = Object* (*)(Object*, Vector3, Quaternion);
    using DestroyNow = void (*)(Object*);
    using DestroyLater = void (*)(Object*, float);
    using DestroyImmediately = void (*)(Object*);
    using DestroyImmediatelyWithAssets = void (*)(Object*, bool);
    using FindAll = System::SZArray<Object*>* (*)(System::Type*);
    c.Flags(kTypeAttributePublic);
    // Both fields are private to managed code, which reads the ID through GetInstanceID.
    c.Field<&Object::m_InstanceID>("m_InstanceID", kFieldPrivate);
    c.Field<&Object::m_CachedPtr>("m_CachedPtr", kFieldPrivate);
    c.Constructor<&Object::_ctor>();
    c.Virtual<&Object::Equals>("Equals");
    c.Virtual<&Object::GetHashCode>("GetHashCode");
    c.Virtual<&Object::ToString>("ToString");
    c.Method<&Object::GetInstanceID>("GetInstanceID");
    c.Method<&Object::GetCachedPtr>("GetCachedPtr", kMethodPrivate);
    c.Method<&Object::CompareObjects>("CompareObjects", kMethodPrivate);
    c.Method<&Object::op_Equality>("op_Equality");
    c.Method<&Object::op_Inequality>("op_Inequality");
    c.Method<&Object::op_Implicit>("op_Implicit");
    c.Method<&Object::HasNativePointer>("HasNativePointer", kMethodPrivate);
    c.Method<&Object::CheckNullArgument>("CheckNullArgument", kMethodPrivate);
    c.Method<static_cast<Clone>(&Object::Instantiate)>("Instantiate");
    c.Method<static_cast<PlacedClone>(&Object::Instantiate)>("Instantiate");
    // The Object instantiation stands in for the open generic method and is marked as its
    // definition, next to the plain overloads of the same name.
    c.Method<&Object::Instantiate<Object>>("Instantiate").GenericDefinition();
    c.Method<&Object::Internal_InstantiateSingle>("Internal_InstantiateSingle", kMethodPrivate);
    c.Method<static_cast<DestroyNow>(&Object::Destroy)>("Destroy");
    c.Method<static_cast<DestroyLater>(&Object::Destroy)>("Destroy");
    c.Method<static_cast<DestroyNow>(&Object::DestroyObject)>("DestroyObject");
    c.Method<static_cast<DestroyLater>(&Object::DestroyObject)>("DestroyObject");
    c.Method<static_cast<DestroyImmediately>(&Object::DestroyImmediate)>("DestroyImmediate");
    c.Method<static_cast<DestroyImmediatelyWithAssets>(&Object::DestroyImmediate)>("DestroyImmediate");
    c.Method<&Object::DontDestroyOnLoad>("DontDestroyOnLoad");
    c.Method<&Object::DoesObjectWithInstanceIDExist>("DoesObjectWithInstanceIDExist", kMethodPrivate);
    c.Method<static_cast<FindAll>(&Object::FindObjectsOfType)>("FindObjectsOfType");
    c.Method<static_cast<Object* (*)(System::Type*)>(&Object::FindObjectOfType)>("FindObjectOfType");
    c.Method<&Object::FindObjectsOfType<Object>>("FindObjectsOfType").GenericDefinition();
    c.Method<&Object::FindObjectOfType<Object>>("FindObjectOfType").GenericDefinition();
    c.Method<&Object::FindSceneObjectsOfType>("FindSceneObjectsOfType");
    c.Method<&Object::FindObjectsOfTypeIncludingAssets>("FindObjectsOfTypeIncludingAssets");
    c.Property<&Object::get_name, &Object::set_name>("name");
    c.Property<&Object::get_hideFlags, &Object::set_hideFlags>("hideFlags");
}

namespace OrvexEngine
{
using namespace InternalCalls;

// An object without a native pointer equals null, though its managed reference is still there. The
// both-null case is settled first, so HasNativePointer is only given a real reference.
bool Object::CompareObjects(Object* a, Object* b)
{
    if (a == nullptr && b == nullptr)
        return true;
    if (a == nullptr)
        return !HasNativePointer(b);
    if (b == nullptr)
        return !HasNativePointer(a);
    // Two references are compared by ID alone, so separate managed objects with the same ID are
    // equal, and the native pointers are not consulted.
    return a->m_InstanceID == b->m_InstanceID;
}

bool Object::Equals(System::Object* other)
{
    // Follows the CompareObjects rule, so when the cast yields null the answer depends on whether
    // this object still has its native pointer.
    return CompareObjects(this, xelcor::IsInstance<Object>(other));
}

// The string helpers convert at the boundary: ManagedString wraps what the engine returns, and
// RawString unwraps what is passed in.
System::String* Object::ToString() { return ManagedString(Object_ToString::Invoke(this)); }
System::String* Object::get_name() { return ManagedString(Object_get_name::Invoke(this)); }
void Object::set_name(System::String* value) { Object_set_name::Invoke(this, RawString(value)); }
HideFlags Object::get_hideFlags() { return static_cast<HideFlags>(Object_get_hideFlags::Invoke(this)); }
// The flags cross the boundary as a 32-bit integer, and the getter casts them back to the enum.
void Object::set_hideFlags(HideFlags value) { Object_set_hideFlags::Invoke(this, static_cast<int32_t>(value)); }

void Object::CheckNullArgument(System::Object* argument, System::String* message)
{
    // Tests the reference itself, not HasNativePointer, so an object that CompareObjects treats as
    // null still passes. Callers carry on after this check, so they count on the raise not
    // returning.
    if (argument == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentException", System::String::ToUtf8(message).c_str());
}

Object* Object::Instantiate(Object* original)
{
    // The message is built on each call, before the check runs, because it is an argument. The
    // check has to come before the clone call so that a null source is reported with this text.
    CheckNullArgument(original, System::String::FromUtf8(kNullObjectToCloneMessage));
    return ManagedAs<Object>(Object_Internal_CloneSingle::Invoke(original));
}

Object* Object::Instantiate(Object* original, Vector3 position, Quaternion rotation)
{
    CheckNullArgument(original, System::String::FromUtf8(kNullObjectToCloneMessage));
    // Adds only the null check; the engine call sits in the private helper, which managed code
    // also knows by name.
    return Internal_InstantiateSingle(original, position, rotation);
}

Object* Object::Internal_InstantiateSingle(Object* data, Vector3 pos, Quaternion rot)
{
    // pos and rot are this function's own copies, so their addresses are valid only until it
    // returns.
    return ManagedAs<Object>(Object_INTERNAL_CALL_Internal_InstantiateSingle::Invoke(data, &pos, &rot));
}

// t is handed over unchanged, and neither it nor obj is tested on this side.
void Object::Destroy(Object* obj, float t) { Object_Destroy::Invoke(obj, t); }
void Object::DestroyObject(Object* obj, float t) { Object_DestroyObject::Invoke(obj, t); }
// The flag goes through as given; the decision about assets is left to the engine call.
void Object::DestroyImmediate(Object* obj, bool allowDestroyingAssets) { Object_DestroyImmediate::Invoke(obj, allowDestroyingAssets); }
void Object::DontDestroyOnLoad(Object* target) { Object_DontDestroyOnLoad::Invoke(target); }
bool Object::DoesObjectWithInstanceIDExist(int32_t instanceID) { return Object_DoesObjectWithInstanceIDExist::Invoke(instanceID); }

System::SZArray<Object*>* Object::FindObjectsOfType(System::Type* type) { return ObjectArray(Object_FindObjectsOfType::Invoke(type)); }

Object* Object::FindObjectOfType(System::Type* type)
{
    // The whole array is fetched even though one element is wanted, so this costs at least as much
    // as FindObjectsOfType. NullCheck covers a missing array before Length is read.
    System::SZArray<Object*>* objects = xelcor::NullCheck(FindObjectsOfType(type));
    // An empty array gives null; otherwise the first element is returned, in whatever order the
    // engine filled the array.
    return objects->Length() > 0 ? objects->Get(0) : nullptr;
}

System::SZArray<Object*>* Object::FindSceneObjectsOfType(System::Type* type)
{
    return ObjectArray(Object_FindSceneObjectsOfType::Invoke(type));
}

System::SZArray<Object*>* Object::FindObjectsOfTypeIncludingAssets(System::Type* type)
{
    // Has its own engine call instead of filtering the result of FindObjectsOfType.
    return ObjectArray(Object_FindObjectsOfTypeIncludingAssets::Invoke(type));
}
}
