#pragma once

// OrvexEngine.Analytics.DictionaryStore: string-keyed values read from JSON, with typed getters
// that fall back to a default. Over a bridge and a file it is the client's persisted store and
// saves itself through the bridge; over plain text or a dictionary it is a read-only view.
// Text that does not parse, or parses to anything but an object, gives an empty store.

#include <cstdint>

#include "Managed/Analytics/ICloudServiceBridge.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::Analytics
{
struct DictionaryStore : System::Object
{
    using Values = System::Collections::Generic::Dictionary<System::String*, System::Object*>;
    using Bridge = Cloud::Service::ICloudServiceBridge;

    Bridge* m_Bridge;
    System::String* m_FileName;
    Values* m_Values;

    XELCOR_MANAGED_CLASS();

    void _ctor(System::String* jsonText);
    void _ctor(Bridge* bridge, System::String* fileName);
    void _ctor(Values* values);

    void Set(System::String* key, System::Object* value, bool save);
    void Merge(Values* entries, bool save);
    void Save();

    bool GetBool(System::String* key, bool defaultValue);
    int32_t GetInt(System::String* key, int32_t defaultValue);
    int64_t GetLong(System::String* key, int64_t defaultValue);
    System::String* GetString(System::String* key, System::String* defaultValue);
    System::Collections::Generic::List<System::String*>* GetStringList(
        System::String* key, System::Collections::Generic::List<System::String*>* defaultValue);
    System::SZArray<int32_t>* GetIntArray(System::String* key, System::SZArray<int32_t>* defaultValue);
    DictionaryStore* GetStore(System::String* key);

    Values* get_values() { return m_Values; }

private:
    System::Object* ValueOf(System::String* key);
};
}  // namespace OrvexEngine::Analytics
