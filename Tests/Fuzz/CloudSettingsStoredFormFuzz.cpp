// Links: Networking ObjectModel CoreServices
// Any bytes as the stored connect settings, analytics manager and cloud web services manager,
// through the stream readers of both byte orders: reading never faults, and the settings'
// strings stay within what the bytes could hold.
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Networking/Cloud/CloudWebServicesManager.h"
#include "Runtime/Networking/Cloud/OrvexAnalyticsManager.h"
#include "Runtime/Networking/Cloud/OrvexConnectSettings.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// Reads the same bytes as three cloud objects, one after the other, and repeats this for the
// second byte order. ReadCloudManagers creates each object, fills it through ReadCloudStored and
// deletes it before the next, so no state passes between them. The connect settings have their
// contents checked; for the other two, getting through the read and the destruction is the test.
template <class Reader, class T>
void ReadCloudStored(const uint8_t* data, size_t size, T& object, const char* className)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    MemoryCacheReader source(bytes);
    Reader transfer(0);
    transfer.GetStream().Init(source, 0, size);
    transfer.TransferRoot(object, className);
}

template <class T>
T* NewCloudObject()
{
    // The label given here has to match the one passed to DeleteLabeled.
    return NewLabeled<T>(kMemBaseObject, kMemBaseObject, kCreateObjectDefault);
}

template <class Reader>
void ReadCloudManagers(const uint8_t* data, size_t size)
{
    OrvexConnectSettings* settings = NewCloudObject<OrvexConnectSettings>();
    ReadCloudStored<Reader>(data, size, *settings, "OrvexConnectSettings");
    const OrvexAnalyticsSettings& analytics = settings->m_AnalyticsSettings;
    // A stored character takes at least one byte, so 10 bytes of input cannot yield an
    // 11-character string; a longer one means that a stored length was believed without the data
    // behind it.
    if (analytics.m_TestEventUrl.size() > size || analytics.m_TestConfigUrl.size() > size)
        __builtin_trap();
    DeleteLabeled(settings, kMemBaseObject);

    OrvexAnalyticsManager* manager = NewCloudObject<OrvexAnalyticsManager>();
    ReadCloudStored<Reader>(data, size, *manager, "OrvexAnalyticsManager");
    DeleteLabeled(manager, kMemBaseObject);

    CloudWebServicesManager* cloud = NewCloudObject<CloudWebServicesManager>();
    ReadCloudStored<Reader>(data, size, *cloud, "CloudWebServicesManager");
    // The cleanup works on the live object, so it has to come before the delete.
    cloud->CleanupBeforeDestroy();
    DeleteLabeled(cloud, kMemBaseObject);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The runtime is started by the first input and stays up for the later ones.
    static const bool started = (StartQuietRuntimeForFuzzing(), true);
    (void)started;
    ReadCloudManagers<StreamReadTransfer>(data, size);
    ReadCloudManagers<SwappedStreamReadTransfer>(data, size);
    return 0;
}
