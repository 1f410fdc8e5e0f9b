/*
 * Registers GameObject with the runtime and implements its non-template members as thin forwards
 * to the engine's internal calls. Strings go in through RawString, and untyped results come back
 * through ManagedAs, ManagedString or CastComponentArray. Single-component queries by type have an
 * internal call each, while the array queries share GetComponentsInternal and differ only in the
 * flags they pass. The templates in the header end in these same members, so a change to the flags
 * or casts here reaches them too.
 */
#include "Managed/EngineAPI/GameObject.h"

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/GameObjectInternalCalls.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
// Each row of the two lists becomes a type with the Invoke used below. Expanding them inside
// InternalCalls keeps their names out of OrvexEngine until the using directive further down brings
// them in.
ORVEX_GAMEOBJECT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_GAMEOBJECT_QUERY_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::GameObject, OrvexEngine::kEngineImageName, "OrvexEngine", "GameObject", OrvexEngine::Object)
{
    using OrvexEngine::GameObject;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // The constructors and several queries are overloaded, so a cast has to select the member
    // whose address is taken. The templates of the same name are not registered here.
    c.Constructor<static_cast<void (GameObject::*)(System::String*)>(&GameObject::_ctor)>();
    c.Constructor<static_cast<void (GameObject::*)()>(&GameObject::_ctor)>();
    c.Method<&GameObject::SetActive>("SetActive");
    c.Method<&GameObject::FindGameObjectWithTag>("FindGameObjectWithTag");
    c.Method<&GameObject::FindGameObjectsWithTag>("FindGameObjectsWithTag");
    c.Method<&GameObject::Find>("Find");
    c.Method<static_cast<OrvexEngine::Component* (GameObject::*)(System::Type*)>(&GameObject::AddComponent)>("AddComponent");
    c.Method<static_cast<OrvexEngine::Component* (GameObject::*)(System::Type*)>(&GameObject::GetComponent)>("GetComponent");
    c.Method<static_cast<OrvexEngine::Component* (GameObject::*)(System::Type*, bool)>(&GameObject::GetComponentInChildren)>(
        "GetComponentInChildren");
    c.Method<static_cast<OrvexEngine::Component* (GameObject::*)(System::Type*)>(&GameObject::GetComponentInParent)>("GetComponentInParent");
    c.Method<static_cast<System::SZArray<OrvexEngine::Component*>* (GameObject::*)(System::Type*)>(&GameObject::GetComponents)>(
        "GetComponents");
    // A property given one accessor is read-only to managed code; layer and tag pass a setter as
    // well.
    c.Property<&GameObject::get_gameObject>("gameObject");
    c.Property<&GameObject::get_transform>("transform");
    c.Property<&GameObject::get_layer, &GameObject::set_layer>("layer");
    c.Property<&GameObject::get_activeSelf>("activeSelf");
    c.Property<&GameObject::get_activeInHierarchy>("activeInHierarchy");
    c.Property<&GameObject::get_tag, &GameObject::set_tag>("tag");
}

namespace OrvexEngine
{
using namespace InternalCalls;

void GameObject::_ctor(System::String* name)
{
    // The base constructor runs first, then the engine receives this object and the name. The
    // internal call returns nothing: the managed object already exists, and the engine ties its
    // entity to it. The constructor without parameters arrives here with a null name.
    Object::_ctor();
    GameObject_Internal_CreateGameObject::Invoke(this, RawString(name));
}

// The engine returns a plain XelcorObject pointer; ManagedAs gives it the declared type. The other
// single-object results below take the same route.
Transform* GameObject::get_transform() { return ManagedAs<Transform>(GameObject_get_transform::Invoke(this)); }
int32_t GameObject::get_layer() { return GameObject_get_layer::Invoke(this); }
void GameObject::set_layer(int32_t value) { GameObject_set_layer::Invoke(this, value); }
void GameObject::SetActive(bool value) { GameObject_SetActive::Invoke(this, value); }
bool GameObject::get_activeSelf() { return GameObject_get_activeSelf::Invoke(this); }
bool GameObject::get_activeInHierarchy() { return GameObject_get_activeInHierarchy::Invoke(this); }
System::String* GameObject::get_tag() { return ManagedString(GameObject_get_tag::Invoke(this)); }
void GameObject::set_tag(System::String* value) { GameObject_set_tag::Invoke(this, RawString(value)); }

GameObject* GameObject::FindGameObjectWithTag(System::String* tag)
{
    return ManagedAs<GameObject>(GameObject_FindGameObjectWithTag::Invoke(RawString(tag)));
}

System::SZArray<GameObject*>* GameObject::FindGameObjectsWithTag(System::String* tag)
{
    // The call returns an untyped array, and this cast checks nothing, so it relies on the engine
    // creating the array with GameObject elements.
    return reinterpret_cast<System::SZArray<GameObject*>*>(GameObject_FindGameObjectsWithTag::Invoke(RawString(tag)));
}

GameObject* GameObject::Find(System::String* name) { return ManagedAs<GameObject>(GameObject_Find::Invoke(RawString(name))); }

Component* GameObject::AddComponent(System::Type* componentType)
{
    // The component class travels as a System.Type object, and the result is typed only as
    // Component; the template in the header narrows it to T.
    return ManagedAs<Component>(GameObject_Internal_AddComponentWithType::Invoke(this, componentType));
}

Component* GameObject::GetComponent(System::Type* type) { return ManagedAs<Component>(GameObject_GetComponent::Invoke(this, type)); }

Component* GameObject::GetComponentInChildren(System::Type* type, bool includeInactive)
{
    return ManagedAs<Component>(GameObject_GetComponentInChildren::Invoke(this, type, includeInactive));
}

Component* GameObject::GetComponentInParent(System::Type* type)
{
    return ManagedAs<Component>(GameObject_GetComponentInParent::Invoke(this, type));
}

System::SZArray<Component*>* GameObject::GetComponents(System::Type* type)
{
    // Flags in order: typedArray false, recursive false, includeInactive true, upwards false. Only
    // this object is searched, and its own inactivity hides nothing. The null list asks for the
    // result as an array.
    return CastComponentArray<Component>(GetComponentsInternal(type, false, false, true, false, nullptr));
}

System::SZArray<Component*>* GameObject::GetComponentsInChildren(System::Type* type, bool includeInactive)
{
    return CastComponentArray<Component>(GetComponentsInternal(type, false, true, includeInactive, false, nullptr));
}

System::SZArray<Component*>* GameObject::GetComponentsInParent(System::Type* type, bool includeInactive)
{
    // Differs from the children query in the upwards flag alone: recursive stays true and the
    // direction turns from descendants to ancestors.
    return CastComponentArray<Component>(GetComponentsInternal(type, false, true, includeInactive, true, nullptr));
}

void GameObject::SendMessage(System::String* methodName, System::Object* value, SendMessageOptions options)
{
    // The enum crosses as int32_t, the type its row in the internal call list declares, so its
    // values must match the engine's.
    GameObject_SendMessage::Invoke(this, RawString(methodName), value, static_cast<int32_t>(options));
}

void GameObject::BroadcastMessage(System::String* methodName, System::Object* value, SendMessageOptions options)
{
    GameObject_BroadcastMessage::Invoke(this, RawString(methodName), value, static_cast<int32_t>(options));
}

XelcorObject* GameObject::GetComponentsInternal(System::Type* type, bool typedArray, bool recursive, bool includeInactive,
                                                bool upwards, System::Object* resultList)
{
    // The four flags are all bool, so a swapped pair would compile without complaint; keep the
    // order equal to that of the row.
    return GameObject_GetComponentsInternal::Invoke(this, type, typedArray, recursive, includeInactive, upwards, resultList);
}

XelcorObject* GameObject::GetComponentFastPath(GameObject* self, System::Type* type)
{
    // The engine returns nothing here; it gets the address of marker and writes the component into
    // this local struct, from which found is read afterwards. The struct must therefore outlive
    // the call.
    ComponentFastPathResult result;
    // A static function can be handed a null receiver, so it is checked before the engine is
    // called.
    xelcor::NullCheck(self);
    GameObject_GetComponentFastPath::Invoke(self, type, &result.marker);
    return result.found;
}
}
