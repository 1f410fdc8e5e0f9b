#include "Managed/Analytics/DictionaryStore.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/EngineAPI/Json/JsonArray.h"
#include "Managed/EngineAPI/Json/JsonCodec.h"
#include "Managed/EngineAPI/Json/JsonObject.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::DictionaryStore, OrvexEngine::kAnalyticsImageName,
                    "OrvexEngine.Analytics", "DictionaryStore", System::Object)
{
    using OrvexEngine::Analytics::DictionaryStore;
    c.Flags(kTypeAttributePublic);
    c.Field<&DictionaryStore::m_Bridge>("m_Bridge", kFieldPrivate);
    c.Field<&DictionaryStore::m_FileName>("m_FileName", kFieldPrivate);
    c.Field<&DictionaryStore::m_Values>("m_Values", kFieldPrivate);
    c.Constructor<static_cast<void (DictionaryStore::*)(System::String*)>(&DictionaryStore::_ctor)>();
    c.Constructor<static_cast<void (DictionaryStore::*)(DictionaryStore::Bridge*, System::String*)>(
        &DictionaryStore::_ctor)>();
    c.Constructor<static_cast<void (DictionaryStore::*)(DictionaryStore::Values*)>(&DictionaryStore::_ctor)>();
    c.Method<&DictionaryStore::Set>("Set");
    c.Method<&DictionaryStore::Merge>("Merge");
    c.Method<&DictionaryStore::Save>("Save");
    c.Method<&DictionaryStore::GetBool>("GetBool");
    c.Method<&DictionaryStore::GetInt>("GetInt");
    c.Method<&DictionaryStore::GetLong>("GetLong");
    c.Method<&DictionaryStore::GetString>("GetString");
    c.Method<&DictionaryStore::GetStringList>("GetStringList");
    c.Method<&DictionaryStore::GetIntArray>("GetIntArray");
    c.Method<&DictionaryStore::GetStore>("GetStore");
    c.Property<&DictionaryStore::get_values>("values");
}

namespace OrvexEngine::Analytics
{
namespace
{
using StoreValues = DictionaryStore::Values;

// The members of an object the JSON reader made; null for any other value.
StoreValues* StoreMembersOf(System::Object* value)
{
    if (auto* object = xelcor::IsInstance<Json::JsonObject>(value))
        return object->m_Members;
    return xelcor::IsInstance<StoreValues>(value);
}

// A stored file may be cut short or hold anything: whatever does not read as an object is empty.
StoreValues* ParsedStoreValues(System::String* jsonText)
{
    System::Object* parsed = nullptr;
    try
    {
        if (!Json::JsonCodec::TryParse(jsonText, &parsed))
            parsed = nullptr;
    }
    catch (const xelcor::ManagedException&)
    {
        parsed = nullptr;
    }
    StoreValues* members = StoreMembersOf(parsed);
    return members != nullptr ? members : StoreValues::New();
}

template <typename V>
bool StoreUnboxExactly(System::Object* value, V& result)
{
    if (value == nullptr || value->klass != xelcor::ClassOf<V>())
        return false;
    result = xelcor::Unbox<V>(value);
    return true;
}

// Any integer or floating value of the reader as int32 (numeric conversion); false otherwise.
bool StoreNumberAsInt(System::Object* value, int32_t& result)
{
    int32_t int32Value = 0;
    int64_t int64Value = 0;
    double doubleValue = 0;
    if (StoreUnboxExactly(value, int32Value))
        result = int32Value;
    else if (StoreUnboxExactly(value, int64Value))
        result = int32_t(int64Value);
    else if (StoreUnboxExactly(value, doubleValue))
        result = int32_t(int64_t(doubleValue));
    else
        return false;
    return true;
}
}  // namespace

void DictionaryStore::_ctor(System::String* jsonText) { m_Values = ParsedStoreValues(jsonText); }

void DictionaryStore::_ctor(Bridge* bridge, System::String* fileName)
{
    m_Bridge = bridge;
    m_FileName = fileName;
    System::String* text = nullptr;
    if (bridge != nullptr && fileName != nullptr)
        text = xelcor::CallVirtual<&Bridge::RestoreFile>(bridge, fileName);
    m_Values = ParsedStoreValues(text);
}

void DictionaryStore::_ctor(Values* values) { m_Values = values != nullptr ? values : Values::New(); }

System::Object* DictionaryStore::ValueOf(System::String* key)
{
    System::Object* value = nullptr;
    if (key == nullptr || !m_Values->TryGetValue(key, &value))
        return nullptr;
    return value;
}

void DictionaryStore::Set(System::String* key, System::Object* value, bool save)
{
    if (save)
    {
        System::Object* held = ValueOf(key);
        if (held != nullptr && value != nullptr &&
            System::String::Equals(held->ToStringVirtual(), value->ToStringVirtual()))
            return;
    }
    m_Values->set_Item(key, value);
    if (save)
        Save();
}

void DictionaryStore::Merge(Values* entries, bool save)
{
    if (entries == nullptr || entries->get_Count() == 0)
        return;
    bool differs = false;
    for (int32_t i = 0; i < entries->_count; ++i)
    {
        auto& entry = entries->_entries->Data()[i];
        if (entry.hashCode < 0)
            continue;
        if (save && !differs)
        {
            System::Object* held = ValueOf(entry.key);
            differs = held == nullptr ? entry.value != nullptr : !held->EqualsVirtual(entry.value);
        }
        m_Values->set_Item(entry.key, entry.value);
    }
    if (save && differs)
        Save();
}

void DictionaryStore::Save()
{
    if (m_Bridge == nullptr || m_FileName == nullptr)
        return;
    System::String* text = Json::JsonCodec::Serialize(m_Values);
    if (text != nullptr)
        xelcor::CallVirtual<&Bridge::SaveFile>(m_Bridge, m_FileName, text);
}

bool DictionaryStore::GetBool(System::String* key, bool defaultValue)
{
    bool result = defaultValue;
    return StoreUnboxExactly(ValueOf(key), result) ? result : defaultValue;
}

int32_t DictionaryStore::GetInt(System::String* key, int32_t defaultValue)
{
    System::Object* value = ValueOf(key);
    int32_t result = defaultValue;
    if (StoreUnboxExactly(value, result) && result != defaultValue)
        return result;
    int64_t wide = 0;
    if (!StoreUnboxExactly(value, wide))
        return defaultValue;
    if (wide < INT32_MIN || wide > INT32_MAX)
        xelcor::RaiseOverflow();
    return int32_t(wide);
}

int64_t DictionaryStore::GetLong(System::String* key, int64_t defaultValue)
{
    int64_t result = defaultValue;
    return StoreUnboxExactly(ValueOf(key), result) ? result : defaultValue;
}

System::String* DictionaryStore::GetString(System::String* key, System::String* defaultValue)
{
    auto* text = xelcor::IsInstance<System::String>(ValueOf(key));
    return text != nullptr ? text : defaultValue;
}

System::Collections::Generic::List<System::String*>* DictionaryStore::GetStringList(
    System::String* key, System::Collections::Generic::List<System::String*>* defaultValue)
{
    auto* stored = xelcor::IsInstance<System::Collections::Generic::List<System::Object*>>(ValueOf(key));
    if (stored == nullptr)
        return defaultValue;
    auto* list = System::Collections::Generic::List<System::String*>::New();
    for (int32_t i = 0; i < stored->get_Count(); ++i)
    {
        System::Object* element = stored->get_Item(i);
        auto* text = xelcor::IsInstance<System::String>(element);
        if (element != nullptr && text == nullptr)
            return defaultValue;
        list->Add(text);
    }
    return list;
}

System::SZArray<int32_t>* DictionaryStore::GetIntArray(System::String* key, System::SZArray<int32_t>* defaultValue)
{
    auto* stored = xelcor::IsInstance<System::Collections::Generic::List<System::Object*>>(ValueOf(key));
    if (stored == nullptr)
        return defaultValue;
    auto* array = System::SZArray<int32_t>::New(stored->get_Count());
    for (int32_t i = 0; i < stored->get_Count(); ++i)
    {
        if (!StoreNumberAsInt(stored->get_Item(i), array->Data()[i]))
            return defaultValue;
    }
    return array;
}

DictionaryStore* DictionaryStore::GetStore(System::String* key)
{
    StoreValues* members = StoreMembersOf(ValueOf(key));
    return members != nullptr ? xelcor::New<DictionaryStore>(members) : nullptr;
}
}  // namespace OrvexEngine::Analytics
