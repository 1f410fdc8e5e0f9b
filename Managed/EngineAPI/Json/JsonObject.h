#pragma once

// OrvexEngine.Json.JsonObject: a string-keyed dictionary of values, what the JSON reader makes of
// an object and what the writer writes as one. Every operation forwards to the backing dictionary,
// whose enumeration keeps insertion order until something is removed.

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace OrvexEngine::Json
{
using JsonMemberTable = System::Collections::Generic::Dictionary<System::String*, System::Object*>;
using JsonMember = System::Collections::Generic::KeyValuePair<System::String*, System::Object*>;

struct JsonObject : System::Object
{
    JsonMemberTable* m_Members;

    XELCOR_MANAGED_CLASS();

    void _ctor() { m_Members = JsonMemberTable::New(); }
    static JsonObject* New() { return xelcor::New<JsonObject>(); }

    void Add(System::String* key, System::Object* value) { m_Members->Add(key, value); }
    bool ContainsKey(System::String* key) { return m_Members->ContainsKey(key); }
    bool Remove(System::String* key) { return m_Members->Remove(key); }
    bool TryGetValue(System::String* key, System::Object** value) { return m_Members->TryGetValue(key, value); }
    System::Object* get_Item(System::String* key) { return m_Members->get_Item(key); }
    void set_Item(System::String* key, System::Object* value) { m_Members->set_Item(key, value); }
    void Add(JsonMember member) { Add(member.key, member.value); }
    void Clear() { m_Members->Clear(); }
    // The stored value must be the pair's very object: two boxes of one number differ.
    bool Contains(JsonMember member);
    void CopyTo(System::SZArray<JsonMember>* array, int32_t arrayIndex);
    int32_t get_Count() { return m_Members->get_Count(); }
    bool get_IsReadOnly() { return false; }
    // Removes the key whatever the pair's value.
    bool Remove(JsonMember member) { return Remove(member.key); }
    System::Collections::IEnumerator* GetEnumerator() { return m_Members->GetEnumerator(); }
    // The object as JSON text, or null when it holds a value without a written form.
    System::String* ToString();
};
}
