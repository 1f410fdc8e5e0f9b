// Links: Analytics EngineAPI
// The analytics client's persisted values come back from a file: any text must give a store
// (empty when it is no object), every typed getter must answer or raise only its overflow, and
// what the store saves must be JSON an outside library accepts.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/DictionaryStore.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"

namespace StoredStateFuzz
{
struct FileBridge : System::Object
{
    XELCOR_MANAGED_CLASS();
    System::String* RestoreFile(System::String*) { return s_Text; }
    bool SaveFile(System::String*, System::String* data)
    {
        s_Saved = System::String::ToUtf8(data);
        return true;
    }
    static inline System::String* s_Text = nullptr;
    static inline std::string s_Saved;
};
}  // namespace StoredStateFuzz

XELCOR_DEFINE_CLASS(StoredStateFuzz::FileBridge, OrvexEngine::kAnalyticsImageName, "StoredStateFuzz", "FileBridge",
                    System::Object)
{
    c.Implements<OrvexEngine::Cloud::Service::ICloudServiceBridge>();
    c.Virtual<&StoredStateFuzz::FileBridge::RestoreFile>("RestoreFile");
    c.Virtual<&StoredStateFuzz::FileBridge::SaveFile>("SaveFile");
}

namespace
{
using OrvexEngine::Analytics::DictionaryStore;

bool RaisesOnlyOverflow(const xelcor::ManagedException& raised)
{
    return std::string(reinterpret_cast<XelcorObject*>(raised.Exception())->klass->name) == "OverflowException";
}

void ReadEveryKey(DictionaryStore* store)
{
    DictionaryStore::Values* values = store->get_values();
    for (int32_t i = 0; i < values->_count; ++i)
    {
        auto& entry = values->_entries->Data()[i];
        if (entry.hashCode < 0)
            continue;
        try
        {
            store->GetInt(entry.key, 0);
        }
        catch (const xelcor::ManagedException& raised)
        {
            if (!RaisesOnlyOverflow(raised))
                __builtin_trap();
        }
        store->GetBool(entry.key, false);
        store->GetLong(entry.key, 0);
        store->GetString(entry.key, nullptr);
        store->GetStringList(entry.key, nullptr);
        store->GetIntArray(entry.key, nullptr);
        if (DictionaryStore* inner = store->GetStore(entry.key))
            inner->GetString(entry.key, nullptr);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StoredStateFuzz::FileBridge::s_Text = System::String::FromUtf8(reinterpret_cast<const char*>(data), size);
    StoredStateFuzz::FileBridge::s_Saved.clear();
    auto* bridge = xelcor::New<StoredStateFuzz::FileBridge>();
    auto* store = xelcor::New<DictionaryStore>(
        reinterpret_cast<OrvexEngine::Cloud::Service::ICloudServiceBridge*>(bridge), System::String::FromUtf8("values"));
    ReadEveryKey(store);
    store->Set(System::String::FromUtf8("userid"), System::String::FromUtf8("fuzz-user"), true);
    if (StoredStateFuzz::FileBridge::s_Saved.empty() ||
        !nlohmann::json::accept(StoredStateFuzz::FileBridge::s_Saved))
        __builtin_trap();
    return 0;
}
