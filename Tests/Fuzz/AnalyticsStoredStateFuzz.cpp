// Links: Analytics EngineAPI
// The analytics client's persisted values and its cached remote configuration come back from
// files. The input, split at its first NUL byte (the whole input when it has none), is the
// values' file and the configuration's: the session must start over them and take one custom
// event without raising; the store must answer every typed getter or raise only its overflow;
// and what is saved and sent must be JSON an outside library accepts.
#include <cstdint>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "Managed/Analytics/DictionaryStore.h"
#include "Managed/Analytics/Session/AnalyticsSession.h"
#include "Managed/Analytics/Tests/SessionTestDoubles.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"

namespace
{
using OrvexEngine::Analytics::AnalyticsSession;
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

void StartOverFiles(const std::string& values, const std::string& config)
{
    using namespace SessionDoubles;
    Bridge() = {};
    Bridge().files["values"] = values;
    Bridge().files["config"] = config;
    auto* bridge = xelcor::New<RecordingBridge>();
    auto* session = xelcor::New<AnalyticsSession>(
        reinterpret_cast<OrvexEngine::Analytics::IPlatformInfo*>(xelcor::New<FakePlatformInfo>()));
    try
    {
        // Any result code is an answer (a stored limit may refuse the name, a stored count the
        // event); only an exception would be a fault.
        session->Start(System::String::FromUtf8("fuzz-app"), reinterpret_cast<AnalyticsSession::Bridge*>(bridge),
                       nullptr, nullptr);
        session->CustomEvent(System::String::FromUtf8("fuzz"), nullptr);
    }
    catch (const xelcor::ManagedException&)
    {
        __builtin_trap();  // nothing read from a file may raise out of the session
    }
    // What the session wrote back is JSON; a session that wrote nothing (one disabled by its
    // stored configuration) leaves the stored values as they were, parsable or not.
    const std::string& written = Bridge().files["values"];
    if (written != values && !nlohmann::json::accept(written))
        __builtin_trap();
    for (const QueuedEvent& event : Bridge().events)
        if (!nlohmann::json::accept(event.json))
            __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool installed = [] {
        SessionDoubles::InstallEngineInternalCalls();
        return true;
    }();
    (void)installed;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string values = split == std::string::npos ? input : input.substr(0, split);
    const std::string config = split == std::string::npos ? input : input.substr(split + 1);

    auto* store = xelcor::New<DictionaryStore>(System::String::FromUtf8(values));
    ReadEveryKey(store);
    StartOverFiles(values, config);
    return 0;
}
