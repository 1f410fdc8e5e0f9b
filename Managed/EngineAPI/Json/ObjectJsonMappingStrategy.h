#pragma once

// OrvexEngine.Json.ObjectJsonMappingStrategy: the JSON writer's mapping of values it cannot write
// itself. Dates (with or without offset) become universal-time text, GUIDs and URIs their text,
// enumeration values numbers, and any other object a JsonObject of its public instance properties
// (first) and fields, read through getter tables made once per class and kept in thread-safe caches.

#include "Managed/EngineAPI/Json/IJsonMappingStrategy.h"
#include "Managed/EngineAPI/Json/ThreadSafeCache.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"

namespace System
{
struct String;
}

namespace OrvexEngine::Json
{
using GetterTable = System::Collections::Generic::Dictionary<System::String*, GetterDelegate*>;
using TypedSetter = System::Collections::Generic::KeyValuePair<System::Type*, SetterDelegate*>;
using SetterTable = System::Collections::Generic::Dictionary<System::String*, TypedSetter>;
using ConstructorCache = ThreadSafeCache<System::Type*, ConstructorDelegate*>;
using GetterCache = ThreadSafeCache<System::Type*, GetterTable*>;
using SetterCache = ThreadSafeCache<System::Type*, SetterTable*>;

struct ObjectJsonMappingStrategy : System::Object
{
    ConstructorCache* m_ConstructorCache;
    GetterCache* m_GetterCache;
    SetterCache* m_SetterCache;

    XELCOR_MANAGED_CLASS();

    // The date patterns; the first is what dates are written with.
    static System::SZArray<System::String*>* s_DatePatterns;
    static System::SZArray<System::Type*>* s_EmptyTypes;
    static System::SZArray<System::Type*>* s_ArrayLengthTypes;

    void _ctor();
    static ObjectJsonMappingStrategy* New() { return xelcor::New<ObjectJsonMappingStrategy>(); }

    bool TrySerializeNonPrimitive(System::Object* value, System::Object** replacement);
    System::String* MapMemberName(System::String* name) { return name; }
    ConstructorDelegate* MakeConstructor(System::Type* type);
    GetterTable* MakeGetters(System::Type* type);
    SetterTable* MakeSetters(System::Type* type);
    System::Object* SerializeEnum(System::Object* value);
    bool TrySerializeKnownTypes(System::Object* value, System::Object** replacement);
    bool TrySerializeUnknownTypes(System::Object* value, System::Object** replacement);

    System::String* MapMemberNameVirtual(System::String* name)
    {
        return xelcor::CallVirtual<&ObjectJsonMappingStrategy::MapMemberName>(this, name);
    }

    static void InitializeStatics();
};

// The first date pattern's text of a universal time: "2024-03-05T07:08:09.123Z".
System::String* FormatUniversalDate(int64_t universalTicks);
}
