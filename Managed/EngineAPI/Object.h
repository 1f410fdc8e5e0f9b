#pragma once

// OrvexEngine.Object: the managed wrapper of a native engine object. The engine writes both
// fields when it binds the wrapper and clears the native pointer when the native object is
// destroyed, so a wrapper of a dead object compares equal to null. Identity and equality are
// computed here from the two fields; everything else goes to the engine.

#include <cstdint>

#include "Managed/EngineAPI/HideFlags.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct Vector3;
struct Quaternion;

struct Object : System::Object
{
    int32_t m_InstanceID;
    void* m_CachedPtr;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}

    int32_t GetInstanceID() { return m_InstanceID; }
    int32_t GetHashCode() { return m_InstanceID; }
    void* GetCachedPtr() { return m_CachedPtr; }
    // Anything that is not an engine object counts as null.
    bool Equals(System::Object* other);
    // "name (type)" from the engine; a destroyed object gives "null".
    System::String* ToString();

    System::String* get_name();
    void set_name(System::String* value);
    HideFlags get_hideFlags();
    void set_hideFlags(HideFlags value);

    // Two nulls are equal; a null and a wrapper whose native pointer is gone are equal; otherwise
    // equal when the instance IDs are.
    static bool CompareObjects(Object* a, Object* b);
    static bool op_Equality(Object* a, Object* b) { return CompareObjects(a, b); }
    static bool op_Inequality(Object* a, Object* b) { return !CompareObjects(a, b); }
    static bool op_Implicit(Object* exists) { return exists != nullptr && HasNativePointer(exists); }
    static bool HasNativePointer(Object* object) { return xelcor::NullCheck(object)->m_CachedPtr != nullptr; }
    // ArgumentException with the message for the null reference; a destroyed wrapper passes.
    static void CheckNullArgument(System::Object* argument, System::String* message);

    static Object* Instantiate(Object* original);
    static Object* Instantiate(Object* original, Vector3 position, Quaternion rotation);
    template <typename T>
    static T* Instantiate(T* original)
    {
        return xelcor::CastClass<T>(Instantiate(static_cast<Object*>(original)));
    }

    static void Destroy(Object* obj) { Destroy(obj, 0.0f); }
    static void Destroy(Object* obj, float t);
    static void DestroyObject(Object* obj) { DestroyObject(obj, 0.0f); }
    static void DestroyObject(Object* obj, float t);
    static void DestroyImmediate(Object* obj) { DestroyImmediate(obj, false); }
    static void DestroyImmediate(Object* obj, bool allowDestroyingAssets);
    static void DontDestroyOnLoad(Object* target);
    static bool DoesObjectWithInstanceIDExist(int32_t instanceID);

    static System::SZArray<Object*>* FindObjectsOfType(System::Type* type);
    // The live object of the type with the lowest instance ID, or null.
    static Object* FindObjectOfType(System::Type* type);
    static System::SZArray<Object*>* FindSceneObjectsOfType(System::Type* type);
    static System::SZArray<Object*>* FindObjectsOfTypeIncludingAssets(System::Type* type);
    template <typename T>
    static System::SZArray<T*>* FindObjectsOfType()
    {
        return CastElements<T>(FindObjectsOfType(System::Type::Of<T>()));
    }
    template <typename T>
    static T* FindObjectOfType()
    {
        return xelcor::CastClass<T>(FindObjectOfType(System::Type::Of<T>()));
    }

    // The positioned clone without the null check.
    static Object* Internal_InstantiateSingle(Object* data, Vector3 pos, Quaternion rot);

private:
    // A new array of T with each element cast; null stays null.
    template <typename T>
    static System::SZArray<T*>* CastElements(System::SZArray<Object*>* objects)
    {
        if (objects == nullptr)
            return nullptr;
        auto* typed = System::SZArray<T*>::New(objects->Length());
        for (int32_t i = 0; i < objects->Length(); ++i)
            typed->Set(i, xelcor::CastClass<T>(objects->Get(i)));
        return typed;
    }
};

static_assert(XELCOR_OFFSETOF(Object, m_InstanceID) == 16, "instance ID right after the header");
static_assert(XELCOR_OFFSETOF(Object, m_CachedPtr) == 24, "native pointer after the instance ID");
}
