/*
 * Declares the managed GameObject and implements its typed queries as templates. Each template
 * turns T into a System::Type, calls a query that works on that type object, and casts the result
 * back. Single lookups go through GetComponentFastPath or the Type overloads; arrays and lists all
 * go through GetComponentsInternal, where the flags decide what is searched. The shorter overloads
 * only fill in default arguments, so behaviour is changed in the longest form.
 */
#pragma once

// OrvexEngine.GameObject: the scripting view of an entity of the scene graph. All state is
// native; the managed side adds the typed queries, the overloads and the fast single query.

#include <cstdint>

#include "Managed/EngineAPI/ComponentSearch.h"
#include "Managed/EngineAPI/Object.h"
#include "Managed/EngineAPI/SendMessageOptions.h"

namespace System
{
// Pointers are all this header needs, so declarations suffice and the class library headers stay
// out of its includers.
struct String;
namespace Collections::Generic
{
// List stays incomplete here, which is why ListObject has to convert with reinterpret_cast: the
// compiler cannot see that it derives from System::Object.
template <typename T>
struct List;
}
}

namespace OrvexEngine
{
// Incomplete here as well, hence the reinterpret_casts from Component to XelcorObject in the
// templates below.
struct Component;
struct Transform;

struct GameObject : Object
{
    XELCOR_MANAGED_CLASS();

    void _ctor(System::String* name);
    // Creates an unnamed object by passing a null name on to the engine.
    void _ctor() { _ctor(nullptr); }

    GameObject* get_gameObject() { return this; }
    Transform* get_transform();
    int32_t get_layer();
    void set_layer(int32_t value);
    void SetActive(bool value);
    bool get_activeSelf();
    bool get_activeInHierarchy();
    System::String* get_tag();
    void set_tag(System::String* value);

    static GameObject* FindGameObjectWithTag(System::String* tag);
    static System::SZArray<GameObject*>* FindGameObjectsWithTag(System::String* tag);
    static GameObject* Find(System::String* name);

    Component* AddComponent(System::Type* componentType);
    Component* GetComponent(System::Type* type);
    Component* GetComponentInChildren(System::Type* type, bool includeInactive);
    // Leaving out the flag means that inactive objects are skipped, here and in the array forms
    // below.
    Component* GetComponentInChildren(System::Type* type) { return GetComponentInChildren(type, false); }
    Component* GetComponentInParent(System::Type* type);
    System::SZArray<Component*>* GetComponents(System::Type* type);
    System::SZArray<Component*>* GetComponentsInChildren(System::Type* type, bool includeInactive);
    System::SZArray<Component*>* GetComponentsInChildren(System::Type* type) { return GetComponentsInChildren(type, false); }
    System::SZArray<Component*>* GetComponentsInParent(System::Type* type, bool includeInactive);
    System::SZArray<Component*>* GetComponentsInParent(System::Type* type) { return GetComponentsInParent(type, false); }

    // A component that is no T (the engine added something else) gives null, not an exception.
    template <typename T>
    T* AddComponent()
    {
        return xelcor::IsInstance<T>(reinterpret_cast<XelcorObject*>(AddComponent(System::Type::Of<T>())));
    }
    template <typename T>
    T* GetComponent()
    {
        // Forwards to the static form so that both share one null check and one path to the
        // engine.
        return GetComponent<T>(this);
    }
    // The call as managed code makes it, receiver first: a null receiver raises before the engine
    // is asked. No cast: the engine writes only a component of the requested type.
    template <typename T>
    static T* GetComponent(GameObject* self)
    {
        return reinterpret_cast<T*>(GetComponentFastPath(self, System::Type::Of<T>()));
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false)
    {
        // CastSingle lets null through, so finding nothing gives null, but unlike AddComponent
        // above a component of another type raises.
        return CastSingle<T>(GetComponentInChildren(System::Type::Of<T>(), includeInactive));
    }
    template <typename T>
    T* GetComponentInParent()
    {
        return CastSingle<T>(GetComponentInParent(System::Type::Of<T>()));
    }
    template <typename T>
    System::SZArray<T*>* GetComponents()
    {
        // typedArray is true, so the engine makes an array whose element type is T, as the cast to
        // SZArray<T*> requires. The Type overloads pass false and get an array of Component.
        return CastComponentArray<T>(GetComponentsInternal(System::Type::Of<T>(), true, false, true, false, nullptr));
    }
    template <typename T>
    System::SZArray<T*>* GetComponentsInChildren(bool includeInactive = false)
    {
        // recursive true with upwards false searches this object and down the hierarchy.
        return CastComponentArray<T>(GetComponentsInternal(System::Type::Of<T>(), true, true, includeInactive, false, nullptr));
    }
    template <typename T>
    System::SZArray<T*>* GetComponentsInParent(bool includeInactive = false)
    {
        // The same call with upwards true climbs towards the root instead.
        return CastComponentArray<T>(GetComponentsInternal(System::Type::Of<T>(), true, true, includeInactive, true, nullptr));
    }
    // The list forms reuse the list's storage when it is large enough.
    template <typename T>
    void GetComponents(System::Collections::Generic::List<T*>* results)
    {
        // The returned value is dropped: passing a list makes the engine deliver the components
        // there.
        GetComponentsInternal(System::Type::Of<T>(), false, false, true, false, ListObject(results));
    }
    template <typename T>
    void GetComponentsInChildren(bool includeInactive, System::Collections::Generic::List<T*>* results)
    {
        GetComponentsInternal(System::Type::Of<T>(), true, true, includeInactive, false, ListObject(results));
    }
    template <typename T>
    void GetComponentsInChildren(System::Collections::Generic::List<T*>* results)
    {
        // T is given explicitly so that the two-parameter form is chosen with includeInactive
        // false.
        GetComponentsInChildren<T>(false, results);
    }
    template <typename T>
    void GetComponentsInParent(bool includeInactive, System::Collections::Generic::List<T*>* results)
    {
        GetComponentsInternal(System::Type::Of<T>(), true, true, includeInactive, true, ListObject(results));
    }

    void SendMessage(System::String* methodName, System::Object* value, SendMessageOptions options);
    // Without options a message requires a receiver; pass options explicitly to send one that may
    // go unanswered.
    void SendMessage(System::String* methodName, System::Object* value) { SendMessage(methodName, value, SendMessageOptions::RequireReceiver); }
    void SendMessage(System::String* methodName) { SendMessage(methodName, nullptr, SendMessageOptions::RequireReceiver); }
    void SendMessage(System::String* methodName, SendMessageOptions options) { SendMessage(methodName, nullptr, options); }
    void BroadcastMessage(System::String* methodName, System::Object* value, SendMessageOptions options);
    // The value is null here, and the options have to be given, as broadcasting has no overload
    // that defaults them.
    void BroadcastMessage(System::String* methodName, SendMessageOptions options) { BroadcastMessage(methodName, nullptr, options); }

    // The common end of the array and list queries. upwards is passed as true only together with
    // recursive; resultList is null when an array is wanted.
    XelcorObject* GetComponentsInternal(System::Type* type, bool typedArray, bool recursive, bool includeInactive,
                                        bool upwards, System::Object* resultList);
    // Takes the receiver as an ordinary argument so that a null one can be checked inside.
    static XelcorObject* GetComponentFastPath(GameObject* self, System::Type* type);

    template <typename T>
    static T* CastSingle(Component* component)
    {
        // The castclass rule: null stays null, and an object that is no T raises.
        return xelcor::CastClass<T>(reinterpret_cast<XelcorObject*>(component));
    }
    template <typename List>
    static System::Object* ListObject(List* list)
    {
        return reinterpret_cast<System::Object*>(list);
    }
};
}
