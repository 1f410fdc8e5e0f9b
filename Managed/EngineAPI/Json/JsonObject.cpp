/*
 * Registers the JSON object class with the runtime and implements its pair lookup, its copy into
 * an array and its text form. Lookup and copy go to the backing dictionary; the text form goes
 * through JsonCodec, whose writer reads that same dictionary directly.
 */
#include "Managed/EngineAPI/Json/JsonObject.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Json/JsonCodec.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Json::JsonObject, OrvexEngine::kEngineImageName, "OrvexEngine.Json", "JsonObject", System::Object)
{
    using OrvexEngine::Json::JsonMember;
    using OrvexEngine::Json::JsonObject;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Implements<System::Collections::IEnumerable>();
    c.Field<&JsonObject::m_Members>("_members", kFieldPrivate);
    c.Constructor<&JsonObject::_ctor>();
    // The casts select the string-keyed overloads, since Add and Remove also have forms that take
    // a pair.
    c.Method<static_cast<void (JsonObject::*)(System::String*, System::Object*)>(&JsonObject::Add)>("Add");
    c.Method<&JsonObject::ContainsKey>("ContainsKey");
    c.Method<static_cast<bool (JsonObject::*)(System::String*)>(&JsonObject::Remove)>("Remove");
    c.Method<&JsonObject::TryGetValue>("TryGetValue");
    c.Method<&JsonObject::Clear>("Clear");
    c.Method<&JsonObject::Contains>("Contains");
    c.Method<&JsonObject::CopyTo>("CopyTo");
    c.Virtual<&JsonObject::GetEnumerator>("GetEnumerator");
    c.Virtual<&JsonObject::ToString>("ToString");
    c.Property<&JsonObject::get_Count>("Count");
    c.Property<&JsonObject::get_IsReadOnly>("IsReadOnly");
    c.Property<&JsonObject::get_Item, &JsonObject::set_Item>("Item");
}

namespace OrvexEngine::Json
{
bool JsonObject::Contains(JsonMember member)
{
    System::Object* stored = nullptr;
    // TryGetValue must run first, as it fills the stored value that the pointer comparison then
    // uses. A missing key gives false even when the pair's value is null.
    return m_Members->TryGetValue(member.key, &stored) && stored == member.value;
}

void JsonObject::CopyTo(System::SZArray<JsonMember>* array, int32_t arrayIndex)
{
    if (array == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: array");
    int32_t index = arrayIndex;
    // Entries land in consecutive slots in the dictionary's own order: three members copied with
    // arrayIndex 2 fill slots 2, 3 and 4.
    m_Members->ForEachEntry([&](auto& entry) { array->At(index++) = JsonMember{entry.key, entry.value}; });
}

System::String* JsonObject::ToString()
{
    // The one-argument overload applies the codec's current strategy, so changing that strategy
    // can change this text.
    return JsonCodec::Serialize(this);
}
}
