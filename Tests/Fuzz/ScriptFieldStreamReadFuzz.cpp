// Links: Mono SceneGraph ObjectModel AssetLoading CoreServices Xelcor EngineAPI
// Stored bytes of a script component's serialized fields read back into a managed object whose
// class holds one field of each kind: numbers, strings, engine values, arrays, lists, nested
// classes and structs, and object references.
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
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
    StreamReadTransfer transfer;
    transfer.GetStream().Init(source, 0, bytes.size());
    TransferScriptData(transfer, instance, Fields::Class(), nullptr);
    transfer.GetStream().End();
    return 0;
}
