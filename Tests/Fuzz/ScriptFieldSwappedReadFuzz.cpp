// Links: Mono SceneGraph ObjectModel AssetLoading CoreServices Xelcor EngineAPI
// Stored bytes of the other byte order read back into a script object with one field of each kind.
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Tests/Fuzz/ScriptFieldFuzzClasses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartScripting();
        return true;
    }();
    (void)started;
    dynamic_array<uint8_t> bytes;
    bytes.resize(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = data[i];
    ScriptingObjectPtr instance = ScriptingObjectNew(Fields::Class());
    MemoryCacheReader source(bytes);
    SwappedStreamReadTransfer transfer;
    transfer.GetStream().Init(source, 0, bytes.size());
    TransferScriptData(transfer, instance, Fields::Class(), nullptr);
    transfer.GetStream().End();
    return 0;
}
